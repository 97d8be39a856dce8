/*
 * Keeps the running prices of store items and the level state of power-ups, in two lists searched
 * by id. The Init methods add entries only for ids that have none, so progress already in the
 * lists is kept. InitMonkeyItems then applies the weekly price reset if it is due, with the reset
 * times held in the DailyRewardExtraData passed in. The Update methods change one entry, and two
 * of them create it when it is missing.
 */
#include "foundation/save/shop_data.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/sys/culture.hpp"
#include "foundation/data_assets/monkey_item_so.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"
#include "foundation/string_extentions.hpp"

namespace {
using Utility::StringExtentions::Colors;
using Utility::StringExtentions::StringExtentions;

// Takes the first item with the id and skips null ones. The pointer is borrowed from the list, so
// it must not outlive the item.
const MonkeyItemSO* FindItem(const ShopData::MonkeyItemList& items, int id) {
    for (const auto& item : items)
        if (item && item->itemID == id) return item.get();
    return nullptr;
}

std::shared_ptr<Save::PowerUpItem> NewPowerUpEntry(const PowerUpItemSO& p, bool startRunning) {
    auto entry = std::make_shared<Save::PowerUpItem>();
    entry->id = p.powerUpId;
    const int first = p.DurationAt(0);
    entry->currentDuration = first;
    entry->currentSpawnRatio = static_cast<float>(first);
    // Only an entry made by InitPowerUpItems can start with time on the clock, and only if the
    // power-up is active by default; one made by UpdatePowerUpItemPrice starts stopped.
    entry->currentRemainingTime =
        startRunning && p.isActiveByDefault ? static_cast<float>(first) : 0;
    return entry;
}
}  // namespace

void ShopData::InitMonkeyItems(const MonkeyItemList& items, DailyRewardExtraData& resets,
                               engine::DateTime now) {
    for (const auto& item : items) {
        // Skipping known ids keeps their current prices, and also drops a second item with the
        // same id.
        if (!item || GetMonkeyItemById(item->itemID)) continue;
        auto entry = std::make_shared<Save::MonkeyItem>();
        entry->id = item->itemID;
        entry->currentPrice = engine::Decimal(item->basePrice);
        entry->currentDiamondPrice = item->diamondPrice;
        entry->currentXGrowth = engine::Decimal(item->baseXPrice);
        MonkeyItems.push_back(std::move(entry));
    }
    if (!CheckStoreReset(resets, now)) return;
    ResetItemsPrice(items);
    ResetItemsDiamondPrice(items);
    // Both times move together with the prices. If the next reset stayed in the past, every later
    // call would reset the prices again.
    resets.lastResetTimeMonkeyStore = now;
    resets.nextResetTimeMonkeyStore = NextStoreReset(now);
}

bool ShopData::CheckStoreReset(const DailyRewardExtraData& resets, engine::DateTime now) {
    engine::Log::Info(StringExtentions::SetColor(
        "Next Reset Monkey Store: " +
            engine::Culture::Current().FormatLongDate(resets.nextResetTimeMonkeyStore),
        Colors::fuchsia));
    // The boundary counts as due: a call at exactly the stored time resets.
    return now >= resets.nextResetTimeMonkeyStore;
}

engine::DateTime ShopData::NextStoreReset(engine::DateTime now) {
    engine::DateTime day = now.Date();
    // The day is advanced before it is tested, so the result is always after today. From a
    // Wednesday it takes four steps to Sunday; from a Sunday it takes seven, to the following one.
    do {
        day = day.AddDays(1);
    } while (day.DayOfWeek() != engine::DayOfWeek::Sunday);
    return day;
}

// Puts coin prices back to the base price and leaves currentXGrowth as it is. An entry whose id is
// not among the items is logged and keeps its price.
void ShopData::ResetItemsPrice(const MonkeyItemList& items) {
    for (const auto& entry : MonkeyItems) {
        if (const MonkeyItemSO* item = FindItem(items, entry->id))
            entry->currentPrice = engine::Decimal(item->basePrice);
        else
            engine::Log::Error("Store reset: no store item with id " + std::to_string(entry->id));
    }
}

