/*
 * Passes one game to the entry's icon, name and install button, skipping those not assigned.
 */
#include "services/brask_cross_game_entry.hpp"

void BraskCrossGameEntry::SetGame(const Tarnwick::CrossPromotion::BraskGame& game) {
    _game = game;
    Refresh();
}

void BraskCrossGameEntry::Refresh() {
    if (!_game) return;
    if (BraskCrossGameIcon* icon = storeIcon.get()) icon->SetGame(*_game);
    if (BraskCrossGameName* name = gameName.get()) {
        name->SetGame(*_game);
        // The name's SetGame only stores the game, whereas the icon and button update themselves.
        name->Refresh();
    }
    if (BraskCrossInstallButton* button = installButton.get()) button->SetGame(*_game);
}
