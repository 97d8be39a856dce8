#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/ui/layout_interfaces.hpp"

namespace engine {

// Overrides the sizes a layout group reads for its object; -1 leaves a value to the other
// elements of the object (text, image, a nested group). ignoreLayout takes it out of its
// parent's layout altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { SetLayoutInput(*this, minWidth_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { SetLayoutInput(*this, preferredWidth_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { SetLayoutInput(*this, flexibleWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { SetLayoutInput(*this, minHeight_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { SetLayoutInput(*this, preferredHeight_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { SetLayoutInput(*this, flexibleHeight_, v); }
    int layoutPriority() const override { return 1; }
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool i) { SetLayoutInput(*this, ignoreLayout_, i); }

private:
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
    bool ignoreLayout_ = false;
};

}  // namespace engine
