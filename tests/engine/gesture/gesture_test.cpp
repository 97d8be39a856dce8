// Drags and taps of floor objects by the mouse and by fingers: who takes a press, how the drag
// follower moves the object, what stops a drag, and the tap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../ui/event_system_fake_raycaster.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/gesture/gesture_system.hpp"
#include "engine/gesture/pan_gesture.hpp"
#include "engine/gesture/tap_gesture.hpp"
#include "engine/gesture/transform_gesture.hpp"
#include "engine/gesture/transformer.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/event_system.hpp"

using engine::GameObject;
using engine::InputSystem;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Via { Mouse, Touch };

std::vector<std::string> trace;

std::string Fmt(Vector2 v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f,%.2f", v.x + 0.0f, v.y + 0.0f);
    return buf;
}

class MouseProbe : public engine::Behaviour {
public:
    void OnMouseDown() override { trace.push_back(gameObject().name() + ":MouseDown"); }
    void OnMouseUpAsButton() override { trace.push_back(gameObject().name() + ":MouseUpAsButton"); }
};

struct Thing {
    GameObject* go = nullptr;
    engine::TransformGesture* drag = nullptr;
    engine::Transformer* follower = nullptr;
    engine::TapGesture* tap = nullptr;
    Vector3 position() const { return go->transform().position(); }
};

#define EXPECT_AT(thing, px, py, pz)            \
    do {                                        \
        const Vector3 at_ = (thing).position(); \
        EXPECT_NEAR(at_.x, (px), 1e-3);         \
        EXPECT_NEAR(at_.y, (py), 1e-3);         \
        EXPECT_FLOAT_EQ(at_.z, (pz));           \
    } while (0)

class Gestures : public ::testing::Test {
protected:
    Gestures() { trace.clear(); }

    static engine::Camera* MakeCamera() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        return &cam.AddComponent<engine::Camera>();
    }

    // A floor object with a 1x1 box, a drag, the drag follower and a tap, all traced.
    Thing Make(const std::string& name, Vector3 pos) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.AddComponent<engine::BoxCollider2D>();
        Thing t{&go, &go.AddComponent<engine::TransformGesture>(),
                &go.AddComponent<engine::Transformer>(), &go.AddComponent<engine::TapGesture>()};
        const auto rec = [name](const char* what) {
            return [name, what](auto&) { trace.push_back(name + ":" + what); };
        };
        keep.push_back(t.drag->transformStarted.Subscribe(rec("Started")));
        keep.push_back(t.drag->transformed.Subscribe([name](engine::TransformGesture& g) {
            trace.push_back(name + ":Moved " + Fmt(g.deltaPosition()));
        }));
        keep.push_back(t.drag->transformCompleted.Subscribe(rec("Completed")));
        keep.push_back(t.drag->cancelled.Subscribe(rec("Cancelled")));
        keep.push_back(t.tap->tapped.Subscribe(rec("Tapped")));
        return t;
    }

    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    void DownAt(Via via, Vector2 world, int finger = 0) {
        DownScreen(via, ScreenOf(world), finger);
    }
    void DownScreen(Via via, Vector2 s, int finger = 0) {
        last_ = s;
        if (via == Via::Mouse) {
            InputSystem::InjectMouseMove(s);
            InputSystem::InjectMouseButton(0, true);
        } else {
            InputSystem::InjectTouch(finger, TouchPhase::Began, s);
        }
    }
    void MoveTo(Via via, Vector2 world, int finger = 0) {
        MoveScreen(via, ScreenOf(world), finger);
    }
    void MoveScreen(Via via, Vector2 s, int finger = 0) {
        last_ = s;
        if (via == Via::Mouse) {
            InputSystem::InjectMouseMove(s);
        } else {
            InputSystem::InjectTouch(finger, TouchPhase::Moved, s);
        }
    }
    void Up(Via via, int finger = 0) {
        if (via == Via::Mouse) {
            InputSystem::InjectMouseButton(0, false);
        } else {
            InputSystem::InjectTouch(finger, TouchPhase::Ended, last_);
        }
    }
    std::vector<std::string> Frame(int frames = 1) {
        trace.clear();
        tw.Step(frames);
        return trace;
    }

    engine::TestWorld tw{0.02};
    engine::Camera* camera = MakeCamera();  // before the fake interface: rendering installs its own
    test::FakeRaycaster ui;
    std::vector<engine::Connection> keep;
    Vector2 last_;
};

