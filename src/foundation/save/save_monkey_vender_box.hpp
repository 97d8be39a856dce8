#pragma once
#include "engine/core/math.hpp"

namespace Save {

// A bought box not yet opened: the monkey it will release and where it stands.
struct MonkeyVenderBox {
    int monkeyOrder = 0;
    engine::Vector3 position;

    friend bool operator==(const MonkeyVenderBox&, const MonkeyVenderBox&) = default;
};

}  // namespace Save
