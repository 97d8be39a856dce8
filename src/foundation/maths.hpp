#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace Misc::Operations {

struct Maths {
    // A weighted pick: each entry is (value, weight in percent); the weights must total 100.
    // Throws std::runtime_error("Total probability is not 100%") when they do not.
    static float Choose(const std::vector<engine::Vector2>& entries);
    // The same with the percentage draw given (0 to 100), for callers that draw it themselves.
    static float ChooseWith(const std::vector<engine::Vector2>& entries, float r);
    // `from` moved towards `to` by `amount`, never past it.
    static float Approach(float from, float to, float amount);
};

}  // namespace Misc::Operations
