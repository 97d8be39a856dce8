#pragma once
#include <memory>
#include <vector>

#include "foundation/save/rocket_structure.hpp"

class RocketsData {
public:
    int SentRockets = 0;                                            // rockets sent in the galaxy
    std::vector<std::shared_ptr<RocketStructure>> LaunchedRockets;  // in flight
    std::vector<std::shared_ptr<RocketStructure>> QueuedRockets;    // waiting to leave
};
