#pragma once
#include "engine/sys/date_time.hpp"

// The check-in's streak and the store's weekly reset.
class DailyRewardExtraData {
public:
    engine::DateTime LastCheckInTime;
    int CurrentDayOfReward = 0;
    engine::DateTime lastResetTimeMonkeyStore;  // when the store prices were last reset
    engine::DateTime nextResetTimeMonkeyStore;  // when they reset next
};
