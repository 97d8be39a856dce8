#pragma once
#include <vector>

#include "foundation/save/save_baby_monkey_container.hpp"
#include "foundation/save/save_monkey.hpp"
#include "foundation/save/save_monkey_vender_box.hpp"

namespace Save {

// One room of the galaxy: what lives in it and whether it is open.
class Room {
public:
    int index = 0;
    bool isUnlocked = false;
    bool unlockedMaxMonkeyOrder = false;
    std::vector<Monkey> monkeyReferences;               // count per order in the room
    std::vector<BabyMonkeyContainer> monkeyContainers;  // unopened baby containers
    std::vector<MonkeyVenderBox> monkeyBoxes;           // bought boxes not yet opened
};

}  // namespace Save
