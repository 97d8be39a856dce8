#pragma once
#include <string>

#include "foundation/save/save_collectible_keys.hpp"

namespace Save {

// One collectible found in one galaxy: an entry of the flattened collectibles table.
struct CollectibleGalaxy {
    CollectibleGalaxy() = default;
    CollectibleGalaxy(std::string galaxy, CollectibleKeys collectible)
        : collectibleKey(collectible), galaxyId(std::move(galaxy)) {}

    CollectibleKeys collectibleKey = CollectibleKeys::ArcadeDog;
    std::string galaxyId;  // a galaxy key

    friend bool operator==(const CollectibleGalaxy&, const CollectibleGalaxy&) = default;
};

}  // namespace Save
