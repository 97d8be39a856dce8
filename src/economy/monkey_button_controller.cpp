/*
 * Runs one monkey's place in the store: its name, income, pictures, prices and the two ways to buy
 * it. Both ways meet in Purchase, which looks for space in the room, then asks ShopManager, and
 * finally has the shared buttons controller update prices. Initialize needs the item to be set
 * already, and must run before a purchase can be refused, because Refuse puts the price texts back
 * to the positions recorded there.
 */
#include "economy/monkey_button_controller.hpp"

#include "economy/monkey_shop.hpp"
#include "economy/monkey_store_buttons_controller.hpp"
#include "economy/shop_manager.hpp"
#include "effects/effect_controller.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_controller.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/ui_numbers.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(MonkeyButtonController, ENGINE_M(BuyMonkey), ENGINE_M(BuyMonkeyWithDiamonds),
               ENGINE_M(ShowFullRoomText), ENGINE_M(ShowFullRoom), ENGINE_M(LanguageChanged))

namespace {
// Gives null for a missing text or for a transform of another type, and callers then skip the
// positioning.
engine::RectTransform* RectOf(engine::Text* t) {
    return t ? dynamic_cast<engine::RectTransform*>(&t->transform()) : nullptr;
}
// An empty sprite name leaves the current picture in place.
void SetButton(engine::Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(engine::SpriteLibrary::Load(sprite));
}
// Whole rates below 1e15 print as integers, others with up to six significant digits: 5.0 gives 5,
// 2.5 gives 2.5, and 1234567.5 gives 1.23457e+06.
std::string FormatRate(double rate) {
    // The default number form: no needless decimals.
    if (rate == static_cast<double>(static_cast<long long>(rate)) && rate < 1e15)
        return std::to_string(static_cast<long long>(rate));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", rate);
    return buf;
}
}  // namespace

// The subscription is held until OnDestroy rather than until the button is disabled; OnEnable
// refreshes the texts in any case.
void MonkeyButtonController::Awake() {
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { LanguageChanged(); });
}

void MonkeyButtonController::OnDestroy() {
    languageChanged_ = {};
}

void MonkeyButtonController::OnEnable() {
    // The planet picture appears once a room beyond index 0 is unlocked, and stays hidden while
    // there is no RoomsManager.
    if (planetImage)
        planetImage->gameObject().SetActive(RoomsManager::HasInstance() &&
                                            RoomsManager::Instance().MaxUnlockedRoomIndex() > 0);
    LanguageChanged();
    // Starts with a clickable coin button and no full-room notice, so a ShowFullRoom cut short
    // during its wait can't leave the button blocked.
    if (buttonBuyWithCoins)
        if (auto* b = buttonBuyWithCoins->GetComponent<engine::Button>()) b->SetInteractable(true);
    if (fullRoomAnimation) fullRoomAnimation->SetActive(false);
}

void MonkeyButtonController::Initialize() {
    const MonkeyItemSO* item = referencedMonkeySO.get();
    if (!item) return;
    if (priceInDiamonsText) priceInDiamonsText->SetText(std::to_string(item->diamondPrice));
    if (monkeyImage && !item->monkeySprite.empty())
        monkeyImage->SetSprite(engine::SpriteLibrary::Load(item->monkeySprite));
    // Fills in the name and income, which depend on the language.
    LanguageChanged();
    if (const MonkeySO* data = MonkeyManager::Instance().GetMonkeyDataByOrder(Order()))
        if (planetImage) {
            // The planets' pictures come with the planets; until then the button shows none.
            const bool art =
                !data->planetIcon.empty() && engine::SpriteLibrary::Exists(data->planetIcon);
            if (art) planetImage->SetSprite(engine::SpriteLibrary::Load(data->planetIcon));
            planetImage->SetEnabled(art);
        }
    // Records where the price texts rest. This has to happen while they are still, as a position
    // taken in the middle of a shake would become the place Refuse returns them to.
    if (auto* r = RectOf(priceInCoinsText.get())) coinTextHome_ = r->anchoredPosition();
    if (auto* r = RectOf(priceInDiamonsText.get())) diamondTextHome_ = r->anchoredPosition();
    if (coinIconUI) coinIconUI->CallUpdateIcon();
    hasNotificationActive = false;
    if (notificationImage) notificationImage->SetActive(false);
}

void MonkeyButtonController::LanguageChanged() {
    const MonkeyItemSO* item = referencedMonkeySO.get();
    // OnEnable may call this before the item is set or the MonkeyManager exists; the texts are
    // then left as they are until a later call.
    if (!item || !MonkeyManager::HasInstance()) return;
    if (monkeyName)
        monkeyName->SetText(Localization::LanguageController::GetLocalizedMonkeyName(Order()));
    if (coinsPerSecondText) {
        const MonkeySO* data = MonkeyManager::Instance().GetMonkeyDataByOrder(Order());
        // A monkey without data shows a rate of 0.
        coinsPerSecondText->SetText(
            FormatRate(data ? data->coinsPerSecond : 0) + " " +
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::COINS_PER_SECOND));
    }
}

