// The mouse on colliders: enter, exit, down, drag, up, up-as-button on the topmost collider,
// after the interface has taken its share, and never from touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/event_system_fake_raycaster.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/event_system.hpp"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::InputSystem;
using engine::TestWorld;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One list for all objects in a test, so the order of events between objects can be checked too.
// Entries read "object:event".
std::vector<std::string> trace;

class MouseProbe : public engine::Behaviour {
public:
    std::function<void(const char*)> react;
    void OnMouseEnter() override { Rec("Enter"); }
    void OnMouseExit() override { Rec("Exit"); }
    void OnMouseDown() override { Rec("Down"); }
    void OnMouseDrag() override { Rec("Drag"); }
    void OnMouseUp() override { Rec("Up"); }
    void OnMouseUpAsButton() override { Rec("UpAsButton"); }

private:
    void Rec(const char* what) {
        // Recorded before the reaction runs, because a reaction may switch off or destroy this
        // very object, and its name is needed for the entry.
        trace.push_back(gameObject().name() + ":" + what);
        if (react) react(what);
    }
};

// Stands for an interface element that handles presses; its entry in the trace shows that the
// interface got the press rather than a collider behind it.
class Widget : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override {
        trace.push_back(gameObject().name() + ":PointerDown");
    }
};

class ColliderMouse : public ::testing::Test {
protected:
    ColliderMouse() {
        trace.clear();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        // Smaller z is nearer to the viewer, so at -10 the camera stands in front of the objects
        // the tests place at z 0 and 1.
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
    }
    BoxCollider2D& Thing(const char* name, Vector3 pos) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.AddComponent<MouseProbe>();
        return go.AddComponent<BoxCollider2D>();
    }
    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    // Only queues the move: colliders hear of it in the next Frame.
    void MouseTo(Vector2 world) { InputSystem::InjectMouseMove(ScreenOf(world)); }
    // Steps the world once and returns the events of that step alone, as a copy that later frames
    // leave untouched. A bare call is used to swallow events a test does not care about.
    std::vector<std::string> Frame() {
        trace.clear();
        tw.Step();
        return trace;
    }

    // The world is declared first so that it exists before the constructor body creates the camera
    // object, and outlives the members below.
    TestWorld tw{0.02};
    test::FakeRaycaster ui;
    engine::Camera* camera = nullptr;
};

