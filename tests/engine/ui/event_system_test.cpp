// Interface events routed from injected mouse and touch input through a stand-in raycaster.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"
#include "event_system_fake_raycaster.hpp"

using engine::EventSystem;
using engine::GameObject;
using engine::InputSystem;
using engine::PointerEventData;
using engine::Rect;
using engine::TestWorld;
using engine::TouchPhase;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by all the handlers, so the order of events across different objects can be checked too.
std::vector<std::string> trace;

// Takes every pointer event and records "name:Event".
class Widget : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerClickHandler,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler {
public:
    std::string tag;  // told apart from other widgets of the object
    // Runs after the event is recorded, so the trace holds the event even when the reaction
    // deactivates or destroys the object.
    std::function<void(const char*)> react;
    int lastClickCount = 0;
    void OnPointerDown(PointerEventData&) override { Rec("Down"); }
    void OnPointerUp(PointerEventData&) override { Rec("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Rec("Click");
    }
    void OnPointerEnter(PointerEventData&) override { Rec("Enter"); }
    void OnPointerExit(PointerEventData&) override { Rec("Exit"); }

protected:
    void Rec(const char* what) {
        trace.push_back(gameObject().name() + tag + ":" + what);
        if (react) react(what);
    }
};

// A page scroller: drag handlers only.
class Dragger : public engine::Behaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    // The movement carried by each drag event, in pixels.
    std::vector<Vector2> deltas;
    void OnBeginDrag(PointerEventData&) override {
        trace.push_back(gameObject().name() + ":BeginDrag");
    }
    void OnDrag(PointerEventData& e) override {
        deltas.push_back(e.delta);
        trace.push_back(gameObject().name() + ":Drag");
    }
    void OnEndDrag(PointerEventData&) override {
        trace.push_back(gameObject().name() + ":EndDrag");
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        engine::Screen::SetDpi(EventSystem::kReferenceDpi);  // a drag threshold of 10 px
    }
    // Elements added later lie on top, so a parent must be made before its children for the
    // children to be hit first.
    GameObject& Element(const char* name, Rect rect, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        ui.Add(go, rect);
        return go;
    }
    // Clears the trace first, so the result holds the events of this one frame. Input must be
    // injected before the call.
    std::vector<std::string> Frame() {
        trace.clear();
        tw.Step();
        return trace;
    }
    void MouseTo(Vector2 p) { InputSystem::InjectMouseMove(p); }
    void Mouse(bool down) { InputSystem::InjectMouseButton(0, down); }
    // Press and release go into separate frames, and only the events of the release frame are
    // returned. Enter and Down are therefore missing from the result.
    std::vector<std::string> Click(Vector2 p) {
        MouseTo(p);
        Mouse(true);
        Frame();
        Mouse(false);
        return Frame();
    }

    // The world must be declared before the raycaster: the raycaster registers itself with the
    // world's canvas system when built, and is destroyed first.
    TestWorld tw{0.02};
    test::FakeRaycaster ui;
};

TEST_F(EventSystemTest, AClickIsADownAndUpOnTheSameObjectWithoutADrag) {
    GameObject& button = Element("button", {100, 100, 100, 50});
    button.AddComponent<Widget>();
    // Starts beside the button, so that the later move onto it gives an Enter on its own.
    MouseTo({10, 10});
    Frame();
    MouseTo({120, 120});
    EXPECT_THAT(Frame(), ElementsAre("button:Enter"));
    Mouse(true);
    EXPECT_THAT(Frame(), ElementsAre("button:Down"));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &button);
    // The move is 7 px across and 5 px up, about 8.6 px in all.
    MouseTo({127, 125});  // under the drag threshold
    EXPECT_THAT(Frame(), IsEmpty());
    Mouse(false);
    EXPECT_THAT(Frame(), ElementsAre("button:Up", "button:Click"));

    // Released elsewhere: no click; moved too far and back: no click either.
    Mouse(true);
    Frame();
    MouseTo({300, 300});
    EXPECT_THAT(Frame(), ElementsAre("button:Exit"));
    Mouse(false);
    // The Up goes to the object that was pressed, although the pointer is no longer over it.
    EXPECT_THAT(Frame(), ElementsAre("button:Up"));
    MouseTo({120, 120});
    Mouse(true);
    Frame();
    // 15 px is beyond the threshold, so the press stops counting as a click even though nothing
    // here handles drags. Coming back does not restore it.
    MouseTo({135, 120});
    Frame();
    MouseTo({120, 120});
    Frame();
    Mouse(false);
    EXPECT_THAT(Frame(), ElementsAre("button:Up"));

    // Pressing empty space selects nothing.
    Click({500, 500});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
    GameObject& panel = Element("panel", {0, 0, 400, 400});
    panel.AddComponent<Widget>();
    GameObject& button = Element("button", {100, 100, 100, 100}, &panel);
    auto& first = button.AddComponent<Widget>();
    first.tag = "#1";
    button.AddComponent<Widget>().tag = "#2";
    GameObject& label = Element("label", {120, 120, 20, 20}, &button);  // no handlers
    (void)label;
    // Enter goes to every object of the chain the pointer came onto, target first.
    MouseTo({130, 130});
    // Widgets on the same object all get the event, in the order they were added.
    EXPECT_THAT(Frame(), ElementsAre("button#1:Enter", "button#2:Enter", "panel:Enter"));
    EXPECT_THAT(Click({130, 130}),
                ElementsAre("button#1:Up", "button#2:Up", "button#1:Click", "button#2:Click"));

    // A disabled handler does not count: the next one up takes the events.
    first.SetEnabled(false);
    // Both widgets must be disabled; with one still enabled the button would keep the events.
    button.GetComponents<Widget>()[1]->SetEnabled(false);
    EXPECT_THAT(Click({130, 130}), ElementsAre("panel:Up", "panel:Click"));
    first.SetEnabled(true);
    // Leaving the button for the panel: only the button exits.
    MouseTo({50, 50});
    // Only the first widget was enabled again, so the second stays silent.
    EXPECT_THAT(Frame(), ElementsAre("button#1:Exit"));
    MouseTo({1000, 1000});
    EXPECT_THAT(Frame(), ElementsAre("panel:Exit"));
}

