/*
 * Walks a tree of objects four times to lay it out. Calc visits children before their parent, so a
 * group sums sizes that are already up to date; Set visits the parent first, so children are
 * placed inside a rectangle that is already final for that pass. Objects that are not active are
 * skipped along with everything below them.
 */
#include "engine/ui/layout_rebuilder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_interfaces.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Components that are not a Behaviour have no enabled state and count as live.
bool Live(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

void Calc(GameObject& go, int axis) {
    if (!go.activeSelf()) return;
    for (const auto& child : go.transform().children()) Calc(*child, axis);
    for (const auto& c : go.components()) {
        if (!Live(*c)) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            if (axis == 0) {
                e->CalculateLayoutInputHorizontal();
            } else {
                e->CalculateLayoutInputVertical();
            }
        }
    }
}

void Set(GameObject& go, int axis) {
    if (!go.activeSelf()) return;
    // Self-sizing controllers first, then the groups that place children in the new size.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : go.components()) {
            if (!Live(*c)) continue;
            auto* lc = dynamic_cast<ILayoutController*>(c.get());
            // Pass 0 takes the controllers that size themselves, pass 1 the rest.
            if (!lc || lc->sizesItself() != (pass == 0)) continue;
            if (axis == 0) {
                lc->SetLayoutHorizontal();
            } else {
                lc->SetLayoutVertical();
            }
        }
    }
    for (const auto& child : go.transform().children()) Set(*child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& go = root.gameObject();
    Calc(go, 0);
    Set(go, 0);
    // The vertical sizes are gathered only after the widths are set, as they may depend on them.
    Calc(go, 1);
    Set(go, 1);
}

}  // namespace engine