// The default screen: 720x1280 pixels at 320 dpi (a 20-pixel threshold) and 128 pixels a unit.
class DragBy : public Gestures, public ::testing::WithParamInterface<Via> {};

TEST_P(DragBy, TheFollowerMovesTheObjectByEachStepOfTheDrag) {
    const Via via = GetParam();
    Thing a = Make("a", {0, 0, 3.5f});
    DownAt(via, {0.1f, 0.1f});
    EXPECT_THAT(Frame(), IsEmpty());
    MoveTo(via, {0.15f, 0.1f});  // 6 pixels: not a drag yet
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_AT(a, 0, 0, 3.5f);
    EXPECT_FALSE(a.drag->transforming());

    // The first step carries the movement since the press, so the grab offset holds.
    MoveTo(via, {1.1f, 0.6f});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.50"));
    EXPECT_AT(a, 1, 0.5f, 3.5f);
    EXPECT_TRUE(a.drag->transforming());
    EXPECT_NEAR(a.drag->worldPosition().x, 1.1f, 1e-3);
    EXPECT_NEAR(a.drag->worldPosition().y, 0.6f, 1e-3);
    EXPECT_THAT(Frame(), IsEmpty());  // a still pointer makes no step
    EXPECT_EQ(a.drag->deltaPosition(), Vector2{});

    // z is the game's: only x and y follow the pointer.
    a.go->transform().SetPosition({1, 0.5f, 7});
    MoveTo(via, {2.1f, 0.1f});
    EXPECT_THAT(Frame(), ElementsAre("a:Moved 1.00,-0.50"));
    EXPECT_AT(a, 2, 0, 7);
    Up(via);
    EXPECT_THAT(Frame(), ElementsAre("a:Completed"));
    EXPECT_FALSE(a.drag->transforming());
    EXPECT_EQ(a.drag->deltaPosition(), Vector2{});
    MoveTo(via, {-2, -2});
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_AT(a, 2, 0, 7);

    // The release is the drag's last step: a move and a release in one frame still move it.
    DownAt(via, {2, 0});
    Frame();
    MoveTo(via, {3, 0});
    Up(via);
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00", "a:Completed"));
    EXPECT_AT(a, 3, 0, 7);
}

TEST_P(DragBy, WithTheFollowerOffTheDragRunsButTheObjectStays) {
    const Via via = GetParam();
    Thing a = Make("a", {0, 0, 0});
    // As the game gates drags: the start handler switches the follower off.
    bool allow = false;
    keep.push_back(a.drag->transformStarted.Subscribe(
        [&](engine::TransformGesture&) { a.follower->SetEnabled(allow); }));
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00"));
    MoveTo(via, {2, 1});
    EXPECT_THAT(Frame(), ElementsAre("a:Moved 1.00,1.00"));
    EXPECT_AT(a, 0, 0, 0);
    // Switched on mid-drag, it follows from the next step on, not back to the pointer.
    a.follower->SetEnabled(true);
    MoveTo(via, {2.5f, 1});
    Frame();
    EXPECT_AT(a, 0.5f, 0, 0);
    Up(via);
    EXPECT_THAT(Frame(), ElementsAre("a:Completed"));

    allow = true;
    DownAt(via, {0.5f, 0});
    Frame();
    MoveTo(via, {1.5f, 0});
    Frame();
    EXPECT_AT(a, 1.5f, 0, 0);
}

