#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/event_interfaces.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// A horizontal pager: the active children of `content` are pages as wide as this element,
// side by side. A drag moves them with the pointer; letting go after moving more than
// swipeThreshold of a page reports a swipe (left: the pointer moved left, towards the next
// page; right: back) and turns the page when there is one; then the content snaps to the page.
class PageScroller : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<> onSwipeLeft;
    Event<> onSwipeRight;
    Event<int> onPageChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    int currentPage() const { return page_; }
    int pageCount() const;
    // Clamped to the pages there are; animate false jumps there.
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    float swipeThreshold() const { return threshold_; }
    void SetSwipeThreshold(float f) { threshold_ = f > 0 ? f : 0.01f; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Update() override;

private:
    float PageWidth() const;
    float Scale() const;
    void Arrange(float offsetX);

    Ref<RectTransform> content_;
    int page_ = 0;
    float threshold_ = 0.15f;
    bool dragging_ = false;
    float dragOffset_ = 0;  // canvas units
    float shownX_ = 0;      // content offset now
};

}  // namespace engine
