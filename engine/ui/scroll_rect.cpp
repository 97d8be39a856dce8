/*
 * Keeps a single offset from the content's top, which drags, the wheel, the glide and the spring
 * all change, and which Apply writes into the content's transform. A drag has to start with
 * OnBeginDrag, since the other two handlers return while dragging_ is false. During a drag Update
 * only measures the speed; after release it uses that speed for the glide, or springs back if the
 * offset lies past an end.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace engine {

namespace {
constexpr float kStopSpeed = 1;  // canvas units per second under which the glide ends
}

// Falls back to this object's own transform, or null if that is not a rect transform.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(const_cast<Transform*>(&transform()));
}

// Pointer positions are divided by this to get canvas units. It is 1 without a canvas or with a
// scale that is not positive, so the division is always defined.
float ScrollRect::Scale() const {
    const Canvas* c = GetComponentInParent<Canvas>();
    const float s = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

float ScrollRect::maxOffset() const {
    const RectTransform* c = content_.get();
    const RectTransform* v = Viewport();
    if (!c || !v) return 0;
    return std::max(0.0f, c->rect().height - v->rect().height);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float m = maxOffset();
    return m > 0 ? 1 - std::clamp(offset_ / m, 0.0f, 1.0f) : 1;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!std::isfinite(v)) return;
    offset_ = (1 - std::clamp(v, 0.0f, 1.0f)) * maxOffset();
    velocity_ = 0;
    Apply();
}

void ScrollRect::ResetPosition() {
    offset_ = 0;
    velocity_ = 0;
    dragging_ = false;
    Apply();
}

float ScrollRect::Rubber(float overshoot, float size) {
    // Grows ever slower, never past the view's size.
    if (!(size > 0)) return 0;
    // For a view of 100, a pull of 100 shows as (1 - 1 / 1.55) * 100, about 35; the sign of the
    // pull is kept.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / size + 1)) * size * (overshoot < 0 ? -1 : 1);
}

// With a sensitivity of 60, one notch up takes offset 100 to 40. The clamp means the wheel never
// stretches past an end, and any glide stops.
void ScrollRect::Scroll(float notches) {
    if (!std::isfinite(notches) || notches == 0) return;
    offset_ = std::clamp(offset_ - notches * scrollSensitivity, 0.0f, maxOffset());
    velocity_ = 0;
    Apply();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    velocity_ = 0;
    dragStartOffset_ = offset_;
    pointerStartY_ = e.position.y / Scale();
    // Starting from the present offset keeps movement from before the drag out of the first speed
    // measured.
    prevOffset_ = offset_;
}

// Works from the drag's start rather than step by step, so the rubber effect applies to the whole
// pull: at scale 2, a pointer 60 pixels up from its start adds 30 units.
void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    // The content follows the pointer: moving it up scrolls down.
    float target = dragStartOffset_ + (e.position.y / Scale() - pointerStartY_);
    const float m = maxOffset();
    const float size = Viewport() ? Viewport()->rect().height : 0;
    if (target < 0)
        target = Rubber(target, size);
    else if (target > m)
        target = m + Rubber(target - m, size);
    offset_ = target;
    Apply();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    // Takes in the release position; this must run before dragging_ is cleared, or OnDrag would
    // return at once.
    OnDrag(e);
    dragging_ = false;
}

void ScrollRect::Update() {
    if (!content_) return;
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    if (Input::mouseScrollDelta().y != 0) {
        const RectTransform* v = Viewport();
        const Vector2 mouse{Input::mousePosition().x, Input::mousePosition().y};
        if (v && RectTransformUtility::RectangleContainsScreenPoint(*v, mouse))
            Scroll(Input::mouseScrollDelta().y);
    }
    if (dragging_) {
        // Speed since the last Update; a frame of zero length keeps the previous value instead of
        // dividing by zero.
        if (dt > 0) velocity_ = (offset_ - prevOffset_) / dt;
        prevOffset_ = offset_;
        return;
    }
    if (!(dt > 0)) return;
    const float m = maxOffset();
    const float end = offset_ < 0 ? 0 : (offset_ > m ? m : offset_);
    if (end != offset_) {
        // Past an end: a damped spring takes it back; the glide's speed is spent against it.
        const float k = 1 - std::exp(-dt / std::max(elasticity, 0.001f) * 3);
        // After a time equal to elasticity, exp(-3) or about 5 percent of the overshoot is left,
        // however many frames that took.
        offset_ += (end - offset_) * k;
        velocity_ = 0;
        // The exponential approach alone would only creep towards the end, so the last half unit
        // is skipped.
        if (std::fabs(end - offset_) < 0.5f) offset_ = end;
    } else if (inertia && std::fabs(velocity_) > kStopSpeed) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        offset_ += velocity_ * dt;
        if (std::fabs(velocity_) <= kStopSpeed) velocity_ = 0;
    } else {
        velocity_ = 0;
    }
    if (!std::isfinite(offset_)) offset_ = 0;
    Apply();
}

// With y upwards and the pivot on the top edge, a positive offset lifts the content. It runs on
// idle frames too, but unchanged values do not mark the layout dirty.
void ScrollRect::Apply() {
    RectTransform* c = content_.get();
    if (!c) return;
    // Hung from the viewport's top edge, its width.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetAnchoredPosition({0, offset_});
}

}  // namespace engine