TEST_F(ColliderMouse, PressDragAndReleaseOnACollider) {
    Thing("crate", {0, 0, 0});
    MouseTo({3, 3});
    EXPECT_THAT(Frame(), IsEmpty());
    MouseTo({0.2f, 0.2f});
    EXPECT_THAT(Frame(), ElementsAre("crate:Enter"));
    InputSystem::InjectMouseButton(0, true);
    EXPECT_THAT(Frame(), ElementsAre("crate:Down"));
    // The mouse has not moved: holding the button is enough for a drag, from the frame after the
    // press.
    EXPECT_THAT(Frame(), ElementsAre("crate:Drag"));
    InputSystem::InjectMouseButton(0, false);
    EXPECT_THAT(Frame(), ElementsAre("crate:Up", "crate:UpAsButton"));
    EXPECT_THAT(Frame(), IsEmpty());

    // Dragged off before the release: the press's collider still hears the drag and the up.
    InputSystem::InjectMouseButton(0, true);
    Frame();
    MouseTo({3, 3});
    // The exit is reported before the drag, although the crate keeps receiving drags while the
    // button is held.
    EXPECT_THAT(Frame(), ElementsAre("crate:Exit", "crate:Drag"));
    InputSystem::InjectMouseButton(0, false);
    // No UpAsButton this time, because the release happens away from the collider that was
    // pressed.
    EXPECT_THAT(Frame(), ElementsAre("crate:Up"));
    // Only the left button.
    MouseTo({0, 0});
    // Takes the Enter out of the way, so the empty result below speaks for the right button alone.
    Frame();
    InputSystem::InjectMouseButton(1, true);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(ColliderMouse, TheTopmostColliderTakesTheMouse) {
    Thing("back", {0, 0, 1});
    BoxCollider2D& front = Thing("front", {0.3f, 0, 0});
    // 0.1 lies 0.1 from the centre of back and 0.2 from that of front, so both boxes are under the
    // mouse and the nearer z decides.
    MouseTo({0.1f, 0});
    InputSystem::InjectMouseButton(0, true);
    EXPECT_THAT(Frame(), ElementsAre("front:Enter", "front:Down"));
    InputSystem::InjectMouseButton(0, false);
    Frame();
    front.gameObject().SetActive(false);  // gone: the one behind is under the mouse now
    // The mouse stood still, so what lies under it is worked out again each frame, not just on a
    // move. The object that was switched off gets no Exit.
    EXPECT_THAT(Frame(), ElementsAre("back:Enter"));
    front.gameObject().SetActive(true);
    // The object is active again but its collider is not, which is enough to keep it out. The next
    // press yields a Down without an Enter, since the mouse was on back already.
    front.SetEnabled(false);
    InputSystem::InjectMouseButton(0, true);
    EXPECT_THAT(Frame(), ElementsAre("back:Down"));
}

TEST_F(ColliderMouse, AnInterfaceElementOverTheColliderTakesThePointer) {
    Thing("crate", {0, 0, 0});
    GameObject& panel = GameObject::Create("panel");
    panel.AddComponent<Widget>();
    // Covers the whole screen, so wherever the mouse is, the panel lies over the crate.
    auto& element = ui.Add(panel, {0, 0, static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height())});
    MouseTo({0, 0});
    InputSystem::InjectMouseButton(0, true);
    // The crate does not even get an Enter while the panel blocks it.
    EXPECT_THAT(Frame(), ElementsAre("panel:PointerDown"));
    InputSystem::InjectMouseButton(0, false);
    EXPECT_THAT(Frame(), IsEmpty());
    element.blocks = false;  // its group lets the pointer through
    EXPECT_THAT(Frame(), ElementsAre("crate:Enter"));
    element.blocks = true;
    // Being covered counts as leaving: the crate gets its Exit without the mouse moving.
    EXPECT_THAT(Frame(), ElementsAre("crate:Exit"));
}

TEST_F(ColliderMouse, TouchesMakeNoMouseEvents) {
    Thing("crate", {0, 0, 0});
    InputSystem::InjectTouch(0, TouchPhase::Began, ScreenOf({0, 0}));
    EXPECT_THAT(Frame(), IsEmpty());
    InputSystem::InjectTouch(0, TouchPhase::Ended, ScreenOf({0, 0}));
    EXPECT_THAT(Frame(), IsEmpty());
}

// How floor objects take touches: the first touch, as it begins, by a ray cast at its point,
// unless it is over an interface element.
class TouchTapper : public engine::Behaviour {
public:
    int taps = 0;
    void Update() override {
        if (engine::Input::touchCount() == 0) return;
        const engine::Touch t = engine::Input::GetTouch(0);
        // A touch lasts several frames; counting only its first phase makes one tap count once.
        if (t.phase != TouchPhase::Began) return;
        const Vector3 world = engine::Camera::main()->ScreenToWorldPoint(t.position);
        // A zero direction makes this a point query that returns the topmost collider. Each tapper
        // casts for itself, so comparing the hit with its own object lets just one of the
        // overlapping objects count the tap.
        const auto hit = engine::Physics2D::Raycast(world, Vector2{});
        if (hit && &hit.collider->gameObject() == &gameObject() &&
            !engine::EventSystem::current()->IsPointerOverGameObject(t.fingerId))
            ++taps;
    }
};

