#pragma once
#include <vector>

#include "foundation/save/save_monkey.hpp"

namespace Save {

class Planet {
public:
    int index = 0;
    bool isUnlocked = false;
    std::vector<Monkey> lockedMonkeysProvided;  // given towards the unlock
    int currentPhase = 0;
    int currentRequiredMonkeysAmount = 0;
    int queueMonkeys = 0;  // waiting for room space
};

}  // namespace Save
