/*
 * Lays out children in a row or column in two steps per axis. CalcAlongAxis gathers the children's
 * sizes into totals_, then SetChildrenAlongAxis shares out the group's actual rectangle using
 * those totals, so the first must have run for the same axis beforehand. Along the group's
 * direction sizes add up; across it the largest child counts. Both steps refill scratch_ with the
 * current children.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
void Put(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

// Children without a RectTransform and those the layout ignores are left out, so they take neither
// room nor spacing.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (const auto& child : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(&child->transform());
        if (rt && !LayoutUtility::Ignored(*rt)) out.push_back(rt);
    }
    if (reverse_) std::reverse(out.begin(), out.end());
}

void LayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& pref,
                             float& flex) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it never shrinks or grows.
    if (!control) {
        const Rect r = child.rect();
        min = pref = axis == 0 ? r.width : r.height;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding raises the flexibility to at least 1, even for uncontrolled children: their slot
    // grows, and they are aligned inside it. A child that asks for 3 keeps its larger share.
    if (expand) flex = std::max(flex, 1.0f);
}

void LayoutGroup::CalcAlongAxis(int axis) {
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    // True when the axis runs across the group's direction: vertical for a row, horizontal for a
    // column.
    const bool cross = vertical_ != (axis == 1);
    Totals t{pad, pad, 0};
    Children(scratch_);
    for (RectTransform* c : scratch_) {
        float mn, pf, fx;
        ChildSizes(*c, axis, mn, pf, fx);
        if (cross) {
            t.min = std::max(mn + pad, t.min);
            t.preferred = std::max(pf + pad, t.preferred);
            t.flexible = std::max(fx, t.flexible);
        } else {
            t.min += mn + spacing_;
            t.preferred += pf + spacing_;
            t.flexible += fx;
        }
    }
    // The loop added spacing after each child, but there is none after the last. With padding 10
    // in total, spacing 5 and children of 20 and 30, the sum is 10 + 25 + 35 - 5 = 65.
    if (!cross && !scratch_.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.min, t.preferred);
    totals_[axis] = t;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    const Rect r = rt ? rt->rect() : Rect{};
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    const float available = axis == 0 ? r.width : r.height;
    // The space left over is split by the alignment, whose value is read as row * 3 + column. With
    // width 100, padding 10 on each side and 40 required, 40 is left; value 4 is column 1, a
    // factor of 0.5, so the start is 10 + 20 = 30.
    const float surplus = available - (requiredWithoutPadding + pad);
    const int a = static_cast<int>(alignment_);
    const float along =
        axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * along;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta(),
            ap = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    // Both anchors go to the left or top edge of the parent, so sizeDelta on this axis is the size
    // itself and not an addition to a stretched one.
    Put(amin, axis, axis == 0 ? 0.0f : 1.0f);
    Put(amax, axis, axis == 0 ? 0.0f : 1.0f);
    Put(sd, axis, size);
    // pos is the distance from the left or top to the child's near edge, while anchoredPosition
    // places the pivot. Y points up, hence the minus signs: pos 10, size 40 and pivot.y 0.5 give
    // -30.
    Put(ap, axis, axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y));
    child.SetAnchorMin(amin);
    child.SetAnchorMax(amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::MoveChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size is read before the anchors change, since SetChildAlongAxis rewrites sizeDelta as
    // well.
    const Rect r = child.rect();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self) return;
    const Rect r = self->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool cross = vertical_ != (axis == 1);
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    const int a = static_cast<int>(alignment_);
    const float along =
        axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    Children(scratch_);
    if (cross) {
        const float inner = size - pad;
        for (RectTransform* c : scratch_) {
            float mn, pf, fx;
            ChildSizes(*c, axis, mn, pf, fx);
            // Across the group each child is fitted on its own. With size 100, padding 20, minimum
            // 10 and preferred 50, it gets 50, or 80 if it is flexible. The inner max keeps the
            // upper bound from falling below the lower, which std::clamp requires.
            const float required = std::clamp(inner, mn, std::max(mn, fx > 0 ? size : pf));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                const Rect cr = c->rect();
                const float offset = (required - (axis == 0 ? cr.width : cr.height)) * along;
                MoveChildAlongAxis(*c, axis, start + offset);
            }
        }
        return;
    }
    const Totals& t = totals_[axis];
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexMultiplier = 0;
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        if (t.flexible == 0) {
            // With nobody to take the surplus, the whole block is moved by the alignment. The
            // total includes padding and StartOffset adds it again, so it is subtracted here.
            pos = StartOffset(axis, t.preferred - pad);
        } else if (t.flexible > 0) {
            flexMultiplier = surplus / t.flexible;
        }
    }
    float lerp = 0;
    // Between the minimum and preferred totals, each child grows by the same fraction. Totals of
    // 100 and 200 in a size of 150 give 0.5, so a child of 20 to 60 gets 40. Below the minimum
    // total the fraction stays 0 and the children run past the edge.
    if (t.min != t.preferred) lerp = Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
    for (RectTransform* c : scratch_) {
        float mn, pf, fx;
        ChildSizes(*c, axis, mn, pf, fx);
        const float childSize = mn + (pf - mn) * lerp + fx * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const Rect cr = c->rect();
            const float offset = (childSize - (axis == 0 ? cr.width : cr.height)) * along;
            MoveChildAlongAxis(*c, axis, pos + offset);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
