#pragma once
#include "engine/core/math.hpp"

namespace Save {

// An unopened baby container where it stands in its room.
struct BabyMonkeyContainer {
    engine::Vector3 position;

    friend bool operator==(const BabyMonkeyContainer&, const BabyMonkeyContainer&) = default;
};

}  // namespace Save
