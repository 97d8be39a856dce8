/*
 * Keeps a galaxy's id with its icon and passes the id to the collection book when selected;
 * without a book instance nothing happens.
 */
#include "ui/galaxy_selector_pokedex.hpp"

#include "engine/render/sprite_library.hpp"
#include "ui/pokedex_popup.hpp"

ENGINE_METHODS(GalaxySelectorPokedex, ENGINE_M(SelectGalaxy))

void GalaxySelectorPokedex::SetupSelector(int id, const std::string& iconPreview) {
    galaxyId = id;
    if (galaxyIcon) galaxyIcon->SetSprite(engine::SpriteLibrary::Load(iconPreview));
}

void GalaxySelectorPokedex::SelectGalaxy() {
    if (PokedexPopup* book = PokedexPopup::Instance.get()) book->SelectGalaxy(galaxyId);
}
