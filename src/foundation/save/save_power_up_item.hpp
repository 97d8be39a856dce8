#pragma once

namespace Save {

// One power-up's state.
class PowerUpItem {
public:
    int id = 0;
    int currentCoinsLevelPrice = 0;
    int currentDiamondsLevelPrice = 0;
    int currentDuration = 0;  // seconds at the current level
    float currentSpawnRatio = 0;
    float currentRemainingTime = 0;  // seconds left while running
    int currentLevel = 0;
};

}  // namespace Save
