/*
 * Fills a card with either a monkey or a collectible, animates it in and out, and passes the
 * player's continue on to RouletteManager for the grant. SetItemsData picks the mode through
 * currentAction, and the button, the name text and the closing path all branch on it. After a
 * monkey the popup is asked for the next card, after a collectible it is asked to close.
 * hasTapButton is shared by the button and TakeOnClose, so one filling of the card leads to one
 * grant.
 */
#include "economy/roulette_card.hpp"

#include <string>

#include "economy/roulette_manager.hpp"
#include "economy/roulette_pop_up.hpp"
#include "effects/effect_controller.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "localization/language_controller.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(RouletteCard, ENGINE_M(ContinueButton), ENGINE_M(ShowCollectibleCard),
               ENGINE_M(ClosePopUp))

namespace {
constexpr float kCardSeconds = 0.3f;
}

void RouletteCard::OnEnable() {
    // Only the name depends on the language, so a change while the card is enabled rewrites that
    // text and leaves the picture and the tap state alone.
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { WriteName(); });
    PlayState("CC_carta_ruleta");
}

void RouletteCard::OnDisable() {
    languageChanged_.Disconnect();
}

// Builds the text from the stored order or collectible, not from arguments, so it can run again at
// any time. Both SetItemsData overloads must store their value before calling it.
void RouletteCard::WriteName() {
    engine::Text* name = itemName.get();
    if (!name) return;
    if (currentAction == kMonkeyAction) {
        name->SetText(Localization::LanguageController::GetLocalizedMonkeyName(monkeyOrder_));
        return;
    }
    const FinalRoomCollectible* found = nullptr;
    if (FinalRoomCollectiblesManager* m = FinalRoomCollectiblesManager::instance.get())
        for (const auto& c : m->collectiblesInRoom)
            if (c && c->collectibleType == collectible_) {
                found = c.get();
                break;
            }
    // A collectible that is not in the room's list gives an empty name, which also clears the text
    // of the previous card.
    name->SetText(found ? Localization::LocalizeText::GetTextOnRow(found->googleNameKey)
                        : std::string());
}

void RouletteCard::PlayState(const char* state) {
    engine::Transform& t = transform();
    // Entry and exit both drive the scale of the same transform, so the running tween is killed
    // before another starts.
    engine::Tween::Kill(t);
    // Only this name plays the exit; any other string plays the entry. The std::string makes this
    // a comparison of text, not of pointers.
    if (std::string(state) == "carta_salida") {
        engine::Tween::Scale(t, 0.0f, kCardSeconds).SetEase(engine::Ease::InBack).SetTarget(t);
        return;
    }
    t.SetLocalScale({0.2f, 0.2f, 1});
    engine::Tween::Scale(t, 1.0f, kCardSeconds).SetEase(engine::Ease::OutBack).SetTarget(t);
}

void RouletteCard::SetItemsData(int monkeyOrder) {
    currentAction = kMonkeyAction;
    // New content makes the button usable again, as the same card object is filled more than once.
    hasTapButton = false;
    const MonkeySO* m = MonkeyManager::HasInstance()
                            ? MonkeyManager::Instance().GetMonkeyDataByOrder(monkeyOrder)
                            : nullptr;
    if (engine::Image* image = itemImage.get())
        image->SetSprite(engine::SpriteLibrary::Load(m ? m->sprite : std::string()));
    monkeyOrder_ = monkeyOrder;
    WriteName();
    if (engine::Text* order = itemOrder.get()) order->SetText(std::to_string(monkeyOrder));
    if (engine::GameObject* badge = orderBadge.get()) badge->SetActive(true);
    if (m && planetImage) planetImage->SetSprite(engine::SpriteLibrary::Load(m->planetIcon));
    // Without art of its own for this monkey, the card keeps the background it already has.
    if (m && cardImage && !m->cardImage.empty())
        cardImage->SetSprite(engine::SpriteLibrary::Load(m->cardImage));
}

void RouletteCard::SetItemsData(Save::CollectibleKeys collectible) {
    currentAction = kCollectibleAction;
    hasTapButton = false;
    FinalRoomCollectible* found = nullptr;
    if (FinalRoomCollectiblesManager* m = FinalRoomCollectiblesManager::instance.get())
        for (const auto& c : m->collectiblesInRoom)
            if (c && c->collectibleType == collectible) {
                found = c.get();
                break;
            }
    if (engine::Image* image = itemImage.get()) {
        const engine::SpriteRenderer* r = found ? found->spriteRenderer() : nullptr;
        image->SetSprite(r ? r->sprite() : engine::Sprite());
    }
    collectible_ = collectible;
    WriteName();
    if (engine::Text* order = itemOrder.get()) order->SetText("");
    if (engine::GameObject* badge = orderBadge.get()) badge->SetActive(false);
}

void RouletteCard::ContinueButton() {
    if (hasTapButton) return;
    if (currentAction == kMonkeyAction) {
        UnlockTrophyMonkey();
    } else {
        UnlockCollectible();
    }
    hasTapButton = true;
}

void RouletteCard::UnlockTrophyMonkey() {
    PlayState("carta_salida");
    if (RouletteManager* m = RouletteManager::instance.get()) m->SpawnMonkeyTrophy();
    // The wait of 0.4 s outlasts the 0.3 s exit tween, so the card has shrunk away before the
    // popup fills it again.
    Invoke("ShowCollectibleCard", kExitSeconds);
}

void RouletteCard::ShowCollectibleCard() {
    if (RoulettePopUp* popup = RoulettePopUp::instance.get()) popup->ActivateItemCard();
}

void RouletteCard::UnlockCollectible() {
    PlayState("carta_salida");
    if (RouletteManager* m = RouletteManager::instance.get()) m->UnlockCollectible();
    Invoke("ClosePopUp", kExitSeconds);
}

// Pending calls are cancelled first, even when the prize was already taken, because
// ShowCollectibleCard would open the popup again after it was closed.
void RouletteCard::TakeOnClose() {
    CancelInvoke("ShowCollectibleCard");
    CancelInvoke("ClosePopUp");
    // A hidden card has nothing on offer, and a tapped one has already made its grant.
    if (!gameObject().activeSelf() || hasTapButton) return;
    hasTapButton = true;
    RouletteManager* m = RouletteManager::instance.get();
    if (!m) return;
    if (currentAction == kMonkeyAction) {
        m->SpawnMonkeyTrophy();
    } else {
        m->UnlockCollectible();
    }
}

void RouletteCard::ClosePopUp() {
    if (RoulettePopUp* popup = RoulettePopUp::instance.get()) popup->CloseRoulettePopUp();
}

void RouletteCard::CallGenericEvent(int eventId) {
    if (eventId == 1 && EffectController::HasInstance())
        EffectController::Instance().PlayRoulleteCinematic();
}
