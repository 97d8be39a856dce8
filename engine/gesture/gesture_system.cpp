/*
 * Turns each frame's mouse and touch state into GesturePointer records and routes them to the
 * gestures. Pointer rebuilds the records, lets gestures that hold a pointer follow it by id, and
 * then offers new presses to gestures that are free. Hooks may run handlers that disable or
 * destroy gestures, so Press gathers its targets as Refs first and checks each again before
 * calling it.
 */
#include "engine/gesture/gesture_system.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {

// On failure out is left as it was, so callers must go by the result.
bool ToWorld(const Camera* cam, Vector2 screen, Vector2& out) {
    if (!cam) return false;
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return false;
    out = {w.x, w.y};
    return true;
}

}  // namespace

GestureSystem& GestureSystem::Get() {
    return World::Current().RequireSubsystem<GestureSystem>();
}

void GestureSystem::Register(Gesture& g) {
    // Removing first means a gesture registered twice is listed once, at the end, which keeps the
    // list in the order of enabling.
    gestures_.Remove(&g);
    gestures_.Add(&g);
}

void GestureSystem::Unregister(Gesture& g) {
    gestures_.Remove(&g);
}

GameObject* GestureSystem::PickObject(const GesturePointer& p) const {
    if (!p.hasWorld || EventSystem::current()->IsPointerOverGameObject(p.id)) return nullptr;
    Collider2D* c = Physics2D::OverlapPoint(p.worldPosition, Physics2D::kDefaultRaycastLayers);
    return c ? &c->gameObject() : nullptr;
}

void GestureSystem::CollectPointers() {
    pointers_.clear();
    const InputSystem& in = InputSystem::Get();
    const Camera* cam = Camera::main();
    const double now = World::Current().time().unscaledTime;
    // The returned reference holds only until the next add, since emplace_back may move the
    // records.
    const auto add = [&](int id, Vector2 screen) -> GesturePointer& {
        GesturePointer& p = pointers_.emplace_back();
        p.id = id;
        p.screenPosition = screen;
        p.hasWorld = ToWorld(cam, screen, p.worldPosition);
        p.time = now;
        return p;
    };
    if (in.mousePresent()) {
        // The mouse counts as a pointer only while its left button is involved.
        const bool down = in.mouseButtonDown(0), held = in.mouseButton(0), up = in.mouseButtonUp(0);
        if (down || held || up) {
            GesturePointer& p = add(EventSystem::kMousePointerId, in.mousePosition());
            p.pressed = down;
            p.released = up || !held;
        }
    }
    for (const Touch& t : in.touches()) {
        // A touch has one phase, so at most one flag is set; with none set, Follow treats the
        // pointer as a plain move.
        GesturePointer& p = add(t.fingerId, t.position);
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
    }
}

const GesturePointer* GestureSystem::FindPointer(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void GestureSystem::Follow(Gesture& g) {
    // The pressed test comes before the released one: a pointer that went down again belongs to a
    // new press, so the old one is canceled rather than completed.
    const GesturePointer* p = FindPointer(g.pointerId());
    // Gone (a mouse unplugged), canceled, or down anew without our seeing it come up.
    if (!p || p->canceled || p->pressed) {
        g.Cancel();
    } else if (p->released) {
        g.Release(*p);
    } else {
        g.Move(*p);
    }
}

void GestureSystem::Press(const GesturePointer& p) {
    // Found before the first hook, which may change the object's components.
    pressed_.clear();
    if (GameObject* target = PickObject(p)) {
        for (const auto& c : target->components()) {
            Behaviour* b = c->AsBehaviour();
            auto* g = b ? dynamic_cast<Gesture*>(b) : nullptr;
            // Gestures that take every press are left out here because the registry pass below
            // adds them; otherwise they would be listed twice.
            if (g && g->isActiveAndEnabled() && !g->tracking() && !g->TakesEveryPress())
                pressed_.emplace_back(g);
        }
    }
    // Then the gestures that take any press off the interface, in the order they were enabled.
    if (!EventSystem::current()->IsPointerOverGameObject(p.id)) {
        gestures_.ForEach([&](Gesture* g) {
            if (g->TakesEveryPress() && g->isActiveAndEnabled() && !g->tracking())
                pressed_.emplace_back(g);
        });
    }
    if (pressed_.empty()) return;
    for (const Ref<Gesture>& ref : pressed_) {
        Gesture* g = ref.get();
        // Tested again because an OnPressed earlier in this loop may have destroyed or disabled
        // this gesture, or started it on a pointer.
        if (g && g->isActiveAndEnabled() && !g->tracking()) g->Press(p);
    }
    pressed_.clear();
}

void GestureSystem::Pointer() {
    if (gestures_.Empty()) return;
    EventSystem::current()->ProcessPointers();  // the interface takes its events first
    CollectPointers();
    // Runs before the new presses, so a gesture whose finger lifts this frame is free to take
    // another finger that lands in the same frame.
    gestures_.ForEach([&](Gesture* g) {
        if (g->tracking()) Follow(*g);
    });
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].pressed) Press(pointers_[i]);
}

}  // namespace engine
