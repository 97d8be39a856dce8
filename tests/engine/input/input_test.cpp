// Input latched from injected events, frame by frame: each key, the mouse and each finger change
// at most once a frame, and bad events are dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TestWorld;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Puts the three key queries into one string, so a single comparison also catches a flag that
// should not be set. A fresh press reads "down held", a release "up" without "held", an idle key
// "-".
std::string KeyState(KeyCode k) {
    std::string s;
    if (Input::GetKeyDown(k)) s += "down ";
    if (Input::GetKey(k)) s += "held ";
    if (Input::GetKeyUp(k)) s += "up ";
    // Each word brings a trailing space, and the last one is cut: "down held " becomes "down
    // held".
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

std::string MouseState(int b) {
    std::string s;
    if (Input::GetMouseButtonDown(b)) s += "down ";
    if (Input::GetMouseButton(b)) s += "held ";
    if (Input::GetMouseButtonUp(b)) s += "up ";
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

std::string Phase(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // still warn about a phase that has no case.
    return "?";
}

// "id:Phase@x,y" for every touch of this frame.
std::vector<std::string> Touches() {
    std::vector<std::string> out;
    // Keeps the order of the touch indexes, which the tests rely on when they list several
    // fingers.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // The casts drop any fraction, so positions in these tests are whole pixels.
        out.push_back(std::to_string(t.fingerId) + ":" + Phase(t.phase) + "@" +
                      std::to_string(static_cast<int>(t.position.x)) + "," +
                      std::to_string(static_cast<int>(t.position.y)));
    }
    return out;
}

TEST(Input, KeysReadDownHeldUpAndAQuickTapSpansTwoFrames) {
    TestWorld tw;
    // Injected events only wait in a queue; the queries change at the next step.
    InputSystem::InjectKey(KeyCode::Escape, true);
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::Escape), "down held");
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::Escape), "held");
    InputSystem::InjectKey(KeyCode::Escape, false);
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::Escape), "up");
    tw.Step();
    // A release shows for one frame, then the key is idle.
    EXPECT_EQ(KeyState(KeyCode::Escape), "-");

    // Pressed and released between two frames: the release waits for the next frame, other keys
    // go on; a repeated press of a held key changes nothing.
    InputSystem::InjectKey(KeyCode::P, true);
    InputSystem::InjectKey(KeyCode::P, false);
    InputSystem::InjectKey(KeyCode::Q, true);
    InputSystem::InjectKey(KeyCode::Q, true);
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::P), "down held");
    EXPECT_EQ(KeyState(KeyCode::Q), "down held");
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::P), "up");
    EXPECT_EQ(KeyState(KeyCode::Q), "held");
    EXPECT_EQ(KeyState(KeyCode::LeftArrow), "-");
}

