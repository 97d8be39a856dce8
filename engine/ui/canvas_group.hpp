#pragma once
#include "engine/anim/animated_alpha.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

// Fades, disables or lets the pointer through a whole subtree of interface elements. Alphas of
// nested groups multiply; a group that ignores its parents starts afresh. While disabled (the
// component) it has no effect. Animation clips fade it through its alpha.
class CanvasGroup : public Behaviour, public IAnimatedAlpha {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    float animatedAlpha() const override { return alpha_; }
    void SetAnimatedAlpha(float a) override { alpha_ = Opacity(a, alpha_); }
    // Selectables below do not react while false.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    // Elements below are not hit by the pointer while false (it reaches what is behind).
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
