#pragma once
#include <vector>

#include "foundation/save/save_monkey.hpp"

namespace Save {

// The galaxy's discovered orders, one entry each.
class UnlockedMonkeys {
public:
    std::vector<Monkey> monkeyReferences;
};

}  // namespace Save
