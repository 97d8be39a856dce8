/*
 * Declares the label for a game's name, where storing the game and showing it are separate steps.
 */
#pragma once
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/ui/text.hpp"
#include "services/brask_game.hpp"

// The name of a list entry's game.
class BraskCrossGameName : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;
    std::optional<Tarnwick::CrossPromotion::BraskGame> _game;

    void Awake() override;
    // The text changes only at the next Refresh.
    void SetGame(const Tarnwick::CrossPromotion::BraskGame& game) { _game = game; }
    void Refresh();
};
