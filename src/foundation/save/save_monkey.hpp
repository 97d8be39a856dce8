#pragma once

namespace Save {

// The monkeys of one order: in a room or a planet a count, in the discovered list a marker.
struct Monkey {
    int monkeyOrder = 0;
    int amount = 0;
    double coinsPerSecond = 0;

    friend bool operator==(const Monkey&, const Monkey&) = default;
};

}  // namespace Save
