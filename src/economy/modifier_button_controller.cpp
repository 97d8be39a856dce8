/*
 * Draws one power-up's buy button from two sources, the referenced asset and the loaded galaxy's
 * saved entry, and sends purchases to ShopManager. CheckPrices picks sprite, colour and
 * interactability from the shop's answer, then calls UpdatePriceText for the wording unless the
 * level is at its maximum or data is missing. Both buy handlers redraw through these two methods
 * and then post OnUpgrade, whether or not the purchase went through. Enabling the button and a
 * language change redraw it as well.
 */
#include "economy/modifier_button_controller.hpp"

#include "economy/shop_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/ui_numbers.hpp"

ENGINE_METHODS(ModifierButtonController, ENGINE_M(OnStartGalaxyChange),
               ENGINE_M(BuyPowerUpWithDiamonds), ENGINE_M(BuyPowerUpWithCoins),
               ENGINE_M(CallUpdatePriceText))

using Localization::GameRowId;
using Localization::LocalizeText;

namespace {
// Null means there is nothing to sell yet: no asset set, no data manager, no galaxy loaded. The
// tests run in this order because Instance() and PathData() are used only once the earlier checks
// have passed.
const Save::PowerUpItem* EntryOf(const PowerUpItemSO* item) {
    if (!item || !GameDataManager::HasInstance() || !GameDataManager::Instance().LoadedPathData)
        return nullptr;
    return GameDataManager::Instance().PathData()->ShopData().GetPowerUpItemById(item->powerUpId);
}
}  // namespace

// Integer division drops the remainder, so just the largest unit shows: 5400 s gives 1 with the
// hour unit, 90 s gives 1 with the minute unit, and 45 s stays 45 with the second unit.
std::string ModifierButtonController::FormatDuration(int seconds) {
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + LocalizeText::GetTextOnRow(GameRowId::HOUR_SHORT);
    if (seconds >= 60)
        return std::to_string(seconds / 60) + LocalizeText::GetTextOnRow(GameRowId::MINUTE_SHORT);
    return std::to_string(seconds) + LocalizeText::GetTextOnRow(GameRowId::SECOND_SHORT);
}

void ModifierButtonController::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnStartGalaxyChange);
}

void ModifierButtonController::Start() {
    UpdatePriceText();
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { CallUpdatePriceText(); });
}

void ModifierButtonController::OnEnable() {
    CheckPrices();
}

// The subscribed lambda captures this, so the connection is given up together with the button.
void ModifierButtonController::OnDestroy() {
    languageChanged_ = {};
}

void ModifierButtonController::UpdatePriceText() {
    const PowerUpItemSO* item = referencedPowerUpSO.get();
    const Save::PowerUpItem* entry = EntryOf(item);
    if (!item || !entry) {
        // A missing power-up or entry: the button stays disabled with no price.
        if (priceInDiamonsText) priceInDiamonsText->SetText("");
        if (durationText) durationText->SetText("");
        return;
    }
    if (priceInDiamonsText) {
        // Level 0 is the free first purchase: the free label stands in for the price, in white,
        // and the diamond icon is hidden. Above level 0 the text colour is left alone, so the
        // colour CheckPrices has just set survives this call.
        if (entry->currentLevel != 0) {
            priceInDiamonsText->SetText("  " + UI_Numbers::ToNumberUI(item->diamondsPrice));
            if (diamondImage) diamondImage->SetActive(true);
        } else {
            priceInDiamonsText->SetText(LocalizeText::GetTextOnRow(GameRowId::FREE_BUTTON));
            priceInDiamonsText->SetColor({1, 1, 1, 1});
            if (diamondImage) diamondImage->SetActive(false);
        }
    }
    if (!durationText) return;
    const bool hasNext = entry->currentLevel < item->LastLevel();
    // Read even at the last level, but shown only when hasNext is true.
    const int next = item->DurationAt(entry->currentLevel + 1);
    std::string text;
    // A SpawnRatio button shows intervals in plain seconds, both taken from the asset: 12 now and
    // 10 next read as 12 >> 10, each with the second unit. A Duration button takes the present
    // value from the saved entry and converts units, so 1800 and 3600 read as 30 minutes >> 1
    // hour.
    if (powerUpType == PowerUpType::SpawnRatio) {
        const std::string s = LocalizeText::GetTextOnRow(GameRowId::SECOND_SHORT);
        text = std::to_string(item->DurationAt(entry->currentLevel)) + s;
        if (hasNext) text += " >> " + std::to_string(next) + s;
    } else {
        text = FormatDuration(entry->currentDuration);
        if (hasNext) text += " >> " + FormatDuration(next);
    }
    durationText->SetText(text);
}

