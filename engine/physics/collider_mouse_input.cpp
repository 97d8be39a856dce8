/*
 * Finds the collider under the mouse, compares it with the hovered and pressed ones kept from
 * earlier frames, and sends the matching mouse callbacks. Hover changes go out before button
 * events, and each send checks again that its target still takes part.
 */
#include "engine/physics/collider_mouse_input.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void ColliderMouseInput::Pointer() {
    Physics2DSystem* physics = Physics2DSystem::Find();
    // Remembered state must still be processed with no colliders left, or a stale hover would
    // stay.
    if (!physics || (physics->empty() && !busy())) return;
    Process(*physics);
}

void ColliderMouseInput::Process(Physics2DSystem& physics) {
    EventSystem& events = *EventSystem::current();
    const InputSystem& in = InputSystem::Get();

    Ref<Collider2D> hit;
    if (in.mousePresent() && !events.IsPointerOverGameObject(EventSystem::kMousePointerId)) {
        if (Camera* cam = Camera::main()) {
            const Vector2 mouse = in.mousePosition();
            const Vector3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
            hit = physics.OverlapPoint(world, Physics2D::kDefaultRaycastLayers);
        }
    }

    if (!(hover_ == hit)) {
        const Ref<Collider2D> left = hover_;
        hover_ = hit;
        Send(left, "OnMouseExit", &Behaviour::OnMouseExit);
        if (hover_ == hit) Send(hit, "OnMouseEnter", &Behaviour::OnMouseEnter);
    }
    if (in.mouseButtonDown(0)) {
        // A press over nothing stores null, so no drag or release follows it.
        press_ = hit;
        Send(hit, "OnMouseDown", &Behaviour::OnMouseDown);
    } else if (in.mouseButton(0)) {
        Send(press_, "OnMouseDrag", &Behaviour::OnMouseDrag);
    } else if (in.mouseButtonUp(0) && press_) {
        const Ref<Collider2D> released = press_;
        // Cleared before the callbacks, so pressed() is already null inside OnMouseUp.
        press_ = nullptr;
        Send(released, "OnMouseUp", &Behaviour::OnMouseUp);
        // Over the same collider: the one under the mouse now, or the same one still hovered.
        if (released == hit) Send(released, "OnMouseUpAsButton", &Behaviour::OnMouseUpAsButton);
    }
    // Forgetting it here means that enabling the collider again during the same hold does not
    // resume its drags.
    if (press_ && !press_->participating()) press_ = nullptr;
}

void ColliderMouseInput::Send(const Ref<Collider2D>& target, const char* hook,
                              void (Behaviour::*method)()) {
    Collider2D* c = target.get();
    if (!c || !c->participating()) return;
    // The handles are copied first because a callback may change the component list being walked.
    receivers_.clear();
    for (const auto& comp : c->gameObject().components())
        if (Behaviour* b = comp->AsBehaviour()) receivers_.emplace_back(b);
    // Sends are never nested (callbacks cannot re-enter the pointer phase), so the list holds.
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        // An earlier callback may have destroyed or disabled the target; the remaining behaviours
        // then get nothing.
        if (!target || !target->participating()) return;
        Behaviour* b = receivers_[i].get();
        if (!b || !b->awake()) continue;
        Guarded(b, hook, [&] { (b->*method)(); });
    }
}

}  // namespace engine
