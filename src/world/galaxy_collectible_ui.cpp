/*
 * Draws how many of one galaxy's collectibles have been found. SetGalaxyAssets does all the
 * drawing and runs at Start, when a collectible is unlocked and when a galaxy change begins. The
 * count comes from the save manager each time, so nothing here has to be kept in step between
 * those calls.
 */
#include "world/galaxy_collectible_ui.hpp"

#include <string>

#include "engine/render/sprite_library.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/save_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"

ENGINE_METHODS(GalaxyCollectibleUI, ENGINE_M(OnStartGalaxyChange))

void GalaxyCollectibleUI::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnStartGalaxyChange);
}

void GalaxyCollectibleUI::Start() {
    unlocked_ = FinalRoomCollectiblesManager::CollectibleUnlocked.Subscribe(
        *this, [this] { SetGalaxyAssets(); });
    SetGalaxyAssets();
}

void GalaxyCollectibleUI::OnStartGalaxyChange(const Misc::NotificationCenter::Notification&) {
    SetGalaxyAssets();
}

void GalaxyCollectibleUI::SetGalaxyAssets() {
    // With no galaxy assigned the line keeps whatever it showed before.
    if (!galaxySO) return;
    currentGalaxyProgress =
        Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(galaxySO->galaxy_key);
    if (engine::Image* image = galaxyImage.get())
        image->SetSprite(engine::SpriteLibrary::Load(galaxySO->selectorSprite));
    if (engine::Text* text = collectiblesProgress.get())
        text->SetText(std::to_string(currentGalaxyProgress) + "/" +
                      std::to_string(kCollectiblesPerGalaxy));
    // Both sides are cast because integer division would give 0 for anything below 18; 9 found
    // gives 0.5.
    if (engine::Image* fill = percentageFillImage.get())
        fill->SetFillAmount(static_cast<float>(currentGalaxyProgress) /
                            static_cast<float>(kCollectiblesPerGalaxy));
}
