/*
 * Presents a newly unlocked monkey on a card. A notification brings the monkey's order to Show,
 * which fills the card from the monkey data, starts the cinematic music and switches the card on;
 * CloseNewMonkeyPopUp fades it out and may queue the rate prompt. isShowing turns false when the
 * close begins, not when the fade ends, so code that polls IsShowing can go on during the fade.
 * That fade can still be running at the next unlock, so Show has to stop it first.
 */
#include "ui/new_monkey_pop_up.hpp"

#include <algorithm>
#include <any>

#include "effects/effect_controller.hpp"
#include "effects/sound_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/sys/culture.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save_manager.hpp"
#include "localization/language_controller.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/monkey_manager.hpp"

// The delayed ShowRateMeView call is made by its name as a string, so renaming the method means
// changing that string as well.
ENGINE_METHODS(NewMonkeyPopUp, ENGINE_M(NewMonkeyUnlocked), ENGINE_M(CloseNewMonkeyPopUp),
               ENGINE_M(ShowRateMeView), ENGINE_M(OnFadeComplete), ENGINE_M(OnFinishAnimation))

namespace {
constexpr int kNewMonkeyScreenShot = 0;  // the share sheet's screenshot of this card
constexpr int kRoomOrders = 6;
constexpr double kRatePromptDelay = 1;
}  // namespace

bool NewMonkeyPopUp::IsShowing() {
    NewMonkeyPopUp* popUp = instance.get();
    if (!popUp) {
        engine::Log::Warning("NewMonkeyPopUp: no popup yet, nothing to wait for");
        return false;
    }
    return popUp->isShowing;
}

void NewMonkeyPopUp::Awake() {
    instance = this;
    popUpOn = false;
    isShowing = false;
}

void NewMonkeyPopUp::Start() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::NewMonkeyUnlocked);
}

void NewMonkeyPopUp::OnDestroy() {
    // Clears the shared reference only while it still points here, as a newer popup may have
    // replaced it in its Awake.
    if (instance.get() == this) instance = nullptr;
}

void NewMonkeyPopUp::NewMonkeyUnlocked(const Misc::NotificationCenter::Notification& notification) {
    if (!notification.data) return;
    const auto it = notification.data->find("monkeyOrder");
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a missing
    // key and a value that isn't an int both end in the error below.
    const int* order = it == notification.data->end() ? nullptr : std::any_cast<int>(&it->second);
    if (!order) {
        engine::Log::Error("NewMonkeyUnlocked without a monkey order");
        return;
    }
    Show(*order);
}

void NewMonkeyPopUp::Show(int monkeyOrder) {
    GameDataManager* hub = GameDataManager::HasInstance() ? &GameDataManager::Instance() : nullptr;
    // The galaxy's first order, or 1 without galaxy data. That monkey gets no card, and the room
    // and timeline places below are counted from it.
    const int lowest = hub && hub->CurrentGalaxyData ? hub->CurrentGalaxyData->minMonkeyOrder : 1;
    if (monkeyOrder == lowest) return;
    MonkeyManager& monkeys = MonkeyManager::Instance();
    const MonkeySO* data = monkeys.GetMonkeyDataByOrder(monkeyOrder);
    if (!data) return;  // logged by the lookup
    // May be null; the two pictures of the previous monkey then get an empty sprite.
    const MonkeySO* previous = monkeys.GetMonkeyDataByOrder(monkeyOrder - 1);
    // Set only after the early returns, so an order that shows no card never makes IsShowing true.
    popUpOn = true;
    isShowing = true;

    if (SoundController* sound = SoundController::instance.get())
        sound->TurnOnOffCinematicMusicMode(true);
    EffectController::Instance().PlayNewMonkeyParticle();
    if (engine::RectTransform* frame = cardFrame.get()) {
        const bool tutorial =
            TutorialManager::HasInstance() && TutorialManager::Instance().IsPlaying();
        // A negative top offset lowers the card's upper edge to leave room while the tutorial
        // plays. The 0 otherwise undoes what an earlier card may have set.
        frame->SetOffsetMax({0, tutorial ? -tutorialTopClearance : 0});
    }

    const auto sprite = [](const std::string& name) { return engine::SpriteLibrary::Load(name); };
    // Art a monkey's data names but the game lacks falls back to the nearest picture it has.
    const auto art = [](const std::string& name, const std::string& fallback) {
        return engine::SpriteLibrary::Load(engine::SpriteLibrary::Exists(name) ? name : fallback);
    };
    // Six orders make a room: with lowest 1, order 14 gives 13 / 6 = 2. The clamp holds the number
    // in 0..3, and it is used only to name the fallback planet picture.
    const int room = std::clamp((monkeyOrder - lowest) / kRoomOrders, 0, 3);
    if (newMonkeyImage) newMonkeyImage->SetSprite(sprite(data->sprite));
    if (planetImage)
        planetImage->SetSprite(art(data->planetIcon, "planet_dot_" + std::to_string(room)));
    if (coinImage) coinImage->SetSprite(art(data->coinIcon, "hud/coin"));
    const engine::Culture& culture = engine::Culture::Current();
    if (monkeyIndex) monkeyIndex->SetText(culture.FormatDigits(monkeyOrder, 3));
    if (newMonkeyDescription)
        newMonkeyDescription->SetText(
            Localization::LanguageController::GetLocalizedMonkeyDescription(monkeyOrder));
    if (newMonkeyName)
        newMonkeyName->SetText(
            Localization::LanguageController::GetLocalizedMonkeyName(monkeyOrder));
    if (coinsPerSecondText)
        coinsPerSecondText->SetText(
            culture.FormatDouble(data->coinsPerSecond) + "/" +
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::SECOND_SHORT));
    const engine::Sprite previousSprite = previous ? sprite(previous->sprite) : engine::Sprite{};
    if (previousMonkey1Image) previousMonkey1Image->SetSprite(previousSprite);
    if (previousMonkey2Image) previousMonkey2Image->SetSprite(previousSprite);

    // A close moments ago left its fade running: it must not hide this card.
    if (engine::CanvasGroup* group = cardGroup.get()) {
        // Stopped before the alpha is set, or the fade's next step would overwrite it.
        engine::Tween::Kill(*group, false);
        group->SetAlpha(1);
    }
    CancelInvoke("OnFadeComplete");
    if (animationObject) animationObject->SetActive(true);

    // The place in the room's row: with lowest 1, order 9 gives 8 % 6 = 2. In C++ -1 % 6 is -1, so
    // the second step turns it into 5 and an order below lowest still gets a valid place.
    const int position = ((monkeyOrder - lowest) % kRoomOrders + kRoomOrders) % kRoomOrders;
    for (std::size_t i = 0; i < monkeysTimeline.size(); ++i) {
        const int at = static_cast<int>(i);
        // The selectors may be fewer than the timeline pictures, hence the bounds check; exactly
        // the one at the new monkey's place is lit.
        if (i < monkeyTimelineSelectors.size() && monkeyTimelineSelectors[i])
            monkeyTimelineSelectors[i]->SetActive(at == position);
        engine::Image* image = monkeysTimeline[i].get();
        if (!image) continue;
        // Counts from the start of the row: order 9 at place 2 gives slot 0 order 7 and slot 5
        // order 12.
        const int shownOrder = monkeyOrder - position + at;
        const MonkeySO* shown = monkeys.GetMonkeyDataByOrder(shownOrder);
        // Slots past the new monkey count as unknown even when their data exists, so the row
        // doesn't reveal later monkeys. The null check also guards the use of shown in the next
        // line.
        const bool known = shownOrder <= monkeyOrder && shown;
        image->SetSprite(known ? art(shown->portraitImage, shown->sprite) : unknownMonkeySprite);
        if (engine::RectTransform* rect = image->rectTransform())
            rect->SetSizeDelta(known ? monkeyTimelineScale : unknownTimelineScale);
    }
}