TEST_F(EventSystemTest, DragsGoToTheDragHandlerAndCancelTheClick) {
    GameObject& scroller = Element("scroller", {0, 0, 700, 300});
    auto& dragger = scroller.AddComponent<Dragger>();
    GameObject& button = Element("button", {100, 100, 100, 100}, &scroller);
    button.AddComponent<Widget>();
    MouseTo({150, 150});
    Mouse(true);
    EXPECT_THAT(Frame(), ElementsAre("button:Enter", "button:Down"));
    // 8 px from the press, still below the threshold of 10.
    MouseTo({158, 150});
    EXPECT_THAT(Frame(), IsEmpty());
    MouseTo({170, 150});  // 20 px from the press
    // The button is released without a click at the moment the drag begins, since the drag belongs
    // to another object.
    EXPECT_THAT(Frame(), ElementsAre("scroller:BeginDrag", "button:Up", "scroller:Drag"));
    EXPECT_THAT(Frame(), IsEmpty());  // not moving: no drag event
    MouseTo({230, 150});
    // x = 230 is outside the button but still inside the scroller. The drag would stay with the
    // scroller in any case, as it was chosen when the drag began.
    EXPECT_THAT(Frame(), ElementsAre("button:Exit", "scroller:Drag"));
    Mouse(false);
    EXPECT_THAT(Frame(), ElementsAre("scroller:EndDrag"));
    // A delta is the movement since the last frame, not since the press: 170 - 158 = 12, then 230
    // - 170 = 60. The 8 px moved below the threshold are not made up for.
    EXPECT_THAT(dragger.deltas, ElementsAre(Vector2{12, 0}, Vector2{60, 0}));

    // The threshold grows with the screen's density: 20 px at twice the reference.
    engine::Screen::SetDpi(EventSystem::kReferenceDpi * 2);
    EXPECT_FLOAT_EQ(EventSystem::current()->dragThreshold(), 20);
    MouseTo({150, 150});
    Mouse(true);
    Frame();
    // 15 px would have started a drag at the reference density; here it takes the 21 px below.
    MouseTo({165, 150});
    EXPECT_THAT(Frame(), IsEmpty());
    MouseTo({171, 150});
    EXPECT_THAT(Frame(), ElementsAre("scroller:BeginDrag", "button:Up", "scroller:Drag"));
    Mouse(false);
    Frame();
}

