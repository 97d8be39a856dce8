/*
 * Hands the selection on to the collection book's popup, if one exists.
 */
#include "ui/trophies_selector_pokedex.hpp"

#include "ui/pokedex_popup.hpp"

ENGINE_METHODS(TrophiesSelectorPokedex, ENGINE_M(SelectTrophies))

void TrophiesSelectorPokedex::SelectTrophies() {
    if (PokedexPopup* book = PokedexPopup::Instance.get()) book->SelectTrophies();
}
