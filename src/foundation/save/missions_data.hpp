#pragma once
#include <memory>

#include "foundation/save/daily_reward_structure.hpp"

class MissionsData {
public:
    float MissionsRemainingTime = 0;  // seconds
    // None until a mission is set: written as an empty one, and the game's save gives the
    // galaxy an empty one first.
    std::shared_ptr<DailyRewardStructure> CurrentMission;
};