TEST_F(EventSystemTest, TouchesArePointersOfTheirOwn) {
    GameObject& a = Element("a", {0, 0, 100, 100});
    a.AddComponent<Widget>();
    GameObject& b = Element("b", {200, 0, 100, 100});
    b.AddComponent<Widget>();
    InputSystem::InjectTouch(0, TouchPhase::Began, {50, 50});
    InputSystem::InjectTouch(1, TouchPhase::Began, {250, 50});
    EXPECT_THAT(Frame(), ElementsAre("a:Enter", "a:Down", "b:Enter", "b:Down"));
    EXPECT_EQ(EventSystem::current()->GetPointerEventData(1)->pointerPress.get(), &b);
    // Injected with finger 1 first, yet the trace below has finger 0 first: within a frame the
    // fingers are handled in the order of their ids.
    InputSystem::InjectTouch(1, TouchPhase::Ended, {250, 50});
    InputSystem::InjectTouch(0, TouchPhase::Canceled, {50, 50});
    // A cancelled touch gives an Up without a Click. Both fingers also exit, since a lifted finger
    // is over nothing.
    EXPECT_THAT(Frame(), ElementsAre("a:Up", "a:Exit", "b:Up", "b:Click", "b:Exit"));
    EXPECT_EQ(EventSystem::current()->GetPointerEventData(0), nullptr);
    // The mouse was never involved.
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectForTheMouseAndEachTouch) {
    GameObject& panel = Element("panel", {0, 0, 100, 100});
    GameObject& glass = Element("glass", {0, 0, 720, 1280});  // on top, does not block
    // The glass covers the whole screen, so until it blocks only the panel can count as being
    // under a pointer.
    ui.elements[1].blocks = false;
    MouseTo({50, 50});
    InputSystem::InjectTouch(0, TouchPhase::Began, {500, 500});
    InputSystem::InjectTouch(4, TouchPhase::Began, {10, 10});
    tw.Step();
    EventSystem* es = EventSystem::current();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(EventSystem::kMousePointerId));
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
    EXPECT_TRUE(es->IsPointerOverGameObject(4));
    EXPECT_FALSE(es->IsPointerOverGameObject(7));    // no such finger
    EXPECT_FALSE(es->IsPointerOverGameObject(-50));  // no such pointer
    EXPECT_TRUE(es->IsScreenPointOverGameObject({99, 99}));
    // The far edges do not belong to a rectangle: 99 is inside a width of 100, and 100 is not.
    EXPECT_FALSE(es->IsScreenPointOverGameObject({100, 100}));
    // Comparisons with NaN are false, so such a point lies in no rectangle.
    EXPECT_FALSE(es->IsScreenPointOverGameObject({std::nanf(""), 0}));
    // An inactive element, or one whose group stops blocking, is not there for the pointer.
    panel.SetActive(false);
    // No step runs between these changes and the checks, so the answers must follow the elements
    // as they are now, not the hits of the last frame.
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_FALSE(es->IsPointerOverGameObject(4));
    panel.SetActive(true);
    ui.elements[0].blocks = false;
    EXPECT_FALSE(es->IsPointerOverGameObject());
    ui.elements[1].blocks = true;
    // Finger 0 rests at (500, 500), where only the glass lies.
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    (void)glass;
    // No raycaster at all (no canvas yet), or one that reports an empty hit: over nothing.
    engine::CanvasSystem& canvases = engine::CanvasSystem::Get();
    canvases.SetRaycaster(nullptr);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    canvases.SetRaycaster(
        [](Vector2, std::vector<engine::UIRaycastHit>& out) { out.push_back({nullptr}); });
    EXPECT_FALSE(es->IsPointerOverGameObject());
    InputSystem::InjectMouseButton(0, true);
    tw.Step();  // and a press on it goes nowhere
}

TEST_F(EventSystemTest, ABlockingElementOnTopTakesThePointerFromTheOneBelow) {
    GameObject& button = Element("button", {0, 0, 100, 100});
    button.AddComponent<Widget>();
    GameObject& popup = Element("popup", {0, 0, 720, 1280});
    // The topmost hit decides alone: when neither it nor its parents handle the event, the search
    // does not go on to the elements below.
    EXPECT_THAT(Click({50, 50}), IsEmpty());  // the popup has no handlers but blocks
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    ui.elements[1].blocks = false;  // its canvas group stops blocking
    MouseTo({60, 60});
    EXPECT_THAT(Frame(), ElementsAre("button:Enter"));
    popup.SetActive(false);
    EXPECT_THAT(Click({50, 50}), ElementsAre("button:Up", "button:Click"));
}

TEST_F(EventSystemTest, NothingReachesWhatAnEarlierCallbackDeactivatedOrDestroyed) {
    GameObject& button = Element("button", {0, 0, 100, 100});
    auto& first = button.AddComponent<Widget>();
    first.tag = "#1";
    button.AddComponent<Widget>().tag = "#2";
    first.react = [&](const char* what) {
        if (std::string(what) == "Down") button.SetActive(false);
    };
    MouseTo({50, 50});
    Mouse(true);
    // The second widget gets no Down, because the first one's reaction has already deactivated
    // their shared object.
    EXPECT_THAT(Frame(), ElementsAre("button#1:Enter", "button#2:Enter", "button#1:Down"));
    Mouse(false);
    EXPECT_THAT(Frame(), IsEmpty());  // inactive: no up, no click, no exit

    // Destroyed by its own down: the frame's later events find nothing.
    button.SetActive(true);
    first.react = [&](const char* what) {
        if (std::string(what) == "Down") engine::DestroyImmediate(button);
    };
    // Takes the Enter events of the reactivated button in a frame of their own, so that the next
    // trace holds the Down alone.
    Frame();
    Mouse(true);
    EXPECT_THAT(Frame(), ElementsAre("button#1:Down"));
    Mouse(false);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(EventSystemTest, QuickClicksCountUp) {
    GameObject& button = Element("button", {0, 0, 100, 100});
    auto& w = button.AddComponent<Widget>();
    Click({50, 50});
    EXPECT_EQ(w.lastClickCount, 1);
    // A click takes two frames of 0.02 s, so this one follows the first closely enough to count as
    // the second of a series.
    Click({50, 50});
    EXPECT_EQ(w.lastClickCount, 2);
    // A pause of one second ends the series, and the count starts again at 1.
    tw.Advance(1.0);
    Click({50, 50});
    EXPECT_EQ(w.lastClickCount, 1);
}

}  // namespace