// An empty sprite name keeps the current picture, which suits a call that just hides the image.
// The Button component is optional and is looked up through the image.
void ModifierButtonController::SetBuyImage(const std::string& sprite, bool enabled,
                                           bool interactable) {
    engine::Image* image = buttonBuyWithDiamonds.get();
    if (!image) return;
    if (!sprite.empty()) image->SetSprite(engine::SpriteLibrary::Load(sprite));
    image->SetEnabled(enabled);
    if (auto* button = image->GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

void ModifierButtonController::CheckPrices() {
    const PowerUpItemSO* item = referencedPowerUpSO.get();
    const Save::PowerUpItem* entry = EntryOf(item);
    if (!item || !entry) {
        SetBuyImage(disableDiamondSprite, true, false);
        if (priceInDiamonsText) priceInDiamonsText->SetText("");
        return;
    }
    engine::Text* price = priceInDiamonsText.get();
    // The answer decides the look of the button; the level then separates the free first purchase
    // from paid ones.
    switch (ShopManager::Instance().CanBuyModifierWithDiamonds(*item)) {
        case CanBuyResult::MaxLevelReached:
            engine::Log::Info("MaxLevel");
            if (price) price->SetEnabled(false);
            if (diamondImage) diamondImage->SetActive(false);
            SetBuyImage({}, false, false);
            return;
        case CanBuyResult::InsufficentMoney:
            engine::Log::Info("No Money");
            // At level 0 the free sprite is shown even for InsufficentMoney, because
            // ModifiersShop::BuyPowerUp charges 0 for the first level whatever the asset's price
            // is.
            if (entry->currentLevel > 0) {
                if (price) price->SetColor(disabledColorText);
                // The button stays interactable although the price can't be paid, so a tap still
                // reaches BuyPowerUpWithDiamonds and gets its shake as an answer.
                SetBuyImage(disableDiamondSprite, true, true);
            } else {
                SetBuyImage(freeUpgradeSprite, true, true);
                if (price) price->SetColor({1, 1, 1, 1});
            }
            UpdatePriceText();
            return;
        case CanBuyResult::Ok:
            engine::Log::Info("ok");
            if (entry->currentLevel > 0) {
                engine::Log::Info("showbutton");
                if (price) price->SetColor(enabledColorText);
                SetBuyImage(enableDiamondSprite, true, true);
                if (diamondImage) diamondImage->SetActive(true);
            } else {
                SetBuyImage(freeUpgradeSprite, true, true);
                if (price) price->SetColor({1, 1, 1, 1});
            }
            if (price) price->SetEnabled(true);
            UpdatePriceText();
            return;
    }
}

void ModifierButtonController::BuyPowerUpWithDiamonds() {
    const PowerUpItemSO* item = referencedPowerUpSO.get();
    // A missing asset counts as a refused purchase and leads to the same shake.
    const bool bought = item && ShopManager::Instance().BuyModifier(*item, false);
    if (!bought && priceInDiamonsText) {
        engine::Transform& t = priceInDiamonsText->transform();
        // Ends a shake still running on this transform before the next one starts, so quick
        // repeated taps don't pile up movements.
        engine::Tween::Kill(t, true);
        engine::Tween::ShakePosition(t, 0.4f, engine::Vector3{10, 0, 0}, 50, 0, false, false);
    }
    // The order matters at the last level: UpdatePriceText turns the diamond icon on for a level
    // above 0, and CheckPrices then hides it again together with the buy image.
    UpdatePriceText();
    CheckPrices();
    Misc::NotificationCenter::Instance().PostNotification(this, Save::NotificationKeys::OnUpgrade);
}

// The result of the purchase is not looked at here, so a refusal brings no shake, just the redraw
// and the notification.
void ModifierButtonController::BuyPowerUpWithCoins() {
    if (const PowerUpItemSO* item = referencedPowerUpSO.get())
        ShopManager::Instance().BuyModifier(*item, true);
    UpdatePriceText();
    CheckPrices();
    Misc::NotificationCenter::Instance().PostNotification(this, Save::NotificationKeys::OnUpgrade);
}