TEST_P(DragBy, APressOverABlockingElementNeverBecomesADrag) {
    const Via via = GetParam();
    Thing a = Make("a", {0, 0, 0});
    GameObject& panel = GameObject::Create("panel");
    const Vector2 c = ScreenOf({0, 0});
    test::FakeRaycaster::Element& e = ui.Add(panel, {c.x - 64, c.y - 64, 128, 128});
    DownAt(via, {0.1f, 0.1f});
    Frame();
    MoveTo(via, {2, 2});  // off the element: still no drag
    EXPECT_THAT(Frame(), IsEmpty());
    Up(via);
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_AT(a, 0, 0, 0);

    // Only the press is tested: a drag begun beside the element goes on over it.
    a.go->transform().SetPosition({2, 0, 0});
    DownAt(via, {2, 0});
    Frame();
    MoveTo(via, {0, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved -2.00,0.00"));
    Up(via);
    Frame();
    EXPECT_AT(a, 0, 0, 0);

    // An element that lets the pointer through blocks nothing.
    e.blocks = false;
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00"));
}

// A screen pan takes every press off the interface, on a collider (beside the object's own
// gestures) or on nothing, and reports each frame's movement in screen pixels.
TEST_P(DragBy, APanTakesPressesAnywhereOffTheInterface) {
    const Via via = GetParam();
    Make("a", {0, 0, 0});
    GameObject& screen = GameObject::Create("screen");
    auto& pan = screen.AddComponent<engine::PanGesture>();
    keep.push_back(pan.panned.Subscribe(
        [](engine::PanGesture& g) { trace.push_back("pan " + Fmt(g.screenDelta())); }));
    keep.push_back(pan.ended.Subscribe([](engine::PanGesture&) { trace.push_back("pan ended"); }));
    tw.Step();
    // On nothing: the press itself moves nothing, then every step is reported, no threshold.
    DownScreen(via, {100, 100});
    EXPECT_THAT(Frame(), IsEmpty());
    MoveScreen(via, {103, 100});
    EXPECT_THAT(Frame(), ElementsAre("pan 3.00,0.00"));
    EXPECT_THAT(Frame(), IsEmpty()) << "held still";
    Up(via);
    EXPECT_THAT(Frame(), ElementsAre("pan ended"));
    // On an object: its drag and the pan both follow the pointer.
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00", "pan 128.00,0.00"));
    Up(via);
    Frame();
    // Over a blocking element: nothing.
    ui.Add(screen, {0, 0, 200, 200});
    DownScreen(via, {100, 100});
    Frame();
    MoveScreen(via, {150, 100});
    EXPECT_THAT(Frame(), IsEmpty());
    Up(via);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_P(DragBy, TheTopmostColliderTakesThePress) {
    const Via via = GetParam();
    Thing back = Make("back", {0, 0, 1});
    Thing front = Make("front", {0.3f, 0, 0});  // nearer the camera
    DownAt(via, {0.1f, 0});
    Frame();
    MoveTo(via, {1.1f, 0});
    EXPECT_THAT(Frame(), ElementsAre("front:Started", "front:Moved 1.00,0.00"));
    EXPECT_AT(front, 1.3f, 0, 0);
    EXPECT_AT(back, 0, 0, 1);
    Up(via);
    Frame();

    // A collider without gestures on top shields what lies below.
    GameObject& lid = GameObject::Create("lid");
    lid.transform().SetPosition({0, 0, -1});
    lid.AddComponent<engine::BoxCollider2D>().SetSize({4, 4});
    DownAt(via, {0.1f, 0});
    Frame();
    MoveTo(via, {1.1f, 0});
    Up(via);
    EXPECT_THAT(Frame(), IsEmpty());
}

// Ways a running drag stops early; each must cancel once and leave the pointer for good.
TEST_P(DragBy, StoppingADragCancelsIt) {
    const Via via = GetParam();
    struct Row {
        const char* name;
        std::function<void(Thing&)> stop;
        std::function<void(Thing&)> undo;
        bool touchOnly = false;
    };
    const std::vector<Row> rows = {
        {"gesture disabled", [](Thing& t) { t.drag->SetEnabled(false); },
         [](Thing& t) { t.drag->SetEnabled(true); }},
        {"object deactivated", [](Thing& t) { t.go->SetActive(false); },
         [](Thing& t) { t.go->SetActive(true); }},
        {"cancelled by call", [](Thing& t) { t.drag->Cancel(); }, [](Thing&) {}},
        {"touch canceled",
         [&](Thing&) { InputSystem::InjectTouch(0, TouchPhase::Canceled, last_); }, [](Thing&) {},
         true},
    };
    for (const Row& row : rows) {
        if (row.touchOnly && via != Via::Touch) continue;
        SCOPED_TRACE(row.name);
        Thing a = Make("a", {0, 0, 0});
        DownAt(via, {0, 0});
        Frame();
        MoveTo(via, {1, 0});
        EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00"));
        trace.clear();
        row.stop(a);
        std::vector<std::string> seen = trace;
        for (const auto& s : Frame()) seen.push_back(s);
        EXPECT_THAT(seen, ElementsAre("a:Cancelled"));
        // Back on while the pointer is still held: it waits for a new press.
        row.undo(a);
        MoveTo(via, {2, 0});
        EXPECT_THAT(Frame(), IsEmpty());
        Up(via);
        EXPECT_THAT(Frame(), IsEmpty());
        EXPECT_AT(a, 1, 0, 0);
        engine::DestroyImmediate(*a.go);
        Frame();
    }

    // Stopped from its own start handler: no step follows.
    Thing b = Make("b", {0, 0, 0});
    keep.push_back(b.drag->transformStarted.Subscribe(
        [&](engine::TransformGesture& g) { g.SetEnabled(false); }));
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("b:Started", "b:Cancelled"));
    EXPECT_AT(b, 0, 0, 0);
}

TEST_P(DragBy, DestroyingTheObjectMidDragIsQuiet) {
    const Via via = GetParam();
    // Destroyed at the end of a frame: that frame's step is its last; deactivation cancels it.
    Thing a = Make("a", {0, 0, 0});
    Thing under = Make("under", {1, 0, 5});  // where the pointer goes, below a
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {0.5f, 0});
    Frame();
    engine::Destroy(*a.go);
    MoveTo(via, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Moved 0.50,0.00", "a:Cancelled"));
    MoveTo(via, {2, 0});
    Up(via);
    EXPECT_THAT(Frame(3), IsEmpty());
    EXPECT_AT(under, 1, 0, 5);

    // Destroyed at once by a handler of its own step.
    Thing b = Make("b", {0, 0, 0});
    keep.push_back(b.drag->transformed.Subscribe(
        [&](engine::TransformGesture&) { engine::DestroyImmediate(*b.go); }));
    DownAt(via, {0, 0});
    Frame();
    MoveTo(via, {0.5f, 0});
    EXPECT_THAT(Frame(), ElementsAre("b:Started", "b:Moved 0.50,0.00", "b:Cancelled"));
    MoveTo(via, {1, 0});
    Up(via);
    EXPECT_THAT(Frame(3), IsEmpty());
    EXPECT_TRUE(tw.log().Entries().empty());
}

// A tap is a short press that stays put on its object; anything else is no tap.
TEST_P(DragBy, ATapIsAShortStillPressOnTheObject) {
    const Via via = GetParam();
    struct Row {
        const char* name;
        std::function<void(Thing&)> during;  // after the press frame
        int holdFrames;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"still", nullptr, 1, {"a:Tapped"}},
        {"held up to the limit", nullptr, 24, {"a:Tapped"}},
        {"held too long", nullptr, 25, {}},
        {"a small wobble",
         [&](Thing&) {
             MoveTo(via, {0.1f, 0.05f});
         },
         1,
         {"a:Tapped"}},
        {"moved past the threshold",
         [&](Thing&) {
             MoveTo(via, {0.5f, 0});
         },
         1,
         {"a:Started", "a:Moved 0.50,0.00", "a:Completed"}},
        {"the object moved away",
         [](Thing& t) {
             t.go->transform().SetPosition({3, 3, 0});
         },
         1,
         {}},
        {"an element came over it",
         [&](Thing&) {
             ui.Add(GameObject::Create("popup"), {0, 0, 720, 1280});
         },
         1,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Thing a = Make("a", {0, 0, 0});
        DownAt(via, {0, 0});
        std::vector<std::string> seen = Frame();
        if (row.during) row.during(a);
        for (const auto& s : Frame(row.holdFrames)) seen.push_back(s);
        Up(via);
        for (const auto& s : Frame()) seen.push_back(s);
        EXPECT_THAT(seen, ::testing::ElementsAreArray(row.expected));
        ui.elements.clear();
        engine::DestroyImmediate(*a.go);
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, DragBy, ::testing::Values(Via::Mouse, Via::Touch),
                         [](const auto& info) {
                             return info.param == Via::Mouse ? "Mouse" : "Touch";
                         });

TEST_F(Gestures, TheMouseAndEachFingerArePathsOfTheirOwn) {
    Thing a = Make("a", {0, 0, 0});
    Thing b = Make("b", {3, 0, 0});
    a.go->AddComponent<MouseProbe>();

    // A finger drag sends the object no mouse events, and no tap follows a drag.
    DownAt(Via::Touch, {0, 0});
    EXPECT_THAT(Frame(), IsEmpty());
    MoveTo(Via::Touch, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 1.00,0.00"));
    Up(Via::Touch);
    EXPECT_THAT(Frame(), ElementsAre("a:Completed"));

    // The mouse holds a's drag: a finger landing on a is not taken; one on b drags b meanwhile.
    DownAt(Via::Mouse, {1, 0});
    EXPECT_THAT(Frame(), ElementsAre("a:MouseDown"));
    MoveTo(Via::Mouse, {1, 1});
    EXPECT_THAT(Frame(), ElementsAre("a:Started", "a:Moved 0.00,1.00"));
    DownAt(Via::Touch, {1, 1}, 0);
    DownAt(Via::Touch, {3, 0}, 1);
    Frame();
    MoveTo(Via::Touch, {1, 3}, 0);
    MoveTo(Via::Touch, {4, 0}, 1);
    EXPECT_THAT(Frame(), ElementsAre("b:Started", "b:Moved 1.00,0.00"));
    EXPECT_AT(a, 1, 1, 0);
    EXPECT_AT(b, 4, 0, 0);
    EXPECT_EQ(a.drag->pointerId(), engine::EventSystem::kMousePointerId);
    EXPECT_EQ(b.drag->pointerId(), 1);

    // A mouse release over the dragged object: its click comes while the drag still runs, so
    // game code can tell a click from the end of a drag.
    Up(Via::Mouse);
    EXPECT_THAT(Frame(), ElementsAre("a:MouseUpAsButton", "a:Completed"));
    Up(Via::Touch, 0);
    Up(Via::Touch, 1);
    EXPECT_THAT(Frame(), ElementsAre("b:Completed"));

    // And a mouse click on the object is a tap.
    DownAt(Via::Mouse, {1, 1});
    Frame();
    Up(Via::Mouse);
    EXPECT_THAT(Frame(), ElementsAre("a:MouseUpAsButton", "a:Tapped"));
}

TEST_F(Gestures, TheThresholdScalesWithTheScreenDensity) {
    struct Row {
        float dpi;
        float threshold;  // reference pixels
        float moved;      // screen pixels
        bool starts;
    };
    const Row rows[] = {
        {160, 10, 9, false}, {160, 10, 10, true}, {320, 10, 19, false},
        {320, 10, 20, true}, {0, 10, 10, true},  // no density known: unscaled
        {320, 0, 1, true},                       // no threshold: any move drags
    };
    Thing a = Make("a", {0, 0, 0});
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.dpi << " dpi, " << r.threshold << " px, moved " << r.moved);
        engine::Screen::SetDpi(r.dpi);
        a.drag->SetPixelThreshold(r.threshold);
        a.go->transform().SetPosition({0, 0, 0});
        const Vector2 s = ScreenOf({0, 0});
        DownScreen(Via::Mouse, s);
        Frame();
        MoveScreen(Via::Mouse, {s.x + r.moved, s.y});
        Frame();
        EXPECT_EQ(a.drag->transforming(), r.starts);
        Up(Via::Mouse);
        Frame();
    }
}

}  // namespace
