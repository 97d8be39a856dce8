/*
 * Takes monkeys, trophies, baby containers and boxes from object pools, places them in rooms, and
 * records discoveries and statistics in the loaded data. The CreateMonkey overloads all end in
 * GenerateMonkey, which sets up a clone, notes its order and shows it at once or, for a new
 * discovery, after a delay. Clones waiting out that delay are reserved in the pool and listed in
 * pending_; RemoveMonkey and a galaxy change must look there too. The data pointers are filled by
 * OnFinishLoadingData, and until then the counters do nothing.
 */
#include "world/monkey_manager.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "foundation/game_data_manager.hpp"
#include "services/analytics_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_trophy_behaviour.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"
#include "world/trophy_monkey_container.hpp"

// These handlers bear the same names as the notification keys observed in Awake, where no function
// is passed along; keep the names in step.
ENGINE_METHODS(MonkeyManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnStartGalaxyChange))

namespace {
constexpr double kDiscoveredAppearDelay = 1.0;
// Orders per galaxy: three rooms of six. The list slicing below relies on it.
constexpr int kGalaxyOrders = 18;

// A random point of the box, both ends included; z = 1 keeps trophies above the floor.
engine::Vector3 RandomPointAbove(const engine::Bounds& box) {
    return {engine::Random::Range(box.min().x, box.max().x),
            engine::Random::Range(box.min().y, box.max().y), 1};
}

// One more of a galaxy counter; nothing before a galaxy has loaded.
void Count(::MonkeyExtraData* data, int ::MonkeyExtraData::*counter) {
    if (data) data->*counter += 1;
}

// The components of the pool's shown clones.
template <class T>
std::vector<T*> ShownIn(const engine::Ref<Misc::Poolers::SimpleObjectPooler>& pool) {
    // Hidden clones, dead references and objects without the component are skipped, and a missing
    // pool gives an empty list. The pointers are plain, so do not keep them beyond the clones'
    // lifetime.
    std::vector<T*> out;
    if (!pool) return out;
    for (const auto& ref : pool->pooledObjects())
        if (engine::GameObject* go = ref.get(); go && go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) out.push_back(c);
    return out;
}

// Logs and returns null when the pool is not wired or has nothing to give. The clone is not
// switched on here: callers fill it in first and activate it afterwards.
engine::GameObject* Take(const engine::Ref<Misc::Poolers::SimpleObjectPooler>& pool,
                         const char* what) {
    engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    if (!go) engine::Log::Error(std::string("MonkeyManager: no ") + what + " available");
    return go;
}
}  // namespace

void MonkeyManager::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
}

void MonkeyManager::OnFinishLoadingData() {
    auto& hub = GameDataManager::Instance();
    // MonkeysData points into what pathData_ refers to, so the two have to be replaced together.
    pathData_ = hub.PathData();
    MonkeysData = &pathData_->MonkeysData();
    MonkeyExtraData = &hub.MonkeyExtraData();
}

void MonkeyManager::OnStartGalaxyChange() {
    // Waiting monkeys are cancelled before the pools are emptied; otherwise their coroutines would
    // switch clones on after the change. The trophy pools are not in the list below, so trophies
    // stay.
    CancelPendingAppearances();
    for (auto* pool : {_monkeyObjectPooler.get(), _babyMonkeyContainerObjectPooler.get(),
                       _monkeyBoxContainerObjectPooler.get()})
        if (pool) pool->DespawnAll();
}

void MonkeyManager::CancelPendingAppearances() {
    for (auto& p : pending_) {
        // The coroutine has to stop before its clone is released, or it could later show a clone
        // that the pool has already given to someone else.
        StopCoroutine(p.task);
        if (_monkeyObjectPooler && p.monkey) _monkeyObjectPooler->Release(*p.monkey);
    }
    pending_.clear();
}

// ---- data ----

