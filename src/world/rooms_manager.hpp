#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/save/rooms_data.hpp"
#include "foundation/singleton.hpp"
#include "world/room.hpp"

class FinalRoomCollectiblesManager;
class PathData;

// The rooms of the current galaxy: which one is shown, the income paid once a second, rocket
// requests from special fusions, and monkeys queued at the previous planet moving in when space
// frees up.
class RoomsManager : public Misc::Singletons::PersistentSingleton<RoomsManager> {
    ENGINE_BEHAVIOUR(RoomsManager, Misc::Singletons::PersistentSingleton<RoomsManager>)
public:
    // Rooms are laid out this far apart in world units, whatever the window's shape, so saved
    // positions stay on their floor. Far enough that even a window seven times wider than high
    // (the view is 16 units high) shows no neighbouring room to tap into.
    static constexpr float kRoomSeparation = 60;

    std::vector<engine::Ref<Room>> availableRooms;  // scene wiring; the final room last
    int finalRoomIndex = 3;
    engine::Ref<Room> currentRoom;
    ::RoomsData* RoomsData = nullptr;  // the current galaxy's, from its PathData
    engine::Decimal coinsPerSecond;    // before any doubling
    engine::Ref<FinalRoomCollectiblesManager> collectiblesManager;
    bool hasLoadedTrophyMonkeys = false;

    void UpdateCurrentRoom(int newRoomIndex);
    void UpdateCurrentRoom(bool goLeft);
    void UpdateCoinsPerSecond();
    Room* GetRoomByIndex(int roomIndex) const;
    Room* GetPreviousRoom() const;
    int MaxUnlockedRoomIndex() const;
    bool SearchAndRetrieveMonkeyForLock(int monkeyOrder);
    void UpdateRoomsSpawnRatio(float spawnTime);
    void CheckForSpaceInRooms();
    // Ends the move of queued monkeys into the current room (a galaxy change begins).
    void StopQueuedMonkeys();
    void OpenPlanetPopUp();

    // Messages.
    void OnFinishLoadingData();
    void SpecialMonkeyFusion();
    // Delayed call by name.
    void CreateTrophyMonkeys();

    void Awake() override;

private:
    engine::Task GenerateCoins();
    // Queues the other rooms' backgrounds, nearest first, to be painted on spare frames.
    engine::Task PaintRoomsAhead();
    engine::Task CreateMonkeysForEmpyRoom();
    engine::Task AddTrophyBonus();

    std::shared_ptr<::PathData> pathData_;  // keeps RoomsData alive
};
