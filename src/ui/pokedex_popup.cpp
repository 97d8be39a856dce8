/*
 * Runs the collection book: it builds the tabs, fills the pages from the galaxy catalogue and the
 * player's progress, and opens the detail cards. OnFinishLoadingData and the opening animation
 * both refill the book through SelectGalaxy and SetCollectiblesData. SelectGalaxy pushes data down
 * to the planet elements, and a click on a monkey comes back up through Instance to
 * ShowMonkeyCard.
 */
#include "ui/pokedex_popup.hpp"

#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/notification_keys.hpp"
#include "ui/galaxy_selector_pokedex.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/pokedex_card_popup.hpp"
#include "ui/pokedex_collectible_card_popup.hpp"
#include "ui/pokedex_galaxy_rewards.hpp"
#include "ui/pokedex_planet_element.hpp"
#include "world/galaxy_popup_manager.hpp"

ENGINE_METHODS(PokedexPopup, ENGINE_M(SelectGalaxy), ENGINE_M(SelectTrophies),
               ENGINE_M(SetCollectiblesData), ENGINE_M(OnFinishLoadingData))

namespace {
// Leaves a missing object alone, and one already in the wanted state, so choosing the page on show
// does not activate it again.
void SetShown(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
// Null without a manager, so a caller has to check the result before using it.
GalaxyPopupManager* Galaxies() {
    return GalaxyPopupManager::HasInstance() ? &GalaxyPopupManager::Instance() : nullptr;
}
}  // namespace

void PokedexPopup::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
    Instance = this;
    // The handler must be assigned before Awake runs, because this subscription is made only here;
    // without it, opening the book would not refresh its pages.
    if (GenericPopUpHandler* h = handler.get())
        startAnimation_ = h->OnStartMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool opening) { OnStartPopupAnimation(p, opening); });
}

void PokedexPopup::Start() {
    BuildTabs();
}

void PokedexPopup::BuildTabs() {
    engine::Transform* container = galaxySelectorContainer.get();
    GalaxyPopupManager* galaxies = Galaxies();
    if (!container || !galaxies) return;
    if (galaxySelectorObject)
        for (const auto& entry : galaxies->GalaxyList) {
            if (!entry) continue;
            engine::GameObject& tab = galaxySelectorObject(*container);
            // Kept inactive while the selector receives its galaxy's id and icon, so the
            // activation below happens with both already passed on.
            tab.SetActive(false);
            if (auto* selector = tab.GetComponent<GalaxySelectorPokedex>())
                selector->SetupSelector(entry->itemID, entry->iconPreview);
            tab.SetActive(true);
        }
    // Built after the galaxy tabs, and needs no galaxy data.
    if (trophySelectorObject) trophySelectorObject(*container);
}

void PokedexPopup::SelectGalaxy(int galaxyId) {
    GalaxyPopupManager* galaxies = Galaxies();
    const GalaxyItemSO* entry = nullptr;
    if (galaxies)
        if (auto it = galaxies->GalaxyDictionary.find(galaxyId);
            it != galaxies->GalaxyDictionary.end())
            entry = it->second.get();
    GameDataManager* hub = GameDataManager::HasInstance() ? &GameDataManager::Instance() : nullptr;
    // The fallback of -1 lies below the first order and the first room index, so without game data
    // the whole page draws locked.
    const int maxOrder = hub ? hub->MaxUnlockedMonkeyByPathIndex(galaxyId) : -1;
    const int maxRoom = hub ? hub->MaxUnlockedRoomByPathIndex(galaxyId) : -1;
    for (std::size_t p = 0; p < pokedexPlanets.size(); ++p) {
        PokedexPlanetElement* planet = pokedexPlanets[p].get();
        if (!planet) continue;
        // Stays a default sprite when the galaxy is unknown or lists fewer pictures than there are
        // planets.
        engine::Sprite picture;
        if (entry && p < entry->PlanetSelectorSprites.size())
            picture = engine::SpriteLibrary::Load(entry->PlanetSelectorSprites[p]);
        // Orders count from 1 across the galaxies, 18 to each: galaxy 0 starts at 1, galaxy 1 at
        // 19 and galaxy 2 at 37.
        planet->UpdatePlanetUI(picture, galaxyId, static_cast<int>(p),
                               kOrdersByGalaxy * galaxyId + 1, maxOrder, maxRoom);
    }
    SetShown(MonkeysPokedex, true);
    SetShown(TrophiesPokedex, false);
}

void PokedexPopup::SelectTrophies() {
    SetShown(MonkeysPokedex, false);
    SetShown(TrophiesPokedex, true);
}

void PokedexPopup::SetCollectiblesData() {
    GalaxyPopupManager* galaxies = Galaxies();
    if (!galaxies) return;
    for (std::size_t g = 0; g < pokedexGalaxyRewards.size(); ++g) {
        // The position in the list serves as the galaxy id, so element 2 gets galaxy 2. An id the
        // catalogue lacks leaves its element as it was.
        auto it = galaxies->GalaxyDictionary.find(static_cast<int>(g));
        if (it == galaxies->GalaxyDictionary.end()) continue;
        if (PokedexGalaxyRewards* element = pokedexGalaxyRewards[g].get())
            element->UpdateGalaxyUI(it->second);
    }
}

void PokedexPopup::ShowMonkeyCard(const MonkeySO& data) {
    PokedexCardPopup* card = PokedexCardPopup::Instance.get();
    if (!card) return;
    // The data goes in before the card is toggled, so the card does not open on the previous
    // monkey.
    card->SetMonkeyData(data);
    if (GenericPopUpHandler* h = card->handler.get()) h->toggleObject();
}

void PokedexPopup::ShowCollectibleCard(int slot, const std::vector<Save::CollectibleKeys>& list,
                                       std::shared_ptr<const GalaxyItemSO> galaxy) {
    PokedexCollectibleCardPopup* card = PokedexCollectibleCardPopup::Instance.get();
    if (!card) return;
    card->SetupCollectibleData(slot, list, std::move(galaxy));
    if (GenericPopUpHandler* h = card->handler.get()) h->toggleObject();
}

void PokedexPopup::OnFinishLoadingData() {
    // OnStartPopupAnimation selects this stored id when the book opens; without game data it is
    // galaxy 0.
    currentPokedexGalaxyId =
        GameDataManager::HasInstance() ? GameDataManager::Instance().CurrentPathIndex : 0;
    SelectGalaxy(currentPokedexGalaxyId);
    SetCollectiblesData();
}

void PokedexPopup::OnStartPopupAnimation(IPopupBehavior& /*popup*/, bool opening) {
    // Closing needs no refresh. On opening, SelectGalaxy also brings back the monkeys page if the
    // book was left on the trophies.
    if (!opening) return;
    SelectGalaxy(currentPokedexGalaxyId);
    SetCollectiblesData();
}
