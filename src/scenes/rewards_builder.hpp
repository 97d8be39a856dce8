#pragma once

class AchievementManager;
class DailyRewardGemManager;
class DailyRewardManager;

namespace game::scenes {

struct RewardManagers {
    DailyRewardManager* missions = nullptr;
    DailyRewardGemManager* checkIn = nullptr;
    AchievementManager* achievements = nullptr;
};

// The reward managers: missions, check-in and achievements. Created after the rooms and the
// monkey manager, so that at a galaxy load the missions hear created monkeys only once the
// rooms have re-created the saved ones.
RewardManagers BuildRewardManagers();

// The mission, check-in and achievement windows with their head-up buttons and badges, and the
// hidden tester gift.
void BuildRewardScreens(const RewardManagers& managers);

// The pooled rows and cards (also used by tests).
void RegisterRewardPrefabs();

}  // namespace game::scenes
