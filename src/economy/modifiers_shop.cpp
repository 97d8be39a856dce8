/*
 * Sells power-up levels for diamonds against the loaded galaxy's ShopData and hands the bought
 * time to ModifiersControl. CallFinishLoadingData has to run first: until then BuyPowerUp refuses
 * and the diamond check answers MaxLevelReached. BuyPowerUp makes its checks before it starts an
 * effect or takes diamonds, so a refusal costs the player nothing.
 */
#include "economy/modifiers_shop.hpp"

#include "economy/modifier_effect.hpp"
#include "economy/modifiers_control.hpp"
#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/string_extentions.hpp"
#include "world/game_manager.hpp"

::ShopData* ModifiersShop::ShopData() const {
    return path_ ? &path_->ShopData() : nullptr;
}

void ModifiersShop::CallFinishLoadingData() {
    using Utility::StringExtentions::Colors;
    using Utility::StringExtentions::StringExtentions;
    engine::Log::Info(
        StringExtentions::SetColor("Init powerups if are not initialized", Colors::blue));
    // The shared pointer keeps the galaxy's data alive for as long as ShopData() hands out a
    // pointer into it.
    path_ = GameDataManager::Instance().PathData();
    // Comes before CheckActiveModifiers, because the effects look up their stored time in these
    // entries.
    path_->ShopData().InitPowerUpItems(availablePowerUps);
    if (modifiersControl) modifiersControl->CheckActiveModifiers();
}

void ModifiersShop::CallStartGalaxyChange() {
    if (modifiersControl) modifiersControl->OnGalaxyChange();
}

void ModifiersShop::CallResumeGame() {
    if (modifiersControl) modifiersControl->OnResumeGame();
}

std::shared_ptr<const PowerUpItemSO> ModifiersShop::FindPowerUp(std::string_view name) const {
    for (const auto& p : availablePowerUps)
        if (p && p->itemName == name) return p;
    return nullptr;
}

// The requested asset serves only for its id; price, durations and name are taken from the
// matching catalogue item. An unknown id or a galaxy not yet loaded fails without a sound.
bool ModifiersShop::BuyPowerUp(const PowerUpItemSO& requested, bool /*useCoins*/) {
    const PowerUpItemSO* item = nullptr;
    for (const auto& p : availablePowerUps)
        if (p && p->powerUpId == requested.powerUpId) item = p.get();
    ::ShopData* shop = ShopData();
    if (!item || !shop) return false;
    Save::PowerUpItem* entry = shop->GetPowerUpItemById(item->powerUpId);
    if (!entry || item->itemDurations.empty()) {
        // Damaged data: nothing to level or to run.
        engine::Log::Warning("Buy powerup: no entry or no durations for '" + item->itemName + "'");
        EffectController::Instance().playProhibedStore();
        return false;
    }
    // "Happy Monkey" keeps to its first listed duration, so a saved value that differs is set back
    // before it is used below.
    if (item->itemName == ModifiersControl::HappyMonkeyName &&
        entry->currentDuration != item->itemDurations.front())
        entry->currentDuration = item->itemDurations.front();

    // With a single duration there is no level to climb, so such a power-up can be bought again
    // and again; with two or more, buying stops at the last level.
    const bool levelLeft =
        entry->currentLevel < item->LastLevel() || item->itemDurations.size() < 2;
    const int price = entry->currentLevel == 0 ? 0 : item->diamondsPrice;
    GameManager& game = GameManager::Instance();
    if (!levelLeft || game.currentDiamonds() < price) {
        EffectController::Instance().playProhibedStore();
        return false;
    }
    float timeToAdd;
    // More than one second stored counts as still running, and the present level's duration is
    // added to it. Otherwise the effect starts afresh, with the saved duration if canIncreaseTime
    // is set and the first listed one if not.
    if (entry->currentRemainingTime > 1)
        timeToAdd = static_cast<float>(item->DurationAt(entry->currentLevel));
    else
        timeToAdd = static_cast<float>(item->canIncreaseTime ? entry->currentDuration
                                                             : item->itemDurations.front());
    if (modifiersControl) modifiersControl->ActivateEffect(item->powerUpId, timeToAdd);
    game.UpdateDiamonds(-price);
    shop->UpdatePowerUpItemPrice(*item);
    // Comes after the entry's update because it reads the spawn interval from that entry.
    if (modifiersControl) modifiersControl->CheckForSpawnDecrease(item->powerUpId);
    EffectController::Instance().playBuyPowerUp();
    return true;
}

// Power-ups have no coin sale, so the answer doesn't depend on the item or the balance.
CanBuyResult ModifiersShop::CanBuyModifierWithCoins(const PowerUpItemSO&) const {
    return CanBuyResult::InsufficentMoney;
}

CanBuyResult ModifiersShop::CanBuyModifierWithDiamonds(const PowerUpItemSO& item) const {
    const ::ShopData* shop = ShopData();
    const Save::PowerUpItem* entry = shop ? shop->GetPowerUpItemById(item.powerUpId) : nullptr;
    // Missing data is reported like a finished power-up, so no sale is offered for it.
    if (!entry || item.itemDurations.empty() || entry->currentLevel >= item.LastLevel())
        return CanBuyResult::MaxLevelReached;
    // Compares with the full price even at level 0, where buying is free; ModifierButtonController
    // shows its free sprite for either answer.
    return GameManager::Instance().currentDiamonds() >= item.diamondsPrice
               ? CanBuyResult::Ok
               : CanBuyResult::InsufficentMoney;
}
