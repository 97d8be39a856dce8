#pragma once
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/ease.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/i_popup_behavior.hpp"

// Opens and closes a popup with a scale animation of its content and a fade of its overlay.
// States by (activated, animating): Closed (f, f), Opening (f, t), Open (t, f), Closing (t, t).
class GenericPopUpHandler : public engine::Behaviour, public IPopupBehavior {
    ENGINE_BEHAVIOUR(GenericPopUpHandler, engine::Behaviour)
public:
    using PopUpEvent = engine::Event<>;

    engine::Ref<engine::GameObject> planetObject;
    engine::Ref<GenericPopUp> popup;
    bool activated = false;
    bool animating = false;
    bool controlledByManager = true;
    bool canDeactivateOhers = true;
    bool canBeDeactivatedByOthers = true;

    // Raised for every handler (only while controlledByManager) and for this popup alone.
    static engine::Event<IPopupBehavior&, bool>& OnStartAnimation();
    static engine::Event<IPopupBehavior&, bool>& OnEndAnimation();
    engine::Event<IPopupBehavior&, bool> OnStartMyAnimation;
    engine::Event<IPopupBehavior&, bool> OnEndMyAnimation;
    static PopUpEvent& ReturnPressed();

    engine::Vector3 showedScale{1, 1, 1};
    engine::Vector3 hiddenScale{0, 0, 0};
    float animationTime = 8;  // a speed when animationSpeedBased, else seconds
    bool animationSpeedBased = true;
    engine::Ease easeType = engine::Ease::Linear;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // IPopupBehavior
    void Toggle() override { toggleObject(); }
    void ShowAnimation() override { AnimateEntrance(); }
    void HideAnimation() override { AnimateExit(); }
    std::string name() const override { return gameObject().name(); }
    bool CanDeactivateOthers() override { return canDeactivateOhers; }
    bool CanBeDeactivatedByOthers() override { return canBeDeactivatedByOthers; }

    void toggleObject();
    void AnimateEntrance();
    void AnimateExit();
    void OnFinishEntrance() { SetEnabled(); }
    void OnFinishExit() { SetDisabled(); }
    void SetEnabled();
    void SetDisabled();

private:
    void StopTweens();
    void StartTweens(float overlayAlpha, engine::Vector3 scale, bool opening);
    void RaiseStart(bool shown);
    void RaiseEnd(bool shown);
};
