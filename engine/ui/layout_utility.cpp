/*
 * Answers what size an object asks for by combining its layout elements. Each query reads the
 * elements' current values, so groups must have had their layout input calculated before their
 * sizes are asked for here.
 */
#include "engine/ui/layout_utility.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"

namespace engine {

namespace {
enum class Which { Min, Preferred, Flexible };

float Value(const ILayoutElement& e, Which w, int axis) {
    switch (w) {
        case Which::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Which::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        default:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
}

float Combine(const RectTransform& rect, Which which, int axis, float fallback) {
    float best = fallback;
    int bestPriority = -1 << 30;
    for (const auto& c : rect.gameObject().components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled())
            continue;
        const float v = Value(*e, which, axis);
        // A negative value is no opinion and leaves the choice to others; the negated test also
        // skips NaN. Zero is an opinion: a priority 1 element with preferred 50 beats a priority 0
        // one with 80, and so does one with 0, but one with -1 leaves 80.
        if (!(v >= 0)) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Combine(rect, Which::Min, axis, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 60 with a preferred size of 40 gives 60. LayoutGroup relies on this when it
    // interpolates from minimum to preferred.
    return std::max(GetMinSize(rect, axis), Combine(rect, Which::Preferred, axis, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Combine(rect, Which::Flexible, axis, 0);
}

bool LayoutUtility::Ignored(const RectTransform& rect) {
    if (!rect.gameObject().activeSelf()) return true;
    // A disabled LayoutElement no longer takes its object out of the layout.
    const auto* le = rect.gameObject().GetComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout();
}

}  // namespace engine
