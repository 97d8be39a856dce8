#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/save/save_collectible_keys.hpp"

// The roulette's draws and grants: which monkey a spin lands on (forced onto a missing trophy
// after too many owned ones), which collectible comes with a new trophy, and the grants of both.
class RouletteManager : public engine::Behaviour {
public:
    static inline engine::Ref<RouletteManager> instance;

    int maxTriesToUnlockMonkey = 2;
    int currentMonkeyToUnlock = 1;
    Save::CollectibleKeys currentCollectible = Save::CollectibleKeys::ArcadeDog;
    // Owned monkeys drawn since the last forced pick; kept for the whole run, never saved.
    int CurrentTries() const { return currentTries; }

    void Awake() override { instance = this; }

    // The monkey order a spin for the galaxy lands on; -1 when every one is a trophy already.
    int GetMonkeyToUnlock(const std::string& originalGalaxy);
    // The galaxy's lowest order that is not a trophy yet (-1 when none is missing).
    int GetUnlockedMonkey(const std::string& originalGalaxy);
    // A locked collectible drawn at random; none when every collectible is unlocked.
    std::optional<Save::CollectibleKeys> GetRandomCollectible();
    // The same, kept in currentCollectible.
    std::optional<Save::CollectibleKeys> GetCollectibleUnlock();
    // The drawn monkey becomes a trophy in the final room unless it is one already.
    void SpawnMonkeyTrophy();
    // The drawn collectible goes to the final room.
    void UnlockCollectible();

    // The draw itself: the locked collectibles in table order, the last of them never drawn
    // while two or more are locked.
    static std::optional<Save::CollectibleKeys> DrawLockedCollectible(FinalRoomData& finalRoom);
    // The galaxy's monkey orders, lowest first (none without a monkey catalogue).
    static std::vector<int> GalaxyOrders(const std::string& galaxyName);

    int currentTries = 0;
};
