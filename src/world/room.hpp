#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/rooms_data.hpp"
#include "foundation/save/save_room.hpp"

namespace engine {
class SpriteRenderer;
}
class PlanetBehaviour;

namespace InGame::RoomLevel {

// One room of a galaxy: its orders, its floor and the saved record of what stands on it.
// Occupants = monkeys counted by order + unopened containers + unopened boxes.
class Room : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Room, engine::Behaviour)
public:
    static constexpr int MaxCapacity = 14;
    static constexpr int kMaxOrderCount = 16;  // a count change is clamped to 0..16

    // Scene settings.
    int baseMinMonkeyOrder = 0;
    int baseMaxMonkeyOrder = 5;
    engine::Bounds _localBounds{{0, 0, 0}, {10, 10, 10}};
    engine::Bounds _trophyBounds{{0, 0, 0}, {10, 10, 10}};
    engine::Ref<engine::SpriteRenderer> _levelSprite;
    // The background's art, painted when the room is first shown: painting every room's art on
    // entering the game would hold up its first frame for rooms nobody sees yet.
    std::string _levelSpriteName;
    // More pictures of the background beside the level sprite (the final room's views), given
    // their art with it.
    struct Backdrop {
        engine::Ref<engine::SpriteRenderer> renderer;
        std::string art;
    };
    std::vector<Backdrop> _backdrops;
    bool _handleLevelSpriteChange = false;
    engine::Ref<PlanetBehaviour> referencedPlanet;
    Save::Room _defaultRoomSaveData;

    // Absolute order range, set at every load.
    int minMonkeyOrder = 0;
    int maxMonkeyOrder = 0;

    Save::Room& RoomSaveData() { return *_roomSaveData; }
    int index() const { return _roomSaveData->index; }
    bool isUnlocked() const { return _roomSaveData->isUnlocked; }
    void SetIsUnlocked(bool v) { _roomSaveData->isUnlocked = v; }
    bool unlockedMaxMonkeyOrder() const { return _roomSaveData->unlockedMaxMonkeyOrder; }
    void SetUnlockedMaxMonkeyOrder(bool v) { _roomSaveData->unlockedMaxMonkeyOrder = v; }
    // The local boxes moved by the room's world position.
    engine::Bounds LevelBounds() const;
    engine::Bounds TrophyBounds() const;
    // Sum of rate x count over the saved entries.
    double CoinsPerSecond() const;

    void Initialize(RoomsData& roomsData);
    // Adds `amount` (may be negative) to the order's count; every change of the monkeys in a room
    // goes through here.
    void UpdateMonkeyReference(int order, int amount);
    int CurrentMonkeys() const;
    bool IsAtMaxCapacity() const;
    int MonkeyCountByOrder(int order) const;
    void CreateMonkeyByOrder(int monkeyOrder);
    void CreateMonkeyTrophyByOrder(int monkeyOrder);
    void SetSelected(bool selected);
    // Gives the level sprite or another backdrop its art: shown at once while the room is on
    // screen, else when it is next shown (painted ahead meanwhile, once asked to).
    void SetBackdropArt(engine::SpriteRenderer& renderer, std::string art);
    // Queues the background art not shown yet to be painted on spare frames.
    void PaintBackgroundAhead() const;

    // Messages.
    void NewMonkeyUnlocked(const Misc::NotificationCenter::Notification& notification);
    void OnStartGalaxyChange();

    void Awake() override;
    void Start() override;

private:
    void ResetRecordFromDefault();
    void ShowLevelSprite();
    void TravelBarCheck();
    // Shared so the galaxy's list and the room work on one record.
    std::shared_ptr<Save::Room> _roomSaveData = std::make_shared<Save::Room>();
};

}  // namespace InGame::RoomLevel

using InGame::RoomLevel::Room;