bool MonkeyManager::BuildDictionary() {
    // Built on first use and then kept. With no game data loaded it returns false and leaves the
    // dictionary empty, so a later call tries again.
    if (!_monkeyDictionary.empty()) return true;
    const auto& global = GameDataManager::Instance().CurrentGameData;
    if (!global) return false;
    _monkeyList.clear();
    _monkeyList.reserve(global->allMonkeyList.size());
    for (const auto& m : global->allMonkeyList)
        if (m) _monkeyList.push_back(*m);
    // A second pass, because the dictionary stores addresses of list elements: the list must be
    // complete before any are taken and must not be altered afterwards. When an order is defined
    // twice, the first entry stays.
    for (const MonkeySO& m : _monkeyList)
        if (!_monkeyDictionary.emplace(m.order, &m).second)
            engine::Log::Error("Monkey order " + std::to_string(m.order) + " is defined twice");
    return true;
}

// Returns null for an unknown order. Merging two monkeys of the highest order ends up here too, so
// callers have to handle null.
const MonkeySO* MonkeyManager::GetMonkeyDataByOrder(int monkeyOrder) {
    BuildDictionary();
    auto it = _monkeyDictionary.find(monkeyOrder);
    if (it != _monkeyDictionary.end()) return it->second;
    engine::Log::Error("No monkey data for order " + std::to_string(monkeyOrder));
    return nullptr;
}

const std::vector<MonkeySO>& MonkeyManager::monkeyList() {
    BuildDictionary();
    return _monkeyList;
}

