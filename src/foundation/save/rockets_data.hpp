#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/save/rocket_structure.hpp"

class RocketsData {
public:
    int SentRockets = 0;                                            // rockets sent in the galaxy
    std::vector<std::shared_ptr<RocketStructure>> LaunchedRockets;  // in flight
    std::vector<std::shared_ptr<RocketStructure>> QueuedRockets;    // waiting to leave

    // Whether a rocket of the planet waits or flies.
    bool IsSendingRocketFromPlanet(int index) const {
        const auto of = [index](const std::shared_ptr<RocketStructure>& r) {
            return r && r->planetIndex == index;
        };
        return std::any_of(LaunchedRockets.begin(), LaunchedRockets.end(), of) ||
               std::any_of(QueuedRockets.begin(), QueuedRockets.end(), of);
    }
};
