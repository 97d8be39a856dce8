#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "world/final_room_collectible.hpp"

// The final room's collectibles: rebuilds the room once per game start (backdrops, found
// collectibles, golden containers), records the collectibles the roulette grants, and counts
// those found through the current galaxy, each of which adds to the income.
class FinalRoomCollectiblesManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FinalRoomCollectiblesManager, engine::Behaviour)
public:
    static inline engine::Ref<FinalRoomCollectiblesManager> instance;
    static inline engine::Event<> CollectibleUnlocked;
    // A collectible shown in the final room: its position, whether it was rebuilt at start, and
    // its object.
    engine::Event<engine::Vector3, bool, engine::GameObject*> CollectibleRevealed;

    static constexpr int galaxyMaxCollectibles = 18;

    std::vector<engine::Ref<engine::SpriteRenderer>> finalRoomBackgrounds;
    std::vector<engine::Ref<FinalRoomCollectible>> collectiblesInRoom;
    std::shared_ptr<FinalRoomData> finalRoomData;
    double trophyMonkeysCoinsPerSecond = 393184;
    int currentGalaxyCollectibles = 0;
    std::string currentGalaxyname;

    int CurrentGalaxyCollectibles() const { return currentGalaxyCollectibles; }

    void Awake() override;

    // Message. The first one of a run also rebuilds the room.
    void OnFinishLoadingData();
    // Records a collectible the roulette granted to its galaxy.
    void UnlockCollectible(Save::CollectibleKeys key);
    // Shows the key's object; nothing when the room has none.
    void RevealCollectible(Save::CollectibleKeys key, bool isOnStart);
    // Whether the room was rebuilt in this run.
    bool rebuilt() const { return rebuilt_; }

private:
    void ReloadGalaxy();
    void RebuildRoom();
    // The final room's collectibles and backdrops ("Backdrop_0", "Backdrop_1"...), when the scene
    // gave none.
    void TakeRoomObjects();
    void CheckForMissingObjectsInGalaxyOne();

    bool rebuilt_ = false;
    engine::Connection flagSet_;
};
