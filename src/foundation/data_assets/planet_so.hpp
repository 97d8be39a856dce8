#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/save/save_monkey.hpp"

// A planet's definition, authored per planet: its name (unique in a galaxy; the popups find a
// room by it), what opening the next planet asks for and the cap of its delivered-monkey counter.
class PlanetSO {
public:
    std::string name;
    int nextPlanetIndex = 0;  // the last planet's is the final room's index + 1
    // Entry 0: the order and amount asked when the next planet is opened from this one.
    std::vector<Save::Monkey> lockMonkeys;
    int maxRequiredMonkeys = 0;

    // Throws std::runtime_error naming the file and the field.
    static PlanetSO Parse(const nlohmann::json& j, const std::string& file);
};
