/*
 * Shows the active children of a content rectangle as pages side by side and slides between them.
 * page_ is the chosen page and shownX_ the content's resting offset, which Update eases towards
 * that page each frame. During a drag shownX_ stands still and dragOffset_ is added on top; the
 * release merges the two and may change the page.
 */
#include "engine/ui/page_scroller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
constexpr float kSnapRate = 14;  // per second
}

int PageScroller::pageCount() const {
    RectTransform* c = content_.get();
    if (!c) return 0;
    int n = 0;
    for (const auto& child : c->children())
        if (child->activeSelf()) ++n;
    return n;
}

float PageScroller::PageWidth() const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return rt ? std::max(0.0f, rt->rect().width) : 0.0f;
}

// Pointer positions are in screen pixels and the layout in canvas units: at a scale factor of 2, a
// 100 pixel drag moves the pages by 50. A factor of zero or less becomes 1, as callers divide by
// it.
float PageScroller::Scale() const {
    const Canvas* c = GetComponentInParent<Canvas>();
    const float s = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

void PageScroller::GoToPage(int page, bool animate) {
    const int n = pageCount();
    // Out-of-range pages are clamped, so going past the last page while on it raises no
    // onPageChanged. With no pages the index is 0.
    const int clamped = n > 0 ? std::clamp(page, 0, n - 1) : 0;
    const bool changed = clamped != page_;
    page_ = clamped;
    // An animated change leaves shownX_ alone, and Update slides it to the new page.
    if (!animate) {
        shownX_ = -static_cast<float>(page_) * PageWidth();
        Arrange(shownX_);
    }
    if (changed) onPageChanged.Raise(page_);
}

void PageScroller::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    dragOffset_ = (e.position.x - e.pressPosition.x) / Scale();
}

void PageScroller::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragOffset_ = (e.position.x - e.pressPosition.x) / Scale();
}

void PageScroller::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    const float dx = (e.position.x - e.pressPosition.x) / Scale();
    dragOffset_ = 0;
    // The drag must exceed a fraction of the page width: with threshold_ 0.2 and width 300, more
    // than 60 units. A shorter one keeps the page, and Update eases back to it.
    const float limit = threshold_ * std::max(1.0f, PageWidth());
    // What was shown under the finger stays put; the snap starts from there.
    shownX_ += dx;
    if (dx < -limit) {
        // The swipe events are raised even at the first or last page, where GoToPage then changes
        // nothing.
        onSwipeLeft.Raise();
        GoToPage(page_ + 1);
    } else if (dx > limit) {
        onSwipeRight.Raise();
        GoToPage(page_ - 1);
    }
}

void PageScroller::Arrange(float offsetX) {
    RectTransform* c = content_.get();
    if (!c) return;
    const float w = PageWidth();
    int i = 0;
    for (const auto& child : c->children()) {
        if (!child->activeSelf()) continue;
        if (auto* page = dynamic_cast<RectTransform*>(&child->transform())) {
            // Anchored to the left edge and stretched to full height, with the pivot on the left,
            // a page's x is simply its index times the width.
            page->SetAnchorMin({0, 0});
            page->SetAnchorMax({0, 1});
            page->SetPivot({0, 0.5f});
            page->SetSizeDelta({w, 0});
            page->SetAnchoredPosition({static_cast<float>(i) * w, 0});
        }
        // Counts each active child, with or without a RectTransform, so that positions agree with
        // pageCount.
        ++i;
    }
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({static_cast<float>(std::max(1, i)) * w, 0});
    c->SetAnchoredPosition({offsetX, 0});
}

void PageScroller::Update() {
    RectTransform* c = content_.get();
    if (!c) return;
    const int n = pageCount();
    // When pages were removed, the view jumps to the last one left without easing.
    if (n > 0 && page_ >= n) GoToPage(n - 1, false);
    const float target = -static_cast<float>(page_) * PageWidth();
    if (dragging_) {
        Arrange(shownX_ + dragOffset_);
        return;
    }
    // A 1/60 s frame covers about 23% of the remaining distance. The cap at 1 keeps a long frame
    // from overshooting: 0.1 s would give 1.4.
    const float k = std::min(1.0f, Time::unscaledDeltaTime() * kSnapRate);
    shownX_ += (target - shownX_) * k;
    // Easing alone would never quite arrive, so the last half unit is skipped; a non-finite offset
    // is reset here too.
    if (std::fabs(target - shownX_) < 0.5f || !std::isfinite(shownX_)) shownX_ = target;
    Arrange(shownX_);
}

}  // namespace engine
