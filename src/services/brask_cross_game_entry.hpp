#pragma once
#include <optional>

#include "engine/core/behaviour.hpp"
#include "services/brask_cross_game_icon.hpp"
#include "services/brask_cross_game_name.hpp"
#include "services/brask_cross_install_button.hpp"

// One entry of the game list: icon, name and install button, each optional.
class BraskCrossGameEntry : public engine::Behaviour {
public:
    std::optional<Tarnwick::CrossPromotion::BraskGame> _game;
    engine::Ref<BraskCrossGameIcon> storeIcon;
    engine::Ref<BraskCrossGameName> gameName;
    engine::Ref<BraskCrossInstallButton> installButton;

    void SetGame(const Tarnwick::CrossPromotion::BraskGame& game);
    void Refresh();
};
