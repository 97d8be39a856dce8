/*
 * Sets the icon to the coin sprite named in the current galaxy's data. The load notification or
 * CallUpdateIcon, depending on autoUpdate, leads to UpdateIcon.
 */
#include "ui/coin_icon_ui.hpp"

#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"

ENGINE_METHODS(CoinIconUI, ENGINE_M(CallUpdateIcon), ENGINE_M(OnFinishLoadingData))

void CoinIconUI::Awake() {
    if (autoUpdate)
        Misc::NotificationCenter::Instance().AddObserver(
            this, Save::NotificationKeys::OnFinishLoadingData);
}

void CoinIconUI::OnFinishLoadingData() {
    UpdateIcon();
}

void CoinIconUI::CallUpdateIcon() {
    if (!autoUpdate) UpdateIcon();
}

void CoinIconUI::UpdateIcon() {
    if (!iconImage || !GameDataManager::HasInstance()) return;
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    // Without a galaxy or a sprite name the icon keeps its present picture.
    if (!galaxy || galaxy->UICoinSprite.empty()) return;
    iconImage->SetSprite(engine::SpriteLibrary::Load(galaxy->UICoinSprite));
}