TEST(Input, MouseButtonsAndPositionShowWhereTheClickWasMade) {
    TestWorld tw;
    InputSystem::InjectMouseMove({10, 20});
    // The move before the press belongs to the same frame, so the click is seen at 10,20.
    InputSystem::InjectMouseButton(0, true);
    InputSystem::InjectMouseMove({30, 40});  // after the press: waits with the release
    InputSystem::InjectMouseButton(0, false);
    tw.Step();
    EXPECT_EQ(MouseState(0), "down held");
    // Had the later move been let in as well, the click would seem to be made at 30,40.
    EXPECT_EQ(Input::mousePosition().x, 10);
    EXPECT_EQ(Input::mousePosition().y, 20);
    tw.Step();
    EXPECT_EQ(MouseState(0), "up");
    EXPECT_EQ(Input::mousePosition().x, 30);
    tw.Step();
    EXPECT_EQ(MouseState(0), "-");
    EXPECT_EQ(MouseState(1), "-");
    // No touch ever comes from the mouse.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, TouchPhasesFromInjectedEvents) {
    TestWorld tw;
    engine::Screen::SetDpi(160);
    InputSystem::InjectTouch(0, TouchPhase::Began, {100, 100});
    InputSystem::InjectTouch(0, TouchPhase::Moved,
                             {110, 100});  // waits: the touch shows Began first
    tw.Step();
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Began@100,100"));
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    // A touch that has just begun reports one frame's time, 0.02 s in a world made without a step
    // of its own.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.02f);
    tw.Step();
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Moved@110,100"));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));

    // Moves within a frame merge; a second finger comes after the first.
    InputSystem::InjectTouch(0, TouchPhase::Moved, {115, 100});
    // The last position wins, and the delta is measured from the one shown in the previous frame:
    // 110,100 to 120,105 is 10,5, not the 5,5 since the first of the two moves.
    InputSystem::InjectTouch(0, TouchPhase::Moved, {120, 105});
    InputSystem::InjectTouch(3, TouchPhase::Began, {500, 600});
    tw.Step();
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Moved@120,105", "3:Began@500,600"));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 5}));
    tw.Step();
    // Fingers that are down but sent no event this frame are still listed, with a zero delta.
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Stationary@120,105", "3:Stationary@500,600"));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    InputSystem::InjectTouch(0, TouchPhase::Ended, {120, 105});
    InputSystem::InjectTouch(3, TouchPhase::Canceled, {500, 600});
    tw.Step();
    // Both endings stay visible for one frame with their own phase, and the finger is gone in the
    // next.
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Ended@120,105", "3:Canceled@500,600"));
    tw.Step();
    EXPECT_TRUE(Touches().empty());
    EXPECT_EQ(Input::mousePosition().x, 0);  // touches never move the mouse
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An index past the last touch is allowed and gives a canceled touch with no taps.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_EQ(none.tapCount, 0);
}