TEST_F(ColliderMouse, FloorObjectsTakeTouchesByARayCastAtTheFirstTouch) {
    BoxCollider2D& back = Thing("back", {0, 0, 1});
    BoxCollider2D& front = Thing("front", {0.5f, 0, 0});
    auto& backTaps = back.gameObject().AddComponent<TouchTapper>();
    auto& frontTaps = front.gameObject().AddComponent<TouchTapper>();
    // Both phases are queued at once, and two steps are run so that the touch is over before the
    // next tap begins.
    const auto tap = [&](Vector2 world) {
        InputSystem::InjectTouch(0, TouchPhase::Began, ScreenOf(world));
        InputSystem::InjectTouch(0, TouchPhase::Ended, ScreenOf(world));
        tw.Step(2);
    };
    tap({-0.3f, 0});  // only the back one is there
    tap({0.2f, 0});   // both: the front one is on top
    EXPECT_EQ(backTaps.taps, 1);
    EXPECT_EQ(frontTaps.taps, 1);
    // A button over the front one takes the touch.
    GameObject& button = GameObject::Create("button");
    const Vector2 p = ScreenOf({0.2f, 0});
    // A 10 by 10 pixel square centred on the touch point: 5 pixels to each side of p.
    ui.Add(button, {p.x - 5, p.y - 5, 10, 10});
    tap({0.2f, 0});
    EXPECT_EQ(frontTaps.taps, 1);
    EXPECT_TRUE(trace.empty());  // and no mouse event came of any of it
}

TEST_F(ColliderMouse, NoCallbackReachesAnObjectSwitchedOffByAnEarlierOne) {
    BoxCollider2D& crate = Thing("crate", {0, 0, 0});
    crate.gameObject().AddComponent<MouseProbe>();  // a second receiver on the object
    // Set on the first of the two probes, so the second is still waiting for the same Down when
    // the object is switched off.
    crate.gameObject().GetComponents<MouseProbe>()[0]->react = [&](const char* what) {
        if (std::string(what) == "Down") crate.gameObject().SetActive(false);
    };
    MouseTo({0, 0});
    EXPECT_THAT(Frame(), ElementsAre("crate:Enter", "crate:Enter"));
    InputSystem::InjectMouseButton(0, true);
    // One Down instead of two: the second probe is skipped because the first one's reaction made
    // the object inactive.
    EXPECT_THAT(Frame(), ElementsAre("crate:Down"));
    InputSystem::InjectMouseButton(0, false);
    EXPECT_THAT(Frame(), IsEmpty());  // no up for a collider that went away
    crate.gameObject().SetActive(true);
    crate.gameObject().GetComponents<MouseProbe>()[0]->react = [&](const char* what) {
        if (std::string(what) == "Down") engine::DestroyImmediate(crate.gameObject());
    };
    // Swallows the Enter events that follow from switching the object on again under a resting
    // mouse.
    Frame();
    InputSystem::InjectMouseButton(0, true);
    EXPECT_THAT(Frame(), ElementsAre("crate:Down"));
    // The object was destroyed during the press, so crate must not be used from here on.
    InputSystem::InjectMouseButton(0, false);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(ColliderMouse, NoCameraOrAZeroSizeScreenIsHarmless) {
    Thing("crate", {0, 0, 0});
    engine::Screen::SetSize(0, 0);
    InputSystem::InjectMouseMove({0, 0});
    InputSystem::InjectMouseButton(0, true);
    // Every screen point maps to the camera's centre: still a well-defined pick.
    EXPECT_THAT(Frame(), ElementsAre("crate:Enter", "crate:Down"));
    InputSystem::InjectMouseButton(0, false);
    EXPECT_THAT(Frame(), ElementsAre("crate:Up", "crate:UpAsButton"));
    engine::Screen::SetSize(720, 1280);
    // Worked out while the camera still exists, because ScreenOf goes through it; after the next
    // line the camera pointer is no longer valid.
    const Vector2 onCrate = ScreenOf({0, 0});
    engine::DestroyImmediate(camera->gameObject());
    InputSystem::InjectMouseMove(onCrate);
    InputSystem::InjectMouseButton(0, true);
    // The press is queued for the same frame, yet no Down follows: without a camera no collider
    // can be picked.
    EXPECT_THAT(Frame(), ElementsAre("crate:Exit"));  // no camera: the mouse is over nothing
}

}  // namespace
