#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/data_assets/monkey_so.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/monkey_extra_data.hpp"
#include "foundation/save/monkeys_data.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "foundation/singleton.hpp"
#include "world/room.hpp"

class MonkeyBehaviour;
class MonkeyTrophyBehaviour;
class GlobalDataSO;

// The factory of everything on a room's floor: monkeys by order, trophy monkeys, baby containers,
// bought boxes and the final room's golden container. Owns their pools, the order-to-data map,
// the discovery of new orders and the galaxy's statistics. Never changes a room's counts: the
// caller of a creation does that.
class MonkeyManager : public Misc::Singletons::Singleton<MonkeyManager> {
    ENGINE_BEHAVIOUR(MonkeyManager, Misc::Singletons::Singleton<MonkeyManager>)
public:
    // Scene wiring: the five pools.
    engine::Ref<Misc::Poolers::SimpleObjectPooler> _monkeyObjectPooler;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> _babyMonkeyContainerObjectPooler;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> _monkeyBoxContainerObjectPooler;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> _monkeyTrophyObjectPooler;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> _monkeyTrophyContainerObjectPooler;
    // Sizes of the container and box pictures, for placing them inside the floor box.
    engine::Vector3 babyContainerSize{1.2f, 1.2f, 0};
    engine::Vector3 boxSize{1.2f, 1.2f, 0};

    ::MonkeysData* MonkeysData = nullptr;          // the galaxy's discovery record
    ::MonkeyExtraData* MonkeyExtraData = nullptr;  // the galaxy's statistics
    engine::Event<int> MonkeyCreated;              // after every monkey creation, with its order

    // Null when the order has no data (the caller's error; logged).
    const MonkeySO* GetMonkeyDataByOrder(int monkeyOrder);
    const std::vector<MonkeySO>& monkeyList();
    std::vector<MonkeySO> GetMonkeyListByGalaxyName(const std::string& galaxyName);
    static int GetRoomMonkeyBelongs(int monkeyOrder);
    bool MonkeyIsAlreadyUnlocked(int order) const;
    bool CanCreateMonkey(int order, const Room& room, bool isMerge) const;

    // Each answers the monkey created, or null when the pool gave none.
    MonkeyBehaviour* CreateMonkey(int order, engine::Vector3 position);
    MonkeyBehaviour* CreateMonkey(int order);
    MonkeyBehaviour* CreateMonkey(int order, Room& room, engine::Vector3 position);
    MonkeyBehaviour* CreateMonkey(int order, Room& room, bool ignoreCreateEvent);
    void GenerateTrophyMonkey(int order, Room& room);
    void CreateTrophyMonkeyContainer(const std::string& galaxyOrigin);
    engine::Vector3 CreateBabyMonkeyContainer(const engine::Bounds& roomBounds);
    void CreateBabyMonkeyContainer(const engine::Bounds& roomBounds, engine::Vector3 position);
    engine::Vector3 CreateBoxVenderMonkeyContainer(const engine::Bounds& roomBounds,
                                                   int monkeyOrder);
    void CreateBoxVenderMonkeyContainer(const engine::Bounds& roomBounds, engine::Vector3 position,
                                        int monkeyOrder);
    void RemoveMonkey(int order);
    // The monkeys and trophy monkeys on the floors now (pooled ones that are shown).
    std::vector<MonkeyBehaviour*> ActiveMonkeys() const;
    std::vector<MonkeyTrophyBehaviour*> ActiveTrophyMonkeys() const;

    void IncreaseTotalMonkeyTaps();
    void IncreaseTotalMonkeyMerges();
    void IncreaseTotalMonkeysBornFromIncubator();
    void IncreaseTotalMonkeysBought();
    void IncreaseTotalSpawnerTaps();
    void IncreaseTotalMonkeysDiscovered();

    // Messages.
    void OnFinishLoadingData();
    void OnStartGalaxyChange();

    void Awake() override;

private:
    MonkeyBehaviour* GenerateMonkey(int order, Room& room, engine::Vector3 position,
                                    bool ignoreCreateEvent);
    bool CheckUnlockedMonkey(int order);
    engine::Task ShowDiscoveredMonkey(engine::Ref<MonkeyBehaviour> monkey);
    void CancelPendingAppearances();
    bool BuildDictionary();

    std::map<int, const MonkeySO*> _monkeyDictionary;
    std::vector<MonkeySO> _monkeyList;  // the catalogue the map points into
    Misc::NotificationCenter::DataTable _notificationData;
    std::shared_ptr<::PathData> pathData_;  // keeps MonkeysData alive
    // Newly discovered monkeys waiting to appear: held back from the pool meanwhile.
    struct PendingAppearance {
        engine::Coroutine task;
        engine::Ref<engine::GameObject> monkey;
    };
    std::vector<PendingAppearance> pending_;
};
