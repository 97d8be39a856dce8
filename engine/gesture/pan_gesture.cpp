/*
 * Measures each move from the previous pointer position and raises panned only when the difference
 * is not zero.
 */
#include "engine/gesture/pan_gesture.hpp"

namespace engine {

void PanGesture::OnPressed(const GesturePointer& p) {
    last_ = p.screenPosition;
    delta_ = {};
}

void PanGesture::OnMoved(const GesturePointer& p) {
    delta_ = p.screenPosition - last_;
    last_ = p.screenPosition;
    if (delta_ == Vector2{}) return;
    panned.Raise(*this);
}

void PanGesture::OnReleased(const GesturePointer& /*p*/) {
    const Ref<Gesture> self(this);
    ended.Raise(*this);
    // A handler may have destroyed the gesture, so self is checked before writing.
    if (self) delta_ = {};
}

void PanGesture::OnCanceled() {
    delta_ = {};
    ended.Raise(*this);
}

}  // namespace engine
