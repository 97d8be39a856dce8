#pragma once
#include <memory>
#include <vector>

#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/save/save_monkey_item.hpp"
#include "foundation/save/save_power_up_item.hpp"

class MonkeyItemSO;
class PowerUpItemSO;
class DailyRewardExtraData;

// A galaxy's running store prices and power-up levels, and the steps that change them.
class ShopData {
public:
    using MonkeyItemList = std::vector<std::shared_ptr<const MonkeyItemSO>>;
    using PowerUpList = std::vector<std::shared_ptr<const PowerUpItemSO>>;

    std::vector<std::shared_ptr<Save::MonkeyItem>> MonkeyItems;    // one per store entry
    std::vector<std::shared_ptr<Save::PowerUpItem>> PowerUpItems;  // one per power-up

    // Adds the missing store entries at their base prices, then resets every price when the
    // week's reset moment (game-wide, in `resets`) has come, and sets the next one.
    void InitMonkeyItems(const MonkeyItemList& items, DailyRewardExtraData& resets,
                         engine::DateTime now);
    static bool CheckStoreReset(const DailyRewardExtraData& resets, engine::DateTime now);
    // The first Sunday 00:00 after the day of `now` (a week on, from a Sunday).
    static engine::DateTime NextStoreReset(engine::DateTime now);
    void ResetItemsPrice(const MonkeyItemList& items);
    void ResetItemsDiamondPrice(const MonkeyItemList& items);
    void UpdateMonkeyItemPrice(int id, const engine::Decimal& newPrice,
                               const engine::Decimal& newGrowth);
    // +1 up to the cap of the entry's item in `items`.
    void UpdateMonkeyDiamondPrice(int id, const MonkeyItemList& items);
    Save::MonkeyItem* GetMonkeyItemById(int id) const;

    void InitPowerUpItems(const PowerUpList& powerUps);
    // One level up (at most the last), with that level's duration and spawn interval.
    void UpdatePowerUpItemPrice(const PowerUpItemSO& powerUp);
    Save::PowerUpItem* GetPowerUpItemById(int id) const;

    // The slowest spawn interval a level step leaves: a faster one would flood the room.
    static constexpr float kMinSpawnRatio = 3.0f;
};
