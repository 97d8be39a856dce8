#pragma once
#include <string>

#include "foundation/save/ordered_dictionary.hpp"

// Achievement progress: an achievement's key text to its progress index.
class AchievementData {
public:
    OrderedDictionary<std::string, int> indexes;
};
