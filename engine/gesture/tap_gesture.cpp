/*
 * Checks the limits on every move and drops a failed press, which also makes Gesture::Release skip
 * OnReleased.
 */
#include "engine/gesture/tap_gesture.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/gesture/gesture_system.hpp"

namespace engine {

void TapGesture::SetTimeLimit(float seconds) {
    timeLimit_ = (std::isfinite(seconds) && seconds > 0) ? seconds : 0;
}

bool TapGesture::WithinLimits(const GesturePointer& p) const {
    // The margin absorbs rounding: at the default limit, a press of exactly 0.5 s still counts.
    return !PastThreshold(p.screenPosition) && p.time - pressTime() <= timeLimit_ + 1e-9;
}

void TapGesture::OnMoved(const GesturePointer& p) {
    if (!WithinLimits(p)) Drop();
}

void TapGesture::OnReleased(const GesturePointer& p) {
    // The release was the last move, so the limits held.
    if (GestureSystem::Get().PickObject(p) != &gameObject()) return;
    tapped.Raise(*this);
}

}  // namespace engine
