#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

// A hidden button that grants a one-time gift of diamonds after enough taps. The claim lives in
// the second save file, so deleting the main file does not make the gift claimable again.
class TesterGiftController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TesterGiftController, engine::Behaviour)
public:
    int diamondsToAdd = 1000;
    int tapsToGetReward = 20;
    int timesTapped = 0;  // in memory only
    engine::Ref<engine::Button> button;

    void TapToGetReward();
    void OnEnable() override;
};
