#pragma once
#include <string>

// How many bar pictures a galaxy has: its three planets and the final room.
inline constexpr int kPlanetSelectorSprites = 4;

// The bar picture of room `slot` of the current galaxy (every galaxy shares one set so far); a
// slot without a picture shows the locked planet rather than missing art.
inline std::string PlanetSelectorSpriteName(int slot) {
    if (slot < 0 || slot >= kPlanetSelectorSprites) return "planet_locked";
    return "planet_dot_" + std::to_string(slot);
}
