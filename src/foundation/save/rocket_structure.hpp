#pragma once

// A rocket in flight or waiting to leave.
class RocketStructure {
public:
    static constexpr float ARRIVAL_TIME_PLANET_0 = 30.0f;  // flight seconds
    static constexpr float QUEUE_TIME_PLANET_0 = 10.0f;    // seconds between launches

    int planetIndex = 0;
    float timeRemaining = 0;  // seconds
    bool isQueue = false;
    int rocketId = 0;
    bool isFirstRocketPlanet = false;  // not saved
};
