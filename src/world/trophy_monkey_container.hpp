#pragma once
#include <string>

#include "engine/core/behaviour.hpp"

// The golden container a rocket leaves in the final room; opening it comes with the roulette.
class TrophyMonkeyContainer : public engine::Behaviour {
public:
    const std::string& OriginalGalaxy() const { return originalGalaxy_; }
    void SetOriginalGalaxy(std::string galaxy) { originalGalaxy_ = std::move(galaxy); }

private:
    std::string originalGalaxy_;
};
