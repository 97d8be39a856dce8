#include "engine/gesture/transform_gesture.hpp"

#include "engine/core/game_object.hpp"
#include "engine/gesture/transformer.hpp"

namespace engine {

void TransformGesture::OnPressed(const GesturePointer& p) {
    transforming_ = false;
    world_ = last_ = p.worldPosition;
    delta_ = {};
}

void TransformGesture::OnMoved(const GesturePointer& p) {
    delta_ = {};
    // Without a camera this frame there is no world point to follow; wait for one.
    if (!p.hasWorld) return;
    const Ref<Gesture> self(this);
    const std::uint32_t s = session();
    if (!transforming_) {
        if (!PastThreshold(p.screenPosition)) return;
        transforming_ = true;
        transformStarted.Raise(*this);
        if (!StillFollowing(self, s)) return;
    }
    world_ = p.worldPosition;
    const Vector2 delta = world_ - last_;
    last_ = world_;
    if (delta == Vector2{}) return;
    delta_ = delta;
    // The follower is asked every step: a handler may have switched it on or off.
    if (Transformer* follower = GetComponent<Transformer>();
        follower && follower->isActiveAndEnabled())
        follower->Follow(delta);
    transformed.Raise(*this);
}

void TransformGesture::OnReleased(const GesturePointer& /*p*/) {
    if (!transforming_) return;
    transforming_ = false;
    const Ref<Gesture> self(this);
    transformCompleted.Raise(*this);  // its handlers still read the last step
    if (self) delta_ = {};
}

void TransformGesture::OnCanceled() {
    delta_ = {};
    if (!transforming_) return;
    transforming_ = false;
    cancelled.Raise(*this);
}

}  // namespace engine
