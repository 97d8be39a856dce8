/*
 * Declares the button that links a list entry to its store page.
 */
#pragma once
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/ui/button.hpp"
#include "services/brask_game.hpp"

// A list entry's install button: opens its game's store page.
class BraskCrossInstallButton : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BraskCrossInstallButton, engine::Behaviour)
public:
    engine::Ref<engine::Button> _button;
    std::optional<Tarnwick::CrossPromotion::BraskGame> _game;

    void Awake() override;
    void SetGame(const Tarnwick::CrossPromotion::BraskGame& game);
    // Does nothing until both a game and a button are present.
    void Refresh();
    void InstallGame();
};
