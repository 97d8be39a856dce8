/*
 * Holds one mission's template id, time, diamond reward and required monkeys, the last through
 * shared pointers.
 */
#pragma once
#include <memory>
#include <vector>

#include "foundation/save/save_monkey_for_daily_mission.hpp"

// The running mission.
class DailyRewardStructure {
public:
    int id = 0;  // template id
    float timeToComplete = 0;
    int diamondsReward = 0;
    std::vector<std::shared_ptr<Save::MonkeyForDailyMission>> requiredMonkeys;
};
