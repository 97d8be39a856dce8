/*
 * Keeps one gesture's hold on one pointer: Press takes it, Move and Release pass it to the hooks,
 * and Drop lets go. Both Press and Drop advance session_, so code that saved the number before a
 * callback can tell whether the same press is still followed.
 */
#include "engine/gesture/gesture.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/gesture/gesture_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

// With 0, PastThreshold is true even for a pointer that has not moved.
void Gesture::SetPixelThreshold(float pixels) {
    pixelThreshold_ = (std::isfinite(pixels) && pixels > 0) ? pixels : 0;
}

// At twice the reference density a threshold of 10 becomes 20 screen pixels; an unusable dpi
// leaves it unscaled.
float Gesture::movementThreshold() const {
    const float dpi = Screen::dpi();
    const float scale = (std::isfinite(dpi) && dpi > 0) ? dpi / EventSystem::kReferenceDpi : 1.0f;
    return pixelThreshold_ * scale;
}

bool Gesture::PastThreshold(Vector2 screen) const {
    return Vector2::Distance(screen, pressScreen_) >= movementThreshold();
}

void Gesture::Cancel() {
    if (!tracking()) return;
    // Let go first, so the hook sees tracking() false and a nested Cancel does nothing.
    Drop();
    OnCanceled();
}

void Gesture::Drop() {
    pointerId_ = kNoPointer;
    ++session_;
}

void Gesture::Press(const GesturePointer& p) {
    pointerId_ = p.id;
    ++session_;
    pressScreen_ = screen_ = p.screenPosition;
    pressTime_ = p.time;
    OnPressed(p);
}

void Gesture::Move(const GesturePointer& p) {
    screen_ = p.screenPosition;
    OnMoved(p);
}

void Gesture::Release(const GesturePointer& p) {
    // Where the pointer came up counts as its last move (it may still start a drag there).
    const Ref<Gesture> self(this);
    const std::uint32_t s = session_;
    Move(p);
    // OnMoved may have dropped the pointer or led to the gesture's destruction; OnReleased must
    // not run then.
    if (!StillFollowing(self, s)) return;
    Drop();
    OnReleased(p);
}

void Gesture::OnEnable() {
    GestureSystem::Get().Register(*this);
}

void Gesture::OnDisable() {
    if (auto* gestures = World::Current().GetSubsystem<GestureSystem>())
        gestures->Unregister(*this);
    Cancel();
}

void Gesture::Start() {
    if (!TakesEveryPress() && !GetComponent<Collider2D>())
        Log::Warning("Gesture on '" + gameObject().name() + "' has no Collider2D: it never starts");
}

}  // namespace engine
