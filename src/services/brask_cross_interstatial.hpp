#pragma once
#include "engine/core/behaviour.hpp"

namespace Tarnwick::CrossPromotion {

// The splash scene's cross-promotion interstitial. It lets the splash leave as soon as it starts,
// so it never delays the start of the game.
class BraskCrossInterstatial : public engine::Behaviour {
public:
    bool canLeave = false;
    void Start() override;

private:
    engine::Task StartRoutine();
};

}  // namespace Tarnwick::CrossPromotion
