#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/data_assets/monkey_item_so.hpp"

class PathData;
class ShopData;
namespace Save {
class MonkeyItem;
}

// Sells monkeys for coins and diamonds; a bought monkey arrives as a closed box in its room.
class MonkeyShop : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyShop, engine::Behaviour)
public:
    std::vector<std::shared_ptr<const MonkeyItemSO>> availableMonkeyItems;

    // The current galaxy's, set when a galaxy finishes loading; null before.
    ::ShopData* ShopData() const;

    void CallFinishLoadingData();
    void CallStartGalaxyChange() {}
    void CallResumeGame() {}

    bool BuyMonkey(const MonkeyItemSO& item);
    bool BuyMonkeyWithDiamonds(const MonkeyItemSO& item);
    bool HasMoneyToBuyMonkey(const MonkeyItemSO& item) const;
    bool HasDiamondsToBuyMonkey(const MonkeyItemSO& item) const;
    // What a coin purchase charges now: the stored price, or the base price when that is 0 or
    // less or the entry is missing.
    engine::Decimal CoinPrice(const MonkeyItemSO& item) const;
    // The stored diamond price, or the base one when the entry is missing.
    int DiamondPrice(const MonkeyItemSO& item) const;
    void CalculateModifierAmount(const Save::MonkeyItem* entry, const MonkeyItemSO& item);
    // Whether the item's monkey can be placed in its room now.
    bool CanPlaceMonkeyBox(const MonkeyItemSO& item) const;
    void CreateMonkeyBoxInRoom(int roomIndex, int monkeyOrder);
    void CallResetPrices();

    void Update() override;

private:
    std::shared_ptr<PathData> path_;
};
