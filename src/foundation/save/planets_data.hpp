#pragma once
#include <memory>

#include "foundation/save/save_unlocked_planets.hpp"

class PlanetsData {
public:
    Save::UnlockedPlanets& UnlockedPlanets() {
        if (!unlockedPlanets_) unlockedPlanets_ = std::make_shared<Save::UnlockedPlanets>();
        return *unlockedPlanets_;
    }
    void SetUnlockedPlanets(std::shared_ptr<Save::UnlockedPlanets> v) {
        unlockedPlanets_ = std::move(v);
    }

private:
    std::shared_ptr<Save::UnlockedPlanets> unlockedPlanets_;
};
