/*
 * Lists planets by shared pointer, so a copied list refers to the same Planet objects.
 */
#pragma once
#include <memory>
#include <vector>

#include "foundation/save/save_planet.hpp"

namespace Save {

class UnlockedPlanets {
public:
    std::vector<std::shared_ptr<Planet>> planetReferences;
};

}  // namespace Save
