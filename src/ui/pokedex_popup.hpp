#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/data_assets/monkey_so.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/i_popup_behavior.hpp"

class PokedexPlanetElement;
class PokedexGalaxyRewards;

// The collection book: a monkeys page per galaxy (three planets of six monkeys) and a trophies
// page (each galaxy's found collectibles), switched by a row of tabs. It always opens on the
// monkeys of the galaxy being played, with fresh data.
class PokedexPopup : public GenericPopUp {
    ENGINE_BEHAVIOUR(PokedexPopup, GenericPopUp)
public:
    static constexpr int kOrdersByGalaxy = 18;
    static inline engine::Ref<PokedexPopup> Instance;

    engine::Ref<engine::Transform> galaxySelectorContainer;
    // Builders of the tab buttons under a parent (interface objects, so they take part in the
    // tab row's layout): a galaxy tab carries a GalaxySelectorPokedex, the trophies tab a
    // TrophiesSelectorPokedex.
    using TabTemplate = std::function<engine::GameObject&(engine::Transform&)>;
    TabTemplate galaxySelectorObject;
    TabTemplate trophySelectorObject;
    std::vector<engine::Ref<PokedexPlanetElement>> pokedexPlanets;
    std::vector<engine::Ref<PokedexGalaxyRewards>> pokedexGalaxyRewards;
    engine::Ref<engine::GameObject> MonkeysPokedex, TrophiesPokedex;
    int currentPokedexGalaxyId = 0;

    void SelectGalaxy(int galaxyId);
    void SelectTrophies();
    void SetCollectiblesData();
    void ShowMonkeyCard(const MonkeySO& data);
    void ShowCollectibleCard(int slot, const std::vector<Save::CollectibleKeys>& list,
                             std::shared_ptr<const GalaxyItemSO> galaxy);
    void OnFinishLoadingData();
    void OnStartPopupAnimation(IPopupBehavior& popup, bool opening);

    void Awake() override;
    void Start() override;

private:
    void BuildTabs();
    engine::Connection startAnimation_;
};
