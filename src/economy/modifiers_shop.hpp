#pragma once
#include <memory>
#include <vector>

#include "economy/can_buy_result.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"

class ModifiersControl;
class PathData;
class ShopData;

// Buys power-up levels with diamonds and starts their effects.
class ModifiersShop : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<const PowerUpItemSO>> availablePowerUps;
    engine::Ref<ModifiersControl> modifiersControl;

    // The current galaxy's, set when a galaxy finishes loading; null before.
    ::ShopData* ShopData() const;

    void CallFinishLoadingData();
    void CallStartGalaxyChange();
    void CallResumeGame();

    bool BuyPowerUp(const PowerUpItemSO& item, bool useCoins);
    bool BuyPowerUpWithCoins(const PowerUpItemSO& item) { return BuyPowerUp(item, false); }
    bool BuyPowerUpWithDiamonds(const PowerUpItemSO& item) { return BuyPowerUp(item, false); }
    CanBuyResult CanBuyModifierWithCoins(const PowerUpItemSO& item) const;
    CanBuyResult CanBuyModifierWithDiamonds(const PowerUpItemSO& item) const;
    // The catalogue's power-up of that name, or null.
    std::shared_ptr<const PowerUpItemSO> FindPowerUp(std::string_view name) const;

private:
    std::shared_ptr<PathData> path_;  // the galaxy whose ShopData this is
};
