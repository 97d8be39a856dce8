/*
 * Two button handlers: one toggles the popup it refers to, the other stores a galaxy id and
 * picture at setup and passes the id to the popup manager when chosen.
 */
#include "world/galaxy_selectors.hpp"

#include "ui/generic_pop_up_handler.hpp"
#include "world/galaxy_popup_manager.hpp"

ENGINE_METHODS(GalaxySelectionManager, ENGINE_M(ShowGalaxyPopUp))
ENGINE_METHODS(GalaxySelector, ENGINE_M(SelectGalaxy))

void GalaxySelectionManager::ShowGalaxyPopUp() {
    if (GenericPopUpHandler* h = popUp.get()) h->toggleObject();
}

void GalaxySelector::SetupSelector(int id, const engine::Sprite& sprite) {
    galaxyId = id;
    if (engine::Image* image = galaxyImage.get()) image->SetSprite(sprite);
}

void GalaxySelector::SelectGalaxy() {
    GalaxyPopupManager::Instance().SelectGalaxy(galaxyId);
}
