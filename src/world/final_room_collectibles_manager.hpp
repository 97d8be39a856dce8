#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// The collectibles of the final room found through the current galaxy, and what each adds to
// the income.
class FinalRoomCollectiblesManager : public engine::Behaviour {
public:
    static inline engine::Ref<FinalRoomCollectiblesManager> instance;
    static inline engine::Event<> CollectibleUnlocked;

    double trophyMonkeysCoinsPerSecond = 393184;
    int currentGalaxyCollectibles = 0;

    int CurrentGalaxyCollectibles() const { return currentGalaxyCollectibles; }

    void Awake() override { instance = this; }
};