// Cuts the list by position and not by order, so the list must hold the first galaxy's 18 entries
// before the second's. Any name other than the one tested gives the first galaxy. With 30 entries,
// the second galaxy gets positions 18 to 29; with 18 or fewer it gets nothing.
std::vector<MonkeySO> MonkeyManager::GetMonkeyListByGalaxyName(const std::string& galaxyName) {
    const auto& all = monkeyList();
    const std::size_t from = galaxyName == "02_GalaxyTwo" ? kGalaxyOrders : 0;
    const std::size_t to = std::min(all.size(), from + kGalaxyOrders);
    if (from >= to) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(from),
            all.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Room index within a galaxy, the same for both ranges of orders: 9 and 27 both give 1. Orders
// outside the listed ranges, such as 0 or 40, give 0 as the first six do.
int MonkeyManager::GetRoomMonkeyBelongs(int monkeyOrder) {
    if ((monkeyOrder >= 7 && monkeyOrder <= 12) || (monkeyOrder >= 25 && monkeyOrder <= 30))
        return 1;
    if ((monkeyOrder >= 13 && monkeyOrder <= 18) || (monkeyOrder >= 31 && monkeyOrder <= 36))
        return 2;
    return 0;
}

bool MonkeyManager::MonkeyIsAlreadyUnlocked(int order) const {
    if (!MonkeysData) return false;
    const auto& list = MonkeysData->UnlockedMonkeys().monkeyReferences;
    return std::any_of(list.begin(), list.end(),
                       [&](const Save::Monkey& m) { return m.monkeyOrder == order; });
}

// A merge may go ahead in a full room because it lowers the number of monkeys. The last test asks
// whether a pool is wired, not whether it has a clone left, so creation can still fail afterwards.
bool MonkeyManager::CanCreateMonkey(int order, const Room& room, bool isMerge) const {
    return order >= room.minMonkeyOrder && order <= room.maxMonkeyOrder &&
           (isMerge || !room.IsAtMaxCapacity()) && static_cast<bool>(_monkeyObjectPooler);
}

// ---- monkeys ----

MonkeyBehaviour* MonkeyManager::CreateMonkey(int order, engine::Vector3 position) {
    Room* room = RoomsManager::Instance().currentRoom.get();
    if (!room) {
        engine::Log::Error("CreateMonkey: there is no current room");
        return nullptr;
    }
    return GenerateMonkey(order, *room, position, false);
}

MonkeyBehaviour* MonkeyManager::CreateMonkey(int order) {
    Room* room = RoomsManager::Instance().currentRoom.get();
    if (!room) {
        engine::Log::Error("CreateMonkey: there is no current room");
        return nullptr;
    }
    return CreateMonkey(order, *room, false);
}

MonkeyBehaviour* MonkeyManager::CreateMonkey(int order, Room& room, engine::Vector3 position) {
    return GenerateMonkey(order, room, position, false);
}

// Starts the monkey at the centre of the room. With ignoreCreateEvent set, the monkey is neither
// counted nor checked as a discovery, and so it appears without delay.
MonkeyBehaviour* MonkeyManager::CreateMonkey(int order, Room& room, bool ignoreCreateEvent) {
    return GenerateMonkey(order, room,
                          RoomPositionUtils::PickCenterPositionInsideRoom(room.LevelBounds(), {}),
                          ignoreCreateEvent);
}

// Returns null when the order has no data or the pool yields no usable clone. Otherwise the monkey
// returned may still be hidden, waiting for its delayed appearance.
MonkeyBehaviour* MonkeyManager::GenerateMonkey(int order, Room& room, engine::Vector3 position,
                                               bool ignoreCreateEvent) {
    if (order <= 0) order = 1;
    // Beyond the last order there is nothing to become: no monkey.
    const MonkeySO* data = GetMonkeyDataByOrder(order);
    if (!data) return nullptr;
    engine::GameObject* go = Take(_monkeyObjectPooler, "monkey");
    MonkeyBehaviour* monkey = go ? go->GetComponent<MonkeyBehaviour>() : nullptr;
    if (!monkey) return nullptr;

    // Held from the pool until shown: the discovery message below may create monkeys too.
    _monkeyObjectPooler->Reserve(*go);
    // Data, position and bounds are all set while the clone is hidden, so its first Update already
    // clamps it to the right room.
    monkey->Init(*data);
    go->transform().SetPosition(position);
    monkey->roomBounds = room.LevelBounds();

    bool discovered = false;
    if (!ignoreCreateEvent) {
        IncreaseTotalMonkeysDiscovered();
        discovered = CheckUnlockedMonkey(order);
    }
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    const int lowest = galaxy ? galaxy->minMonkeyOrder : 1;
    // The new-monkey card shows first; the monkey appears a second later.
    engine::Coroutine task;
    // The galaxy's lowest order skips the delay even when it is new: with a lowest order of 19, a
    // first 19 shows at once and a first 20 waits a second.
    if (discovered && order != lowest) task = StartCoroutine(ShowDiscoveredMonkey(monkey));
    // Tests the coroutine itself and not the discovery flag, so a coroutine that did not start
    // leads to an immediate appearance and not to a clone reserved for good.
    if (task.running()) {
        pending_.push_back({task, go});
    } else {
        _monkeyObjectPooler->Release(*go);
        go->SetActive(true);
        monkey->StartBehaviour();
    }
    // Raised for a monkey still waiting to appear as well, so listeners cannot take it to be
    // visible.
    MonkeyCreated.Raise(order);
    return monkey;
}

engine::Task MonkeyManager::ShowDiscoveredMonkey(engine::Ref<MonkeyBehaviour> monkey) {
    co_await engine::WaitForSeconds(kDiscoveredAppearDelay);
    // The clone may be gone after the wait, which is why the parameter is a Ref that can be tested
    // again.
    if (!monkey) co_return;
    engine::GameObject& go = monkey->gameObject();
    // Takes this monkey off the waiting list before it is shown, along with entries whose clone
    // has died. If it stayed listed, a later cancel would release a monkey already in play.
    std::erase_if(pending_,
                  [&](const PendingAppearance& p) { return !p.monkey || p.monkey.get() == &go; });
    if (_monkeyObjectPooler) _monkeyObjectPooler->Release(go);
    go.SetActive(true);
    monkey->StartBehaviour();
}

// Returns true just for the first monkey of an order and records it; later ones raise the stored
// amount. Before data has loaded it returns false, so such monkeys appear at once.
bool MonkeyManager::CheckUnlockedMonkey(int order) {
    if (!MonkeysData) return false;
    auto& list = MonkeysData->UnlockedMonkeys().monkeyReferences;
    for (Save::Monkey& m : list) {
        if (m.monkeyOrder == order) {
            m.amount += 1;
            return false;
        }
    }
    // Discovering a lower order later (a bought box) keeps the highest order reached.
    MonkeysData->MaxMonkeyOrder = std::max(MonkeysData->MaxMonkeyOrder, order);
    _notificationData["monkeyOrder"] = order;
    // The order joins the list further down, so a listener that runs inside this call still gets
    // false from MonkeyIsAlreadyUnlocked for it.
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::NewMonkeyUnlocked, _notificationData);
    AnalyticsManager::NewMonkeyUnlockedEvent(order);
    list.push_back({order, 1, 0});
    return true;
}

