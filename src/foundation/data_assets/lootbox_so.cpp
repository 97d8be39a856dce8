/*
 * Rolls lootbox prizes and supplies a built-in table of chests. GetReward draws from ranges set by
 * the box type, shapes the amount by the reward type, then logs and returns it; paying it out is
 * left to the caller.
 */
#include "foundation/data_assets/lootbox_so.hpp"

#include <cmath>

#include "engine/core/log.hpp"

const char* LootboxTypeName(LootboxType type) {
    return type == LootboxType::TreasureChest ? "TreasureChest" : "FlyingMonkey";
}

namespace {
const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Diamond:
            return "Diamond";
        case RewardType::Coins:
            return "Coins";
        case RewardType::Monkey:
            return "Monkey";
    }
    return "?";
}
}  // namespace

engine::Decimal LootboxReward::GetReward(int coinsPerSecond,
                                         engine::RandomGenerator& random) const {
    float seconds = 0;
    int diamondsMin = 0, diamondsMax = 0;
    if (lootboxType == LootboxType::FlyingMonkey) {
        // Drawn even when the reward is not coins, so moving it would change the later rolls of a
        // seeded generator.
        seconds = random.Range(3600.f, 10800.f);
        diamondsMin = 3;
        diamondsMax = 5;
    } else if (lootboxType == LootboxType::TreasureChest) {
        seconds = random.Range(1200.f, 10800.f);
        diamondsMin = 1;
        diamondsMax = 5;
    }
    // Stays 0 for a monkey reward, which has no amount.
    float amount = 0;
    if (rewardType == RewardType::Coins)
        amount = seconds * static_cast<float>(coinsPerSecond);
    else if (rewardType == RewardType::Diamond && diamondsMax > 0)
        amount = static_cast<float>(random.Range(diamondsMin, diamondsMax));
    // Rounds down to whole units: 4000.5 seconds at 3 coins per second is 12001.5 and pays 12001.
    const engine::Decimal reward(static_cast<double>(std::floor(amount)));
    engine::Log::Info(std::string("Lootbox type: ") + LootboxTypeName(lootboxType));
    engine::Log::Info(std::string("Reward type: ") + RewardTypeName(rewardType));
    engine::Log::Info("Reward amount: " + reward.ToInvariantString());
    return reward;
}

LootboxSO LootboxSO::Default() {
    LootboxSO so;
    // Waits in seconds (900, 1800, 3600), matched by index with the pictures below, so both arrays
    // and the loop bound must change together.
    const int waits[] = {15 * 60, 30 * 60, 60 * 60};
    const char* sprites[] = {"hud/chest_1", "hud/chest_2", "hud/chest_3"};
    for (int i = 0; i < 3; ++i) {
        LootboxReward r;
        r.timeToReclaim = waits[i];
        r.chestSprite = sprites[i];
        r.lootboxType = LootboxType::TreasureChest;
        so.lootboxRewards.push_back(r);
    }
    return so;
}
