/*
 * Resizes an object's own rectangle along one axis to the minimum or preferred size its layout
 * reports, and leaves an unconstrained axis, or an object without a RectTransform, as it is.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    const FitMode m = axis == 0 ? horizontal_ : vertical_;
    if (m == FitMode::Unconstrained) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    const float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                             : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
