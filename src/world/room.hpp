#pragma once
#include "engine/core/behaviour.hpp"

// One room of a galaxy. So far only its income is known; the occupants come with the rooms.
class Room : public engine::Behaviour {
public:
    double coinsPerSecond = 0;  // the sum over its saved entries of count times rate

    double CoinsPerSecond() const { return coinsPerSecond; }
};