// Coins and diamonds are judged separately, so one price can look payable while the other doesn't.
// Only colours and sprites change: the buttons stay clickable, and a tap that can't be paid for
// ends in Refuse.
void MonkeyButtonController::UpdatePrice() {
    const MonkeyItemSO* item = referencedMonkeySO.get();
    if (!item) return;
    const ShopManager& shop = ShopManager::Instance();
    const bool coins = shop.CanBuyMonkey(*item);
    if (priceInCoinsText) priceInCoinsText->SetColor(coins ? enableColorText : disabledColorText);
    SetButton(buttonBuyWithCoins.get(), coins ? enabledButtonSprite : disabledButtonSprite);
    const bool diamonds = shop.CanBuyMonkeyWithDiamonds(*item);
    if (priceInDiamonsText)
        priceInDiamonsText->SetColor(diamonds ? enableColorText : disabledColorText);
    SetButton(buttonBuyWithDiamonds.get(), diamonds ? enableDiamondSprite : disableDiamondSprite);
    UpdatePriceText(item->itemID);
}

// The id is ignored, as the button always prices its own item. Without a monkey shop the texts
// keep what they show.
void MonkeyButtonController::UpdatePriceText(int /*id*/) {
    const MonkeyItemSO* item = referencedMonkeySO.get();
    if (!item || !ShopManager::Instance().tiendaMonos) return;
    const MonkeyShop& store = *ShopManager::Instance().tiendaMonos;
    // A missing entry shows the base price the purchase would charge.
    const ::ShopData* data = store.ShopData();
    const Save::MonkeyItem* entry = data ? data->GetMonkeyItemById(item->itemID) : nullptr;
    if (priceInCoinsText)
        priceInCoinsText->SetText(
            UI_Numbers::ToNumberUI(entry ? entry->currentPrice : engine::Decimal(item->basePrice)));
    // Takes the shop's diamond price, replacing the asset's plain diamondPrice that Initialize put
    // there.
    if (priceInDiamonsText) priceInDiamonsText->SetText(std::to_string(store.DiamondPrice(*item)));
}

void MonkeyButtonController::ActivateNotification() {
    hasNotificationActive = true;
    if (notificationImage) notificationImage->SetActive(true);
}

void MonkeyButtonController::ClearNotification() {
    hasNotificationActive = false;
    if (notificationImage) notificationImage->SetActive(false);
}

// Restarting gives a repeated tap the full display time; otherwise the earlier run would hide the
// notice too soon.
void MonkeyButtonController::ShowFullRoomText() {
    StopCoroutine("ShowFullRoom");
    StartCoroutine("ShowFullRoom");
}

engine::Task MonkeyButtonController::ShowFullRoom() {
    engine::Button* b =
        buttonBuyWithCoins ? buttonBuyWithCoins->GetComponent<engine::Button>() : nullptr;
    if (b) b->SetInteractable(false);
    if (fullRoomAnimation) fullRoomAnimation->SetActive(true);
    co_await engine::WaitForSeconds{kFullRoomSeconds};
    // Looked up again rather than reusing b, since the image or its button may have gone during
    // the wait and a raw pointer wouldn't show it.
    if (buttonBuyWithCoins)
        if (auto* again = buttonBuyWithCoins->GetComponent<engine::Button>())
            again->SetInteractable(true);
    if (fullRoomAnimation) fullRoomAnimation->SetActive(false);
}

// The sound plays even when there is no text to shake.
void MonkeyButtonController::Refuse(engine::Text* priceText, engine::Vector2 home) {
    EffectController::Instance().playProhibedStore();
    engine::RectTransform* r = RectOf(priceText);
    if (!r) return;
    // The old shake is dropped where it stands, so the text must go back to its home position
    // before the next one. Without that step, repeated refusals would make it drift away.
    engine::Tween::Kill(*r, false);
    r->SetAnchoredPosition(home);
    engine::Tween::ShakePosition(*r, 0.3f, engine::Vector3{10, 0, 0}, 50, 0, false, false);
}

void MonkeyButtonController::Purchase(bool withDiamonds) {
    const MonkeyItemSO* item = referencedMonkeySO.get();
    if (!item) return;
    const Room* room = RoomsManager::Instance().GetRoomByIndex(item->indexOfRoomToCreate);
    // Space is checked before money, so a full room brings its own notice and nothing is charged.
    // A room that isn't found doesn't block the purchase.
    if (room && room->IsAtMaxCapacity()) {
        ShowFullRoomText();
        return;
    }
    ShopManager& shop = ShopManager::Instance();
    const bool bought = withDiamonds ? shop.BuyMonkeyWithDiamonds(*item) : shop.buyMonkey(*item);
    if (bought) {
        // The monkey is recorded before MonkeyPurchased is posted, so observers that look at the
        // game data find it there.
        GameDataManager::Instance().AddBoughtMonkey(Order());
        ClearNotification();
        Misc::NotificationCenter::Instance().PostNotification(
            this, Save::NotificationKeys::MonkeyPurchased);
    } else if (withDiamonds) {
        Refuse(priceInDiamonsText.get(), diamondTextHome_);
    } else {
        Refuse(priceInCoinsText.get(), coinTextHome_);
    }
    // Runs after a refusal as well as after a purchase; spending changes what the other buttons
    // can offer, so the update goes through the shared controller.
    if (MonkeyStoreButtonsController::Instance)
        MonkeyStoreButtonsController::Instance->UpdatePrices();
}

void MonkeyButtonController::BuyMonkey() {
    Purchase(false);
}

void MonkeyButtonController::BuyMonkeyWithDiamonds() {
    Purchase(true);
}
