#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/save/save_monkey_for_daily_mission.hpp"

// A data asset: one mission template. A requirement's `monkeyOrder` counts from 1 within a
// galaxy (1 is the galaxy's lowest order).
class DailyRewardSO {
public:
    int id = 0;
    float timeToComplete = 0;  // seconds
    int diamondsReward = 0;    // the final prize
    std::vector<Save::MonkeyForDailyMission> requiredMonkeys;

    // Throws std::runtime_error naming the file and the field.
    static DailyRewardSO Parse(const nlohmann::json& j, const std::string& file);
};

// A data asset naming the mission templates: the fixed first mission and the pool drawn from.
class DailyMissionPoolSO {
public:
    std::string firstDailyMission;
    std::vector<std::string> availableRewards;

    // Throws std::runtime_error naming the file and the field.
    static DailyMissionPoolSO Parse(const nlohmann::json& j, const std::string& file);
};