// Takes away one monkey of the order, preferring one on show to one still waiting. The rooms are
// checked for space on every path, even when no match was found.
void MonkeyManager::RemoveMonkey(int order) {
    if (_monkeyObjectPooler) {
        for (const auto& ref : _monkeyObjectPooler->pooledObjects()) {
            engine::GameObject* go = ref.get();
            if (!go || !go->activeInHierarchy() || !go->CompareTag("Monkey")) continue;
            const MonkeyBehaviour* m = go->GetComponent<MonkeyBehaviour>();
            if (m && m->order == order) {
                go->SetActive(false);
                RoomsManager::Instance().CheckForSpaceInRooms();
                return;
            }
        }
    }
    // A newly discovered monkey still waiting to appear is the one taken: it never shows up.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        const MonkeyBehaviour* m =
            it->monkey ? it->monkey->GetComponent<MonkeyBehaviour>() : nullptr;
        if (!m || m->order != order) continue;
        StopCoroutine(it->task);
        if (_monkeyObjectPooler) _monkeyObjectPooler->Release(*it->monkey);
        // Erasing invalidates the iterator, so the loop is left straight after.
        pending_.erase(it);
        break;
    }
    RoomsManager::Instance().CheckForSpaceInRooms();
}

// Monkeys waiting out their discovery delay are inactive and therefore missing from this list.
std::vector<MonkeyBehaviour*> MonkeyManager::ActiveMonkeys() const {
    return ShownIn<MonkeyBehaviour>(_monkeyObjectPooler);
}

std::vector<MonkeyTrophyBehaviour*> MonkeyManager::ActiveTrophyMonkeys() const {
    return ShownIn<MonkeyTrophyBehaviour>(_monkeyTrophyObjectPooler);
}

// ---- trophies ----

void MonkeyManager::GenerateTrophyMonkey(int order, Room& room) {
    const MonkeySO* data = GetMonkeyDataByOrder(order);
    if (!data) return;
    engine::GameObject* go = Take(_monkeyTrophyObjectPooler, "trophy monkey");
    auto* trophy = go ? go->GetComponent<MonkeyTrophyBehaviour>() : nullptr;
    if (!trophy) return;
    trophy->Init(*data);
    go->transform().SetParent(&room.transform());
    // Set after the parent, since the size seen in the world depends on the room's own scale.
    go->transform().SetLocalScale({1, 1, 1});
    const engine::Bounds bounds = room.LevelBounds();
    go->transform().SetPosition(RandomPointAbove(bounds));
    trophy->roomBounds = bounds;
    go->SetActive(true);
    trophy->StartBehaviour();
}

void MonkeyManager::CreateTrophyMonkeyContainer(const std::string& galaxyOrigin) {
    auto& tutorial = TutorialManager::Instance();
    // Up to a finished index of 5 the tutorial is started instead and galaxyOrigin goes unused;
    // from 6 on the container is made here.
    if (tutorial.finishedTutorialIndex() <= 5) {
        // The final room's tutorial brings its own container.
        tutorial.StartTutorial(6);
        return;
    }
    Room* room = RoomsManager::Instance().GetRoomByIndex(RoomsManager::Instance().finalRoomIndex);
    if (!room) {
        engine::Log::Error("CreateTrophyMonkeyContainer: there is no final room");
        return;
    }
    engine::GameObject* go = Take(_monkeyTrophyContainerObjectPooler, "trophy container");
    if (!go) return;
    go->transform().SetParent(&room->transform());
    go->transform().SetPosition(RandomPointAbove(room->TrophyBounds()));
    go->SetActive(true);
    if (auto* container = go->GetComponent<TrophyMonkeyContainer>())
        container->SetOriginalGalaxy(galaxyOrigin);
    // The galaxy name doubles as the name of the animation to play, so the container's animator
    // needs a state of that name.
    if (auto* animator = go->GetComponent<engine::Animator>())
        animator->Play(engine::Name(galaxyOrigin));
}

