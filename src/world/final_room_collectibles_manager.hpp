#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

// The collectibles of the final room found through the current galaxy, and what each adds to
// the income.
class FinalRoomCollectiblesManager : public engine::Behaviour {
public:
    static inline engine::Ref<FinalRoomCollectiblesManager> instance;
    static inline engine::Event<> CollectibleUnlocked;
    // A collectible shown in the final room: its position, whether it was rebuilt at start, and
    // its object.
    engine::Event<engine::Vector3, bool, engine::GameObject*> CollectibleRevealed;

    double trophyMonkeysCoinsPerSecond = 393184;
    int currentGalaxyCollectibles = 0;

    int CurrentGalaxyCollectibles() const { return currentGalaxyCollectibles; }

    void Awake() override { instance = this; }
};
