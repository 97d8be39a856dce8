#pragma once
#include <memory>
#include <vector>

#include "foundation/save/monkey_extra_data.hpp"
#include "foundation/save/path_extra_data.hpp"

// The statistics achievements count: game-wide totals and, at entry i, the galaxy of path
// index i.
class AchievementsExtraData {
public:
    int totalDaysPlayed = 0;
    int totalDaysPlayeInARow = 0;
    std::vector<std::shared_ptr<MonkeyExtraData>> monkeyExtraData;
    std::vector<std::shared_ptr<PathExtraData>> pathExtraData;
};