// ---- containers and boxes ----

engine::Vector3 MonkeyManager::CreateBabyMonkeyContainer(const engine::Bounds& roomBounds) {
    const engine::Vector3 position =
        RoomPositionUtils::PickRandomPositionInsideRoom(roomBounds, babyContainerSize);
    CreateBabyMonkeyContainer(roomBounds, position);
    return position;
}

// Uses the position as given, with no check against the room's bounds.
void MonkeyManager::CreateBabyMonkeyContainer(const engine::Bounds& /*roomBounds*/,
                                              engine::Vector3 position) {
    engine::GameObject* go = Take(_babyMonkeyContainerObjectPooler, "baby container");
    if (!go) return;
    go->transform().SetPosition(position);
    go->SetActive(true);
}

engine::Vector3 MonkeyManager::CreateBoxVenderMonkeyContainer(const engine::Bounds& roomBounds,
                                                              int monkeyOrder) {
    // Before any tutorial is finished (an index below 0) the box goes to the centre of the room;
    // from index 0 on it lands at a random place that allows for its size.
    const engine::Vector3 position =
        TutorialManager::Instance().finishedTutorialIndex() < 0
            ? RoomPositionUtils::PickCenterPositionInsideRoom(roomBounds, boxSize)
            : RoomPositionUtils::PickRandomPositionInsideRoom(roomBounds, boxSize);
    CreateBoxVenderMonkeyContainer(roomBounds, position, monkeyOrder);
    return position;
}

void MonkeyManager::CreateBoxVenderMonkeyContainer(const engine::Bounds& /*roomBounds*/,
                                                   engine::Vector3 position, int monkeyOrder) {
    engine::GameObject* go = Take(_monkeyBoxContainerObjectPooler, "monkey box");
    if (!go) return;
    // Set before the box is switched on, so a reused box does not start with the order of its
    // previous use.
    if (auto* box = go->GetComponent<BoxMonkeyContainerBehavior>()) box->monkeyOrder = monkeyOrder;
    go->transform().SetPosition(position);
    go->SetActive(true);
}

// ---- statistics ----

void MonkeyManager::IncreaseTotalMonkeyTaps() {
    // The leading :: names the global type; the plain name is this class's pointer member, which
    // is null until loading finishes.
    Count(MonkeyExtraData, &::MonkeyExtraData::totalMonkeyTaps);
}
void MonkeyManager::IncreaseTotalMonkeyMerges() {
    Count(MonkeyExtraData, &::MonkeyExtraData::totalMonkeysMerged);
}
void MonkeyManager::IncreaseTotalMonkeysBornFromIncubator() {
    Count(MonkeyExtraData, &::MonkeyExtraData::totalMonkeysBornFromIncubator);
}
void MonkeyManager::IncreaseTotalMonkeysBought() {
    Count(MonkeyExtraData, &::MonkeyExtraData::totalMonkeysBought);
}
void MonkeyManager::IncreaseTotalSpawnerTaps() {
    Count(MonkeyExtraData, &::MonkeyExtraData::totalSpawnerTaps);
}
// Rises with each monkey created while events are on, not just with new orders: three monkeys of
// order 1 add 3. It lives in MonkeysData, unlike the counters above.
void MonkeyManager::IncreaseTotalMonkeysDiscovered() {
    if (MonkeysData) MonkeysData->TotalMonkeysDiscovered += 1;
}
