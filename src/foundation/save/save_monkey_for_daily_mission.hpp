#pragma once

namespace Save {

// One requirement of the running mission.
class MonkeyForDailyMission {
public:
    MonkeyForDailyMission() = default;
    MonkeyForDailyMission(int id, int monkeyOrder, int amount, int diamondReward, bool isComplete,
                          int currentMonkeys, bool hasClaimedReward)
        : id(id),
          monkeyOrder(monkeyOrder),
          amount(amount),
          diamondReward(diamondReward),
          isComplete(isComplete),
          currentMonkeys(currentMonkeys),
          hasClaimedReward(hasClaimedReward) {}

    // Whether enough monkeys were delivered; setting it sets the stored flag only.
    bool IsComplete() const { return currentMonkeys >= amount; }
    void SetIsComplete(bool v) { isComplete = v; }

    int id = 0;
    int monkeyOrder = 0;
    int amount = 0;  // monkeys asked
    int diamondReward = 0;
    bool isComplete = false;
    int currentMonkeys = 0;  // delivered so far
    bool hasClaimedReward = false;
};

}  // namespace Save
