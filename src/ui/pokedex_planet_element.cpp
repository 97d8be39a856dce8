/*
 * Lays out one planet of a galaxy: it works out the orders of the planet's monkeys, looks each one
 * up in the catalogue and passes it to the matching element with a discovered flag. UpdatePlanetUI
 * stores the galaxy, planet and room limit before it draws, because UpdatePlanetName reads them
 * then and again on a language change. The discovered count is rebuilt from zero on each update.
 */
#include "ui/pokedex_planet_element.hpp"

#include "localization/language_controller.hpp"
#include "ui/options_manager.hpp"
#include "ui/pokedex_monkey_element.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(PokedexPlanetElement, ENGINE_M(UpdateLanguage))

namespace {
// The catalogue's entry of that order, quietly null for one it has not (a galaxy to come).
const MonkeySO* FindMonkey(MonkeyManager* monkeys, int order) {
    if (!monkeys) return nullptr;
    for (const MonkeySO& m : monkeys->monkeyList())
        if (m.order == order) return &m;
    return nullptr;
}
}  // namespace

void PokedexPlanetElement::Awake() {
    languageChanged_ =
        OptionsManager::LanguageChanged().Subscribe(*this, [this] { UpdateLanguage(); });
}

void PokedexPlanetElement::UpdatePlanetUI(const engine::Sprite& picture, int galaxy, int planet,
                                          int minOrder, int maxOrder, int maxRoom) {
    maxUnlockedRoomIndex = maxRoom;
    galaxyIndex = galaxy;
    planetIndex = planet;
    maxUnlockedMonkeyOrder = maxOrder;
    planetUnlockedMonkeys = 0;
    UpdatePlanetName();
    // Planets are compared directly with room indices: with maxRoom 1, planets 0 and 1 show their
    // picture and planet 2 the locked one.
    if (planetImage) planetImage->SetSprite(planet > maxRoom ? LockedPlanetSprite : picture);
    MonkeyManager* monkeys = MonkeyManager::HasInstance() ? &MonkeyManager::Instance() : nullptr;
    for (int i = 0; i < MONKEYS_BY_PLANET; ++i) {
        // With minOrder 19 and planet 2, the orders run from 31 to 36.
        const int order = minOrder + MONKEYS_BY_PLANET * planet + i;
        const MonkeySO* data = FindMonkey(monkeys, order);
        // An order without data (a galaxy still to come) is never counted as discovered.
        const bool discovered = order <= maxOrder && data;
        if (discovered) ++planetUnlockedMonkeys;
        // The count above does not depend on this check, so it stays right when fewer elements are
        // assigned than there are monkeys.
        if (i < static_cast<int>(monkeyPokedexElements.size()))
            if (PokedexMonkeyElement* e = monkeyPokedexElements[static_cast<std::size_t>(i)].get())
                e->UpdateMonkeyUI(data, order, discovered);
    }
    if (monkeyCounter)
        monkeyCounter->SetText(std::to_string(planetUnlockedMonkeys) + "/" +
                               std::to_string(MONKEYS_BY_PLANET));
}

void PokedexPlanetElement::UpdatePlanetName() {
    if (!planetName) return;
    planetName->SetText(
        planetIndex > maxUnlockedRoomIndex
            ? std::string("????")
            : Localization::LanguageController::GetLocalizedPlanetName(galaxyIndex, planetIndex));
}
