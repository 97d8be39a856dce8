#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/ui/layout_interfaces.hpp"

namespace engine {

// Sizes its own rectangle to what its object's layout elements ask (a text's extent, a group's
// children), along each axis it fits.
class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m) { SetLayoutInput(*this, horizontal_, m); }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m) { SetLayoutInput(*this, vertical_, m); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool sizesItself() const override { return true; }

private:
    void Fit(int axis);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