TEST(Input, QuickTapsAtTheSameSpotCountUpAndAFingerIdIsReusedNextFrame) {
    TestWorld tw;
    engine::Screen::SetDpi(160);  // taps count within 40 px
    // One tap takes two frames, as the end waits until the beginning has been shown. The count is
    // read in between, while the touch is still listed, and the second step frees the finger id
    // for the next tap.
    const auto tap = [&](Vector2 p) {
        InputSystem::InjectTouch(0, TouchPhase::Began, p);
        InputSystem::InjectTouch(0, TouchPhase::Ended, p);
        tw.Step();
        const int count = Input::GetTouch(0).tapCount;
        tw.Step();  // Ended
        return count;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    EXPECT_EQ(tap({110, 100}), 2);
    // 190 pixels from the tap before. This spot becomes the new reference, so the next tap, at the
    // same place, can fail only by its time.
    EXPECT_EQ(tap({300, 100}), 1);  // too far
    tw.Advance(1.0);
    EXPECT_EQ(tap({300, 100}), 1);  // too late

    // A finger that ends and begins again between frames: Ended, then a new Began.
    InputSystem::InjectTouch(1, TouchPhase::Began, {0, 0});
    tw.Step();
    InputSystem::InjectTouch(1, TouchPhase::Ended, {0, 0});
    // Both events arrive in one gap, yet they need a frame each: merged, the end of the first
    // touch would be lost.
    InputSystem::InjectTouch(1, TouchPhase::Began, {50, 50});
    tw.Step();
    EXPECT_THAT(Touches(), ::testing::ElementsAre("1:Ended@0,0"));
    tw.Step();
    EXPECT_THAT(Touches(), ::testing::ElementsAre("1:Began@50,50"));
}

TEST(Input, TypedTextIsThisFramesWithControlsDroppedAndMalformedBytesReplaced) {
    TestWorld tw;
    // Pieces injected before one step are joined in order.
    InputSystem::InjectText("ab");
    InputSystem::InjectText("\xC3\xA9");                   // é
    InputSystem::InjectText("x\xC3(\xE0\x80\x80y\n\x7F");  // bad bytes, overlong, controls
    InputSystem::InjectText("\xF0\x9F\x90\x92");           // U+1F412
    tw.Step();
    // Traced through the third piece: \xC3 has no continuation byte and becomes one replacement
    // mark, the bracket stays, each of the three overlong bytes becomes a mark of its own, and the
    // newline and \x7F vanish.
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA9x\uFFFD(\uFFFD\uFFFD\uFFFDy\xF0\x9F\x90\x92");
    tw.Step();
    EXPECT_EQ(Input::inputString(), "");
    // One byte a letter, so the cut can land exactly on the limit, which is counted in bytes.
    InputSystem::InjectText(std::string(5000, 'a'));
    tw.Step();
    EXPECT_EQ(Input::inputString().size(), InputSystem::kMaxTextPerFrame);
}

TEST(Input, BadEventsAreDroppedWithoutHarm) {
    TestWorld tw;
    // NaN makes every ordered comparison false, so a plain "outside the range" test would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    InputSystem::InjectMouseMove({nan, 1});
    InputSystem::InjectMouseButton(7, true);
    InputSystem::InjectMouseButton(-1, true);
    InputSystem::InjectKey(KeyCode::None, true);
    InputSystem::InjectKey(KeyCode::Count, true);
    InputSystem::InjectKey(static_cast<KeyCode>(9999), true);
    InputSystem::InjectTouch(-2, TouchPhase::Began, {1, 1});
    InputSystem::InjectTouch(0, TouchPhase::Began, {nan, 1});
    InputSystem::InjectTouch(5, TouchPhase::Moved, {1, 1});  // unknown finger
    InputSystem::InjectTouch(6, TouchPhase::Ended, {1, 1});
    // Eight of the ten events are refused on injection. Whether a finger is known can be told only
    // once the events queued before it are applied, as its beginning may still be waiting there.
    EXPECT_EQ(InputSystem::Get().pendingEvents(), 2u);  // the unknown fingers wait to be dropped
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // The queries take codes out of range as well and answer false.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_EQ(InputSystem::Get().pendingEvents(), 0u);

    // More fingers than a screen reports, and a flood of events: capped.
    for (int f = 0; f < 15; ++f) InputSystem::InjectTouch(f, TouchPhase::Began, {1, 1});
    tw.Step();
    // Fifteen fingers began, but only the permitted number is listed.
    EXPECT_EQ(Input::touchCount(), InputSystem::kMaxTouches);
    // Press and release alternate, so the flood is made of real changes and not of repeats. The
    // extra 50 go past the limit.
    for (std::size_t i = 0; i < InputSystem::kMaxPendingEvents + 50; ++i)
        InputSystem::InjectKey(KeyCode::A, i % 2 == 0);
    EXPECT_EQ(InputSystem::Get().pendingEvents(), InputSystem::kMaxPendingEvents);
    // One line for the whole flood, not one for each of the 50 dropped events.
    EXPECT_EQ(tw.log().Count("too many events"), 1);
}

TEST(Input, CancelAllLetsGoOfEverythingAfterEarlierChangesShowed) {
    TestWorld tw;
    InputSystem::InjectKey(KeyCode::UpArrow, true);
    InputSystem::InjectMouseButton(0, true);
    InputSystem::InjectTouch(0, TouchPhase::Began, {5, 5});
    // The cancel takes its place in the queue like any other event, so the three presses before it
    // get their frame first.
    InputSystem::InjectCancelAll();
    InputSystem::InjectKey(KeyCode::DownArrow, true);  // after the cancel: a frame later still
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::UpArrow), "down held");
    EXPECT_EQ(MouseState(0), "down held");
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Began@5,5"));
    tw.Step();
    // Keys and buttons let go with an ordinary release, while the finger reads Canceled and not
    // Ended, so a cut-off touch can be told from a lifted one.
    EXPECT_EQ(KeyState(KeyCode::UpArrow), "up");
    EXPECT_EQ(MouseState(0), "up");
    EXPECT_THAT(Touches(), ::testing::ElementsAre("0:Canceled@5,5"));
    EXPECT_EQ(KeyState(KeyCode::DownArrow), "-");
    tw.Step();
    EXPECT_EQ(KeyState(KeyCode::DownArrow), "down held");
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, EachWorldHasItsOwnInput) {
    {
        TestWorld tw;
        InputSystem::InjectKey(KeyCode::Space, true);
        tw.Step();
        // The key is still held when this world is destroyed at the end of the block; no release
        // is ever injected.
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    }
    TestWorld fresh;
    // Steps once so that anything left over in a queue would have its chance to show.
    fresh.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
