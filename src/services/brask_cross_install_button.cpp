/*
 * Ties a button's click to opening the stored game's store link. Awake and SetGame both refresh,
 * so either may come first.
 */
#include "services/brask_cross_install_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/link_opener.hpp"

ENGINE_METHODS(BraskCrossInstallButton, ENGINE_M(Refresh), ENGINE_M(InstallGame))

void BraskCrossInstallButton::Awake() {
    if (!_button) _button = GetComponent<engine::Button>();
    Refresh();
}

void BraskCrossInstallButton::SetGame(const Tarnwick::CrossPromotion::BraskGame& game) {
    _game = game;
    Refresh();
}

void BraskCrossInstallButton::Refresh() {
    engine::Button* button = _button.get();
    if (!_game || !button) return;
    // Refresh can run many times; clearing first keeps one click from opening several pages.
    button->RemoveAllListeners();
    // The listener holds a reference it checks, not a bare pointer.
    engine::Ref<BraskCrossInstallButton> self(this);
    button->AddListener([self] {
        if (BraskCrossInstallButton* b = self.get()) b->InstallGame();
    });
}

void BraskCrossInstallButton::InstallGame() {
    if (_game) engine::LinkOpener::Current().Open(_game->StoreLink());
}
