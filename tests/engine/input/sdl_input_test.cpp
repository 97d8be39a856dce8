// The SDL translation in plain values: one path per input kind, lower-left screen pixels, small
// finger ids, keys.
#include <gtest/gtest.h>

#include "engine/backend/sdl_input.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"

namespace sdl = engine::sdl::detail;
using engine::Input;
using engine::KeyCode;
using engine::TestWorld;
using engine::TouchPhase;
using engine::Vector2;

namespace {

constexpr std::uint32_t kRealMouse = 0;
constexpr std::int64_t kTouchScreen = 7;

TEST(SdlInput, CoordinatesBecomeLowerLeftScreenPixels) {
    TestWorld tw;
    engine::Screen::SetSize(800, 600);
    EXPECT_EQ(sdl::WindowToScreen(0, 0, 800, 600), (Vector2{0, 599}));
    EXPECT_EQ(sdl::WindowToScreen(799, 599, 800, 600), (Vector2{799, 0}));
    // A window of 400 x 300 points drawn at 800 x 600 pixels.
    EXPECT_EQ(sdl::WindowToScreen(200, 150, 400, 300), (Vector2{400, 299}));
    EXPECT_EQ(sdl::WindowToScreen(10, 10, 0, 0), (Vector2{10, 589}));  // unknown window size
    EXPECT_EQ(sdl::FingerToScreen(0, 0), (Vector2{0, 599}));
    EXPECT_EQ(sdl::FingerToScreen(1, 1), (Vector2{799, 0}));
    EXPECT_EQ(sdl::FingerToScreen(0.5f, 0.25f), (Vector2{400, 449}));
    EXPECT_EQ(sdl::FingerToScreen(-3, 9), (Vector2{0, 0}));
    engine::Screen::SetSize(0, 0);  // minimised: no division, nothing off screen
    EXPECT_EQ(sdl::FingerToScreen(0.5f, 0.5f), (Vector2{0, 0}));
    const Vector2 p = sdl::WindowToScreen(5, 5, 0, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(SdlInput, MadeUpEventsAreDroppedSoEachKindHasOnePath) {
    TestWorld tw;
    // A finger on a touch screen, with the mouse events SDL makes up for it.
    sdl::Finger(kTouchScreen, 1234, TouchPhase::Began, {10, 10});
    sdl::MouseMotion(sdl::kTouchMouseId, {10, 10});
    sdl::MouseButton(sdl::kTouchMouseId, 1, true, {10, 10});
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 0);

    // The mouse, with the touches SDL makes up for it.
    sdl::MouseButton(kRealMouse, 1, true, {50, 60});
    sdl::Finger(sdl::kMouseTouchId, 1, TouchPhase::Began, {50, 60});
    tw.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 50);
    EXPECT_EQ(Input::mousePosition().y, 60);
    EXPECT_EQ(Input::touchCount(), 1);
    // Right and middle buttons, and buttons SDL numbers beyond them.
    sdl::MouseButton(kRealMouse, 3, true, {50, 60});
    tw.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    sdl::MouseButton(kRealMouse, 2, true, {50, 60});
    sdl::MouseButton(kRealMouse, 9, true, {50, 60});
    tw.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST(SdlInput, FingersGetTheLowestFreeSmallId) {
    TestWorld tw;
    const auto ids = [] {
        std::vector<int> out;
        for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).fingerId);
        return out;
    };
    sdl::Finger(kTouchScreen, 900, TouchPhase::Began, {1, 1});
    sdl::Finger(kTouchScreen, 901, TouchPhase::Began, {2, 2});
    tw.Step();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    sdl::Finger(kTouchScreen, 900, TouchPhase::Ended, {1, 1});
    sdl::Finger(kTouchScreen, 902, TouchPhase::Began, {3, 3});  // takes 0 once the first lifts
    sdl::Finger(kTouchScreen, 555, TouchPhase::Moved, {3, 3});  // never began: dropped
    tw.Step();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    tw.Step();
    EXPECT_EQ(ids(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{3, 3}));
}

TEST(SdlInput, KeysTextAndFocusLoss) {
    TestWorld tw;
    EXPECT_EQ(sdl::KeyFromSdl('p'), KeyCode::P);
    EXPECT_EQ(sdl::KeyFromSdl('q'), KeyCode::Q);
    EXPECT_EQ(sdl::KeyFromSdl('7'), KeyCode::Alpha7);
    EXPECT_EQ(sdl::KeyFromSdl(27), KeyCode::Escape);
    EXPECT_EQ(sdl::KeyFromSdl(0x40000050), KeyCode::LeftArrow);  // SDL's keycode of the scancode
    EXPECT_EQ(sdl::KeyFromSdl(0x4000010E), KeyCode::Escape);     // the phone's back key
    EXPECT_EQ(sdl::KeyFromSdl(0x4000003A), KeyCode::None);       // F1
    sdl::Key(27, true, false);
    sdl::Key(27, true, true);  // auto-repeat
    sdl::Text("h\xC3\xA9", 32);
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    sdl::Text(unterminated, sizeof(unterminated));
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(),
              "h\xC3\xA9"
              "abcd");
    sdl::FocusLost();
    tw.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
