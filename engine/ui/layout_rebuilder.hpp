#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a tree: sizes are gathered from the leaves up and rectangles set from the
// root down, the horizontal axis first (a text's height depends on its width).
struct LayoutRebuilder {
    // The layout of everything under `root` (root included), now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
