#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// Starts the download of the maker's game list when the list is stale, and shows the in-game
// cross-promotion banners. Its object stays across scene loads.
class BraskCrossActions : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BraskCrossActions, engine::Behaviour)
public:
    static inline engine::Ref<BraskCrossActions> instance;

    bool downloadOnEnable = true;
    engine::Ref<engine::GameObject> crossPromoBanners;

    void Awake() override;
    // Starts a download (whether the list is fresh or not).
    void GetGames();
    // Shows the banners and sends "Banners Promo Show".
    void ShowCrossPromo();
    void Refresh() {}

private:
    engine::Task Download();
};