void ShopData::ResetItemsDiamondPrice(const MonkeyItemList& items) {
    for (const auto& entry : MonkeyItems) {
        if (const MonkeyItemSO* item = FindItem(items, entry->id))
            entry->currentDiamondPrice = item->diamondPrice;
        else
            engine::Log::Error("Store reset: no store item with id " + std::to_string(entry->id));
    }
}

void ShopData::UpdateMonkeyItemPrice(int id, const engine::Decimal& newPrice,
                                     const engine::Decimal& newGrowth) {
    Save::MonkeyItem* entry = GetMonkeyItemById(id);
    if (!entry) {
        auto fresh = std::make_shared<Save::MonkeyItem>();
        fresh->id = id;
        // The raw pointer is taken before the move empties fresh. It stays valid because the list
        // holds shared pointers, and growing it does not move the entry itself. The new entry's
        // diamond price stays 0, since only the coin values are passed in.
        entry = fresh.get();
        MonkeyItems.push_back(std::move(fresh));
    }
    entry->currentPrice = newPrice;
    entry->currentXGrowth = newGrowth;
}

void ShopData::UpdateMonkeyDiamondPrice(int id, const MonkeyItemList& items) {
    Save::MonkeyItem* entry = GetMonkeyItemById(id);
    if (!entry) return;
    const MonkeyItemSO* item = FindItem(items, id);
    // Goes up by one per call and stops at the item's maximum: with a maximum of 10, 9 becomes 10
    // and then stays. An unknown entry or item changes nothing.
    if (item && entry->currentDiamondPrice < item->maxDiamondPrice) ++entry->currentDiamondPrice;
}

// Returns null when no entry has the id. The pointer is not owning, but changes made through it
// reach the stored entry.
Save::MonkeyItem* ShopData::GetMonkeyItemById(int id) const {
    for (const auto& entry : MonkeyItems)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}

void ShopData::InitPowerUpItems(const PowerUpList& powerUps) {
    engine::Log::Info("INIT POWERUP items available: " + std::to_string(powerUps.size()));
    for (const auto& p : powerUps) {
        // A known power-up is left alone, so its level and remaining time survive a repeated call.
        if (!p || GetPowerUpItemById(p->powerUpId)) continue;
        if (p->itemDurations.empty())
            engine::Log::Warning("Power-up '" + p->itemName + "' has no durations");
        PowerUpItems.push_back(NewPowerUpEntry(*p, true));
    }
}

// Moves the power-up up one level and takes that level's duration; the price fields and the
// remaining time are not touched.
void ShopData::UpdatePowerUpItemPrice(const PowerUpItemSO& powerUp) {
    Save::PowerUpItem* entry = GetPowerUpItemById(powerUp.powerUpId);
    if (!entry) {
        auto fresh = NewPowerUpEntry(powerUp, false);
        entry = fresh.get();
        PowerUpItems.push_back(std::move(fresh));
    }
    // Comes after the creation above, so a power-up without durations still gets an entry, which
    // stays at its level.
    if (powerUp.itemDurations.empty()) {
        engine::Log::Warning("Power-up '" + powerUp.itemName + "' has no durations: no level step");
        return;
    }
    // Capped at the last level, so a further call there changes nothing. An entry created just
    // above starts at level 0 and leaves here at level 1, if there is one.
    entry->currentLevel = std::min(entry->currentLevel + 1, powerUp.LastLevel());
    entry->currentDuration = powerUp.DurationAt(entry->currentLevel);
    const float ratio = static_cast<float>(entry->currentDuration);
    // The ratio follows the duration but never drops below kMinSpawnRatio.
    entry->currentSpawnRatio = ratio < kMinSpawnRatio ? kMinSpawnRatio : ratio;
}

Save::PowerUpItem* ShopData::GetPowerUpItemById(int id) const {
    for (const auto& entry : PowerUpItems)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}
