#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/render/text_style.hpp"
#include "engine/ui/layout_interfaces.hpp"

namespace engine {

class RectTransform;

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

// Places its active children in a row (horizontal) or a column (vertical), in sibling order,
// from the left or the top, with padding, spacing and an alignment for what space is left.
// With childControlWidth/Height it sets the children's sizes from what they ask (min, preferred,
// flexible, see LayoutUtility), sharing extra space by flexibility, or equally with
// childForceExpand; without, it keeps their sizes and only moves them. Its own sizes (for a
// parent group or a ContentSizeFitter) are the children's sums plus padding and spacing.
// Layout runs before drawing in every frame where something under the canvas changed;
// LayoutRebuilder::ForceRebuildLayoutImmediate runs it at once.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { SetLayoutInput(*this, padding_, p); }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { SetLayoutInput(*this, spacing_, s); }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { SetLayoutInput(*this, alignment_, a); }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool c) { SetLayoutInput(*this, controlWidth_, c); }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool c) { SetLayoutInput(*this, controlHeight_, c); }
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool e) { SetLayoutInput(*this, expandWidth_, e); }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool e) { SetLayoutInput(*this, expandHeight_, e); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool r) { SetLayoutInput(*this, reverse_, r); }

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    float minWidth() const override { return totals_[0].min; }
    float preferredWidth() const override { return totals_[0].preferred; }
    float flexibleWidth() const override { return totals_[0].flexible; }
    float minHeight() const override { return totals_[1].min; }
    float preferredHeight() const override { return totals_[1].preferred; }
    float flexibleHeight() const override { return totals_[1].flexible; }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    void Children(std::vector<RectTransform*>& out) const;
    void ChildSizes(const RectTransform& child, int axis, float& min, float& pref,
                    float& flex) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    float StartOffset(int axis, float requiredWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void MoveChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    bool reverse_ = false;
    bool vertical_;
    Totals totals_[2];
    mutable std::vector<RectTransform*> scratch_;
};

}  // namespace engine
