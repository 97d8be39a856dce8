/*
 * Holds two independent flags, both false by default.
 */
#pragma once

// The daily check-in's flags.
class DailyRewardData {
public:
    DailyRewardData() = default;
    // Both parameters are bool, so swapped arguments would compile unnoticed.
    DailyRewardData(bool canClaimReward, bool canShowDailyRewardNotification)
        : CanClaimReward(canClaimReward),
          CanShowDailyRewardNotification(canShowDailyRewardNotification) {}

    bool CanClaimReward = false;
    bool CanShowDailyRewardNotification = false;
};
