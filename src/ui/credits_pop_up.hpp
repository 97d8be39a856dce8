#pragma once
#include "engine/core/game_object.hpp"
#include "ui/generic_pop_up.hpp"

// The credits: who made the game, in a popup of its own.
class CreditsPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(CreditsPopUp, GenericPopUp)
public:
    engine::Ref<engine::GameObject> creditsObject;

    void ShowCreditsPopUp();
    void CloseCreditsPopUp();

    void Start() override;
};
