#pragma once
#include <string>

// The bar picture of room `slot` of the current galaxy (every galaxy shares one set so far).
inline std::string PlanetSelectorSpriteName(int slot) {
    return "planet_dot_" + std::to_string(slot < 0 ? 0 : slot);
}
