#pragma once
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/sys/decimal.hpp"

enum class LootboxType { FlyingMonkey = 0, TreasureChest = 1 };
enum class RewardType { Diamond = 0, Coins = 1, Monkey = 2 };

const char* LootboxTypeName(LootboxType type);

// One chest of the cycle, or the working record of a reward being drawn.
class LootboxReward {
public:
    int timeToReclaim = 0;  // seconds after the previous chest's claim
    std::vector<int> possibleRewards;
    std::string chestSprite;
    LootboxType lootboxType = LootboxType::FlyingMonkey;
    RewardType rewardType = RewardType::Diamond;

    // Coins: seconds drawn (3600..10800 for a flying monkey, 1200..10800 for a chest) times the
    // coins per second; diamonds: 3..4 for a flying monkey, 1..4 for a chest. Through single
    // precision, rounded down.
    engine::Decimal GetReward(int coinsPerSecond, engine::RandomGenerator& random) const;
};

// The three chests of a galaxy's cycle.
class LootboxSO {
public:
    std::vector<LootboxReward> lootboxRewards;

    // The game's cycle: a quarter of an hour, half an hour, an hour.
    static LootboxSO Default();
};
