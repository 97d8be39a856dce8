#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/sys/decimal.hpp"

enum class RewardsEnum : int {
    Diamond_1 = 0,
    Diamonds_5 = 1,
    Coins_1K = 2,
    Coins_10K = 3,
    Coins_20K = 4,
    Coins_50K = 5,
    Coins_75K = 6,
    Coins_100K = 7,
    Coins_250K = 8,
    Coins_500K = 9,
    Coins_1Mi = 10,
    Coins_5Mi = 11,
};
inline constexpr int kRewardsEnumCount = 12;

enum class RewardType : int { Diamond = 0, Coins = 1, Monkey = 2 };
inline constexpr int kRewardTypeCount = 3;

struct RewardStruct {
    RewardsEnum rewardId = RewardsEnum::Diamond_1;
    RewardType type = RewardType::Diamond;
    engine::Decimal value;
    bool OnlyAfterSixFlyingMonkeys = false;
};

// A data asset listing rewards a chest or the flying monkey can give. Enumerations are stored
// by their names ("Coins_10K", "Coins") and values as decimal text ("10000").
class RewardsData {
public:
    std::vector<RewardStruct> possibleRewards;

    // Throws std::runtime_error naming the file and the field.
    static RewardsData Parse(const nlohmann::json& j, const std::string& file);
};
