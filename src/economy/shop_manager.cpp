/*
 * Passes shop requests and game-wide notifications on to two shops, tiendaMonos for monkeys and
 * modifierShop for power-ups. Purchases and price checks are decided in those shops and their
 * answers returned unchanged. Either shop may be absent: notifications then skip it, and requests
 * get a refusal instead of a crash.
 */
#include "economy/shop_manager.hpp"

#include "economy/modifiers_shop.hpp"
#include "economy/monkey_shop.hpp"
#include "engine/core/log.hpp"
#include "foundation/notification_center.hpp"

// The observers in Awake are registered under keys with the same names as these methods, so both
// lists have to change together.
ENGINE_METHODS(ShopManager, ENGINE_M(OnStartGalaxyChange), ENGINE_M(OnFinishLoadingData),
               ENGINE_M(OnResumeGame))

void ShopManager::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
}

void ShopManager::OnStartGalaxyChange() {
    if (tiendaMonos) tiendaMonos->CallStartGalaxyChange();
    if (modifierShop) modifierShop->CallStartGalaxyChange();
}

void ShopManager::OnFinishLoadingData() {
    if (tiendaMonos) tiendaMonos->CallFinishLoadingData();
    if (modifierShop) modifierShop->CallFinishLoadingData();
}

void ShopManager::OnResumeGame() {
    if (tiendaMonos) tiendaMonos->CallResumeGame();
    if (modifierShop) modifierShop->CallResumeGame();
}

bool ShopManager::buyMonkey(const MonkeyItemSO& item) {
    // A missing shop reads as a failed purchase, because the && stops before the call.
    return tiendaMonos && tiendaMonos->BuyMonkey(item);
}
bool ShopManager::BuyMonkeyWithDiamonds(const MonkeyItemSO& item) {
    return tiendaMonos && tiendaMonos->BuyMonkeyWithDiamonds(item);
}
bool ShopManager::CanBuyMonkey(const MonkeyItemSO& item) const {
    return tiendaMonos && tiendaMonos->HasMoneyToBuyMonkey(item);
}
bool ShopManager::CanBuyMonkeyWithDiamonds(const MonkeyItemSO& item) const {
    return tiendaMonos && tiendaMonos->HasDiamondsToBuyMonkey(item);
}

bool ShopManager::BuyModifier(const PowerUpItemSO& item, bool useCoins) {
    // Written before the shop is consulted, so this line records a request and not a completed
    // purchase.
    engine::Log::Info("Buy powerup: " + item.itemName +
                      ", use coins: " + (useCoins ? "True" : "False") +
                      "Time: " + std::to_string(item.DurationAt(0)));
    return modifierShop && modifierShop->BuyPowerUp(item, useCoins);
}
CanBuyResult ShopManager::CanBuyModifierWithCoins(const PowerUpItemSO& item) const {
    return modifierShop ? modifierShop->CanBuyModifierWithCoins(item)
                        : CanBuyResult::InsufficentMoney;
}
CanBuyResult ShopManager::CanBuyModifierWithDiamonds(const PowerUpItemSO& item) const {
    // A missing shop is reported as MaxLevelReached here but as InsufficentMoney in the coin
    // check, so callers cannot tell it from a real refusal.
    return modifierShop ? modifierShop->CanBuyModifierWithDiamonds(item)
                        : CanBuyResult::MaxLevelReached;
}
