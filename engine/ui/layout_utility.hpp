#pragma once
#include "engine/ui/rect_transform.hpp"

namespace engine {

// The sizes the layout reads for an object, combined over its enabled layout elements: for each
// value, the highest priority that has one (>= 0) wins, the largest among equals; the preferred
// size is never below the minimum. Axis 0 is horizontal, 1 vertical.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    // Taken out of its parent's layout (inactive, or a LayoutElement that ignores layout).
    static bool Ignored(const RectTransform& rect);
};

}  // namespace engine
