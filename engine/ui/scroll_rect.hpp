#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/event_interfaces.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// A vertical scroll view. `content` hangs from the top of `viewport` (its parent, which clips
// it with a RectMask2D) and is as tall as its layout group makes it; dragging moves it with the
// pointer, letting go lets it glide on and slow down (inertia), pulling it past an end stretches
// less the further it goes and springs back when let go (elastic ends), and the mouse wheel
// scrolls while the pointer is over the viewport. Time is unscaled: the view scrolls while the
// game clock stands still.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 60;     // canvas units per wheel notch

    RectTransform* content() const { return content_.get(); }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    void SetViewport(RectTransform* v) { viewport_ = v; }

    // How far the content is scrolled down from its top, in canvas units (0 at the top).
    float offset() const { return offset_; }
    // The furthest it scrolls: the content's height beyond the viewport's, at least 0.
    float maxOffset() const;
    // Canvas units per second.
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // 1 at the top, 0 at the bottom (1 when nothing scrolls).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Back to the top at once, without speed.
    void ResetPosition();
    // Scrolls by a wheel's notches (positive: up, towards the top).
    void Scroll(float notches);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Update() override;

private:
    float Scale() const;
    RectTransform* Viewport() const;
    // How far a pull of `overshoot` past an end shows, for a view of `size`.
    static float Rubber(float overshoot, float size);
    void Apply();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    float offset_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;  // the offset when the drag began
    float pointerStartY_ = 0;    // canvas units
    float prevOffset_ = 0;
};

}  // namespace engine
