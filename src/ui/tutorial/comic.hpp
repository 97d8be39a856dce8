#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "ui/i_animated_gameobject.hpp"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
}  // namespace engine
class GenericPopUpHandler;

// The three-panel story a new player sees first: each panel plays, its continue button pops
// up, and a tap greys the panel and reveals the next; after the third the comic closes.
class Comic : public engine::Behaviour, public IAnimatedGameobject {
    ENGINE_BEHAVIOUR(Comic, engine::Behaviour)
public:
    static constexpr int kPanels = 3;

    engine::Ref<GenericPopUpHandler> handler;
    std::vector<engine::Ref<engine::Animator>> square;
    std::vector<engine::Ref<engine::RectTransform>> continueButtons;
    std::vector<engine::Ref<engine::GameObject>> handAnimations;
    std::vector<engine::Ref<engine::Image>> masks;  // greyed out by their grey amount
    std::vector<engine::Ref<engine::Image>> mat;
    float popInSeconds = 1;
    float handDelaySeconds = 1;
    float greyOutSeconds = 0.5f;

    int step = 0;
    bool canGoNextStep = true;

    void NextStep();
    void SetClickable();
    void CompleteButtonAnimation(int forStep);

    // IAnimatedGameobject: the panels' animation events.
    void OnFinishAnimation() override { NextStep(); }
    void OnStartExitAnimation() override { SetClickable(); }
    void CallGenericEvent(int /*eventId*/) override {}

    void Awake() override;
    void OnEnable() override;

private:
    engine::Task Clickable(int forStep);
    engine::Task GreyOut(int panel);
    engine::Button* TapButton(int panel) const;
    bool Valid(int panel) const;
};
