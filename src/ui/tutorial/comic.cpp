/*
 * Runs the story as a chain of animation events, coroutines and taps around one index, step. A
 * panel's event reaches SetClickable, whose coroutine pops the button up and makes the mask
 * tappable when the pop-in completes. NextStep puts these controls away, moves step on, and either
 * greys the panel out or, on the last one, hides the popup. canGoNextStep is the lock between
 * them: NextStep clears it and the end of GreyOut sets it again, so a second tap during the fade
 * does nothing. OnEnable resets all of it to the first panel.
 */
#include "ui/tutorial/comic.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/save_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(Comic, ENGINE_M(NextStep), ENGINE_M(SetClickable), ENGINE_M(OnFinishAnimation),
               ENGINE_M(OnStartExitAnimation), ENGINE_M(CallGenericEvent), ENGINE_M(Clickable),
               ENGINE_M(GreyOut))

bool Comic::Valid(int panel) const {
    // The sign is tested before the casts, which would turn -1 into a huge index. Each list
    // indexed by panel must reach this far, but an entry may still be null, so callers check the
    // references themselves.
    return panel >= 0 && panel < kPanels && static_cast<std::size_t>(panel) < square.size() &&
           static_cast<std::size_t>(panel) < continueButtons.size() &&
           static_cast<std::size_t>(panel) < handAnimations.size() &&
           static_cast<std::size_t>(panel) < masks.size();
}

// Indexes masks without a check, so callers must have passed the panel through Valid first.
engine::Button* Comic::TapButton(int panel) const {
    const engine::Image* mask = masks[static_cast<std::size_t>(panel)].get();
    return mask ? mask->GetComponent<engine::Button>() : nullptr;
}

void Comic::Awake() {
    // Only a player who has never finished the first tutorial part sees the story.
    if (Misc::SaveManager::Instance().LoadFinishedTutorialIndex() < 0 && handler)
        handler->ShowAnimation();
}

void Comic::OnEnable() {
    // Refilled below; without the clear it would grow by another set of masks at each enabling.
    mat.clear();
    for (int i = 0; i < kPanels; ++i) {
        if (!Valid(i)) {
            engine::Log::Error("Comic: panel " + std::to_string(i) + " is not wired");
            continue;
        }
        const auto at = static_cast<std::size_t>(i);
        if (engine::RectTransform* button = continueButtons[at].get())
            button->SetLocalScale({0, 0, 0});
        if (engine::GameObject* hand = handAnimations[at].get()) hand->SetActive(false);
        if (engine::Button* tap = TapButton(i)) tap->SetInteractable(false);
        mat.push_back(masks[at]);
        if (engine::Image* m = masks[at].get()) m->SetGreyAmount(0);
        if (engine::Animator* panel = square[at].get()) {
            panel->gameObject().SetActive(i == 0);
            // GreyOut leaves a finished panel's animator at speed 0, which would keep the panel
            // frozen when the comic is shown again.
            panel->SetSpeed(1);
        }
    }
    step = 0;
    canGoNextStep = true;
}

void Comic::SetClickable() {
    // A panel's event that comes after the last panel has nothing to pop up.
    if (!Valid(step)) return;
    // The coroutine gets its own copy of the index, so it can later tell whether the player has
    // moved on.
    StartCoroutine("Clickable", step);
}

engine::Task Comic::Clickable(int forStep) {
    if (!Valid(forStep)) co_return;
    if (engine::RectTransform* button = continueButtons[static_cast<std::size_t>(forStep)].get()) {
        // The completion callback can come after the comic is gone; the reference then yields
        // null, where a captured this would dangle.
        engine::Ref<Comic> self(this);
        // Ends an earlier pop-in, so that two tweens do not scale the same button.
        engine::Tween::Kill(*button, false);
        engine::Tween::Scale(*button, 1, popInSeconds)
            .SetEase(engine::Ease::OutElastic)
            .OnComplete([self] {
                if (Comic* c = self.get()) c->CompleteButtonAnimation(c->step);
            });
    }
    co_await engine::WaitForSeconds(handDelaySeconds);
    // The player may tap during the delay. If panel 0 was waiting and step is now 1, its hand must
    // stay hidden.
    if (step != forStep || !Valid(forStep)) co_return;
    if (engine::GameObject* hand = handAnimations[static_cast<std::size_t>(forStep)].get())
        hand->SetActive(true);
}

void Comic::CompleteButtonAnimation(int forStep) {
    if (!Valid(forStep)) return;
    if (engine::Button* tap = TapButton(forStep)) tap->SetInteractable(true);
}

void Comic::NextStep() {
    if (!canGoNextStep || !Valid(step)) return;
    const auto at = static_cast<std::size_t>(step);
    if (engine::RectTransform* button = continueButtons[at].get()) {
        // A pop-in still running would bring the button back.
        engine::Tween::Kill(*button, false);
        button->SetLocalScale({0, 0, 0});
    }
    if (engine::GameObject* hand = handAnimations[at].get()) hand->SetActive(false);
    if (engine::Button* tap = TapButton(step)) tap->SetInteractable(false);
    // step is 0, 1 or 2 here: the first two panels grey out and lead on, the third closes the
    // comic. The bound is tied to kPanels, so another panel needs both changed.
    if (step > 1) {
        if (handler) handler->HideAnimation();
    } else {
        // Must come before step moves on, since the panel to grey is the one just finished.
        StartCoroutine("GreyOut", step);
    }
    canGoNextStep = false;
    // After the third panel this becomes 3, which Valid rejects, so late events and taps are
    // ignored until OnEnable resets it.
    step += 1;
}

// Raises the grey amount in proportion to elapsed time: with 0.5 seconds in all, 0.125 seconds
// gives 0.25. The mask is fetched again each frame because it may disappear during a wait.
engine::Task Comic::GreyOut(int panel) {
    if (!Valid(panel)) co_return;
    const auto at = static_cast<std::size_t>(panel);
    double timer = 0;
    for (;;) {
        timer += engine::Time::deltaTime();
        engine::Image* mask = masks[at].get();
        // Tested before the division, so a duration of 0 finishes at once instead of dividing by
        // zero, and the last write is exactly 1 however long the frame was.
        if (timer >= greyOutSeconds) {
            if (mask) mask->SetGreyAmount(1);
            break;
        }
        if (mask) mask->SetGreyAmount(static_cast<float>(timer / greyOutSeconds));
        co_await engine::WaitForNextFrame{};
    }
    if (engine::Animator* animator = square[at].get()) animator->SetSpeed(0);
    if (panel + 1 < kPanels)
        if (engine::Animator* next = square[at + 1].get()) next->gameObject().SetActive(true);
    // Unlocked only after the next panel has been activated, so a tap cannot skip past a panel
    // that is not yet visible.
    canGoNextStep = true;
}
