/*
 * Opens and closes a popup by scaling its content and fading its overlay. toggleObject picks
 * AnimateEntrance or AnimateExit from the activated flag, and both hand their targets to
 * StartTweens, whose callback reports the end. SetEnabled and SetDisabled put the popup in its
 * settled state and clear the animating flag that blocks further toggles. Start and end are raised
 * on the popup's own events and, while controlledByManager is set, on shared ones too.
 */
#include "ui/generic_pop_up_handler.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tween.hpp"
#include "ui/popups_manager.hpp"

ENGINE_METHODS(GenericPopUpHandler, ENGINE_M(Toggle), ENGINE_M(ShowAnimation),
               ENGINE_M(HideAnimation), ENGINE_M(OnFinishEntrance), ENGINE_M(OnFinishExit))

engine::Event<IPopupBehavior&, bool>& GenericPopUpHandler::OnStartAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
engine::Event<IPopupBehavior&, bool>& GenericPopUpHandler::OnEndAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
GenericPopUpHandler::PopUpEvent& GenericPopUpHandler::ReturnPressed() {
    static PopUpEvent e;
    return e;
}

void GenericPopUpHandler::Awake() {
    // Begins closed whatever state the objects were authored in; this also raises the end event
    // with false.
    SetDisabled();
}

void GenericPopUpHandler::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    // A missing entry counts as finished, so Escape is blocked only by a stored value other than
    // 1.
    const int finished = engine::Prefs::GetInt("TutorialFinished", 1);
    engine::Log::Info(name() + "-Pressed Escape, TutorialFinished: " + std::to_string(finished));
    if (finished != 1) return;
    engine::Log::Info(name() + "-Pressed Escape");
    // Escape closes a popup that is fully open; one still moving ignores it.
    if (activated && !animating) AnimateExit();
}

void GenericPopUpHandler::toggleObject() {
    if (animating) return;
    if (activated) {
        AnimateExit();
    } else {
        AnimateEntrance();
    }
}

void GenericPopUpHandler::StopTweens() {
    GenericPopUp* p = popup.get();
    if (!p) return;
    // The fade and the scale run on two different objects, so each has to be killed separately.
    if (p->overlay) engine::Tween::Kill(*p->overlay, false);
    if (p->content) engine::Tween::Kill(p->content->transform(), false);
}

void GenericPopUpHandler::StartTweens(float overlayAlpha, engine::Vector3 scale, bool opening) {
    GenericPopUp* p = popup.get();
    if (!p || !p->content) return;
    engine::Transform& t = p->content->transform();
    // A speed of 0 or less would divide by zero: such a popup moves at once.
    const bool instant = animationTime <= 0;
    // The fade has no completion callback: the scale tween alone decides when the move is over.
    if (p->overlay) {
        if (instant) {
            engine::Color c = p->overlay->color();
            c.a = overlayAlpha;
            p->overlay->SetColor(c);
        } else {
            engine::Tween::Fade(*p->overlay, overlayAlpha, animationTime)
                .SetEase(easeType)
                .SetSpeedBased(animationSpeedBased);
        }
    }
    engine::Ref<GenericPopUpHandler> self(this);
    auto finish = [self, opening] {
        // The handler may be destroyed before the tween completes, so the callback checks the
        // reference first.
        if (GenericPopUpHandler* h = self.get()) {
            if (opening) {
                h->OnFinishEntrance();
            } else {
                h->OnFinishExit();
            }
        }
    };
    if (instant) {
        t.SetLocalScale(scale);
        finish();
        return;
    }
    engine::Tween::Scale(t, scale, animationTime)
        .SetEase(easeType)
        .SetSpeedBased(animationSpeedBased)
        .OnComplete(finish);
}

void GenericPopUpHandler::AnimateEntrance() {
    StopTweens();
    animating = true;
    GenericPopUp* p = popup.get();
    // The parts were switched off when the popup closed, so they must be active again for the
    // growth and the fade to be seen.
    if (p && p->content) p->content->SetActive(true);
    if (p && p->overlay) p->overlay->gameObject().SetActive(true);
    // Raised before the tweens can finish (an instant popup finishes at once).
    const bool instant = animationTime <= 0;
    if (!instant) StartTweens(1, showedScale, true);
    RaiseStart(true);
    if (instant) StartTweens(1, showedScale, true);
}

void GenericPopUpHandler::AnimateExit() {
    StopTweens();
    animating = true;
    const bool instant = animationTime <= 0;
    if (!instant) StartTweens(0, hiddenScale, false);
    // An instant exit runs the finish callback inside StartTweens, so the start event has to go
    // out before that call to keep start ahead of end.
    RaiseStart(false);
    if (instant) StartTweens(0, hiddenScale, false);
}

void GenericPopUpHandler::SetEnabled() {
    engine::Prefs::SetInt("PopUpActivated", 1);
    // Both flags are settled before RaiseEnd, so a listener that calls toggleObject from the end
    // event is not turned away as still animating.
    activated = true;
    animating = false;
    if (GenericPopUp* p = popup.get(); p && p->content)
        p->content->transform().SetLocalScale(showedScale);
    RaiseEnd(true);
}

void GenericPopUpHandler::SetDisabled() {
    engine::Prefs::SetInt("PopUpActivated", 0);
    activated = false;
    animating = false;
    if (GenericPopUp* p = popup.get()) {
        if (p->content) {
            // The content is set to the hidden scale as well as switched off, so the next entrance
            // grows from there.
            p->content->transform().SetLocalScale(hiddenScale);
            p->content->SetActive(false);
        }
        if (p->overlay) p->overlay->gameObject().SetActive(false);
    }
    RaiseEnd(false);
}

void GenericPopUpHandler::RaiseStart(bool shown) {
    // The popup's own listeners hear of the change before those of the shared event.
    OnStartMyAnimation.Raise(*this, shown);
    if (controlledByManager) OnStartAnimation().Raise(*this, shown);
}

void GenericPopUpHandler::RaiseEnd(bool shown) {
    OnEndMyAnimation.Raise(*this, shown);
    if (controlledByManager) OnEndAnimation().Raise(*this, shown);
}

// Destroyed while open, it must not stay listed as open.
void GenericPopUpHandler::OnDestroy() {
    PopupsManager::Forget(*this);
}
