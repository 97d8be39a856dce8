#pragma once
#include "economy/can_buy_result.hpp"
#include "engine/core/object.hpp"
#include "foundation/singleton.hpp"

class MonkeyItemSO;
class PowerUpItemSO;
class MonkeyShop;
class ModifiersShop;

// The one way in to buying monkeys and power-ups; forwards the loading messages to both shops.
class ShopManager : public Misc::Singletons::PersistentSingleton<ShopManager> {
    ENGINE_BEHAVIOUR(ShopManager, Misc::Singletons::PersistentSingleton<ShopManager>)
public:
    engine::Ref<MonkeyShop> tiendaMonos;
    engine::Ref<ModifiersShop> modifierShop;

    bool buyMonkey(const MonkeyItemSO& item);
    bool BuyMonkeyWithDiamonds(const MonkeyItemSO& item);
    bool CanBuyMonkey(const MonkeyItemSO& item) const;
    bool CanBuyMonkeyWithDiamonds(const MonkeyItemSO& item) const;
    bool BuyModifier(const PowerUpItemSO& item, bool useCoins);
    CanBuyResult CanBuyModifierWithCoins(const PowerUpItemSO& item) const;
    CanBuyResult CanBuyModifierWithDiamonds(const PowerUpItemSO& item) const;

    void OnStartGalaxyChange();
    void OnFinishLoadingData();
    void OnResumeGame();

    // Own creation step: registers for the loading messages.
    void Awake() override;
};