void NewMonkeyPopUp::CloseNewMonkeyPopUp() {
    popUpOn = false;
    isShowing = false;
    if (engine::CanvasGroup* group = cardGroup.get()) {
        // Ends a fade from an earlier close, so two don't run on the same group.
        engine::Tween::Kill(*group, false);
        // The Ref lets the callback notice that the popup was destroyed during the fade.
        engine::Ref<NewMonkeyPopUp> self(this);
        engine::Tween::Fade(*group, 0, fadeSeconds).OnComplete([self] {
            if (NewMonkeyPopUp* p = self.get()) p->OnFadeComplete();
        });
    } else {
        // With no canvas group there is nothing to fade, so the card is hidden at once.
        OnFadeComplete();
    }
    if (SoundController* sound = SoundController::instance.get())
        sound->TurnOnOffCinematicMusicMode(false);
    // Only a stored 1 allows the prompt; the default 0 doesn't. It is skipped during the tutorial
    // and otherwise opens a second after the close begins.
    if (engine::Prefs::GetInt("CanShowRateWindow", 0) == 1 &&
        !TutorialManager::Instance().IsPlaying())
        Invoke("ShowRateMeView", kRatePromptDelay);
    // Moves a stored 1 on to 2 and leaves other values alone, so later closes don't repeat the
    // step unless 1 is stored again.
    if (engine::Prefs::GetInt("CanAskForPermission", 0) == 1)
        engine::Prefs::SetInt("CanAskForPermission", 2);
}

void NewMonkeyPopUp::OnFadeComplete() {
    if (animationObject) animationObject->SetActive(false);
}

void NewMonkeyPopUp::ShowRateMeView() {
    // A missing prompt object and one without a handler both give null and end in the same
    // warning.
    GenericPopUpHandler* handler =
        rateMePopUp ? rateMePopUp->GetComponent<GenericPopUpHandler>() : nullptr;
    if (!handler) {
        engine::Log::Warning("NewMonkeyPopUp: there is no rate prompt to open");
        return;
    }
    handler->toggleObject();
}

void NewMonkeyPopUp::OnFinishAnimation() {
    if (animationObject) animationObject->SetActive(false);
    if (SoundController* sound = SoundController::instance.get()) {
        sound->TurnOnOffCinematicMusicMode(false);
        if (Misc::SaveManager::Instance().LoadFX()) sound->TurnOnOffMusic(true);
    }
}

void NewMonkeyPopUp::SetButtonsShown(bool shown) {
    for (const engine::Ref<engine::Button>& button : {shareButton, coolButton}) {
        engine::Button* b = button.get();
        if (!b) continue;
        // Hides the button's picture and first child but leaves its object active, so other
        // components on it keep running.
        if (auto* image = b->GetComponent<engine::Image>()) image->SetEnabled(shown);
        if (b->transform().childCount() > 0)
            if (engine::Transform* label = b->transform().GetChild(0))
                label->gameObject().SetActive(shown);
    }
    engine::Log::Info(shown ? "show buttons" : "hide buttons");
}

void NewMonkeyPopUp::HideButtons(int screenShotType) {
    // Reacts to this card's own screenshot and ignores other types. Nothing but ShowButtons brings
    // the buttons back, so each hide needs a matching call with the same type once the picture is
    // taken.
    if (screenShotType == kNewMonkeyScreenShot) SetButtonsShown(false);
}

void NewMonkeyPopUp::ShowButtons(int screenShotType) {
    if (screenShotType == kNewMonkeyScreenShot) SetButtonsShown(true);
}
