/*
 * Owns the galaxy's unlocked planets through a shared pointer and creates them on first access.
 */
#pragma once
#include <memory>

#include "foundation/save/save_unlocked_planets.hpp"

namespace SaveFormat {
// Declared here only so the friend line below can name it.
template <class T>
struct Layout;
}  // namespace SaveFormat

class PlanetsData {
public:
    Save::UnlockedPlanets& UnlockedPlanets() {
        // After a null is set, the next access creates a fresh record.
        if (!unlockedPlanets_) unlockedPlanets_ = std::make_shared<Save::UnlockedPlanets>();
        return *unlockedPlanets_;
    }
    void SetUnlockedPlanets(std::shared_ptr<Save::UnlockedPlanets> v) {
        unlockedPlanets_ = std::move(v);
    }

private:
    template <class>
    friend struct SaveFormat::Layout;  // writes a part not created yet as its default

    std::shared_ptr<Save::UnlockedPlanets> unlockedPlanets_;
};
