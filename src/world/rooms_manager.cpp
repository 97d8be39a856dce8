/*
 * Runs the row of rooms: sets them up after a load, tracks the one on screen, pays their income
 * and lands queued monkeys. OnFinishLoadingData must come first, since it fills in the save
 * pointers and the current room that the rest works from. Timed work runs in coroutines started by
 * name, and each is stopped before it is started again, so two runs never overlap. They share
 * coinsPerSecond: UpdateCoinsPerSecond sets it, AddTrophyBonus raises it shortly after and
 * GenerateCoins pays it out.
 */
#include "world/rooms_manager.hpp"

#include <algorithm>

#include "economy/modifiers_control.hpp"
#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/text_manager.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/monkey_trophy_behaviour.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/rockets_manager.hpp"
#include "world/room_movement.hpp"
#include "world/room_position_utils.hpp"

using engine::Decimal;

// The names given to Invoke, StartCoroutine and StopCoroutine below are all in this list. A rename
// has to change the strings too, including the spelling of CreateMonkeysForEmpyRoom.
ENGINE_METHODS(RoomsManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(SpecialMonkeyFusion),
               ENGINE_M(CreateTrophyMonkeys), ENGINE_M(CheckForSpaceInRooms),
               ENGINE_M(OpenPlanetPopUp), ENGINE_M(GenerateCoins), ENGINE_M(PaintRoomsAhead),
               ENGINE_M(CreateMonkeysForEmpyRoom), ENGINE_M(AddTrophyBonus))

namespace {
constexpr double kIncomePeriod = 1.0;
constexpr double kTrophyBonusDelay = 0.5;
constexpr double kDrainPeriod = 1.0;

Save::Planet* PlanetRecordOf(const Room& room) {
    const PlanetBehaviour* planet = room.referencedPlanet.get();
    return planet ? planet->structure.saveReference.get() : nullptr;
}
}  // namespace

void RoomsManager::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::SpecialMonkeyFusion);
}

void RoomsManager::OnFinishLoadingData() {
    // Trophies are created after the first load only. The delay lets the rest of this method place
    // and initialize the rooms before they appear.
    if (!hasLoadedTrophyMonkeys) {
        hasLoadedTrophyMonkeys = true;
        Invoke("CreateTrophyMonkeys", 0.5);
    }
    auto& hub = GameDataManager::Instance();
    pathData_ = hub.PathData();
    // Points into the object held by pathData_, so the two must be replaced together.
    RoomsData = &pathData_->RoomsData();
    collectiblesManager = FinalRoomCollectiblesManager::instance;

    // Puts the old room's sprite back to the lower sorting order before the reference to it is
    // dropped.
    if (currentRoom) currentRoom->SetSelected(false);
    currentRoom = nullptr;
    if (!availableRooms.empty()) {
        // A saved index beyond the rooms of this scene shows the nearest room that exists.
        const int last = static_cast<int>(availableRooms.size()) - 1;
        // With 5 rooms, a saved index of 9 becomes 4 and -2 becomes 0. The corrected value is
        // written back, so later steps left or right start from a room that exists.
        const int index = std::clamp(RoomsData->RoomIndex, 0, last);
        if (index != RoomsData->RoomIndex) {
            engine::Log::Warning("Saved room index " + std::to_string(RoomsData->RoomIndex) +
                                 " does not exist; showing room " + std::to_string(index));
            RoomsData->RoomIndex = index;
        }
        // Has to be set before the rooms are initialized, because Room::Initialize compares itself
        // with currentRoom to decide whether to show its art.
        currentRoom = availableRooms[static_cast<std::size_t>(index)];
        if (currentRoom) currentRoom->SetSelected(true);
    }

    const float separation = CameraBehaviour::RoomMovement::RoomSeparation();
    for (std::size_t i = 0; i < availableRooms.size(); ++i)
        if (Room* room = availableRooms[i].get())
            room->transform().SetPosition({separation * static_cast<float>(i), 0, 0});
    // Every room is placed before any is initialized: Initialize recreates monkeys, and a room's
    // bounds follow its position.
    for (const auto& room : availableRooms)
        if (Room* r = room.get()) r->Initialize(*RoomsData);

    UpdateCoinsPerSecond();
    // A second load would otherwise leave two income loops running, each paying every second.
    StopCoroutine("GenerateCoins");
    StartCoroutine("GenerateCoins");
    StopCoroutine("PaintRoomsAhead");
    StartCoroutine("PaintRoomsAhead");
}

engine::Task RoomsManager::PaintRoomsAhead() {
    // A frame later: every manager has heard the loading message and named its art by then.
    co_await engine::WaitForNextFrame();
    std::vector<Room*> order;
    int current = 0;
    for (std::size_t i = 0; i < availableRooms.size(); ++i) {
        if (Room* r = availableRooms[i].get()) order.push_back(r);
        if (availableRooms[i].get() == currentRoom.get()) current = static_cast<int>(i);
    }
    // The rooms nearest the one on screen first (the player moves one room at a time), the
    // next before the previous.
    auto distance = [&](Room* r) {
        const auto it = std::find_if(availableRooms.begin(), availableRooms.end(),
                                     [&](const auto& ref) { return ref.get() == r; });
        const int d = static_cast<int>(it - availableRooms.begin()) - current;
        // Gives each room its own rank. With room 2 on screen, room 3 gets 2, room 1 gets 3, room
        // 4 gets 4 and room 0 gets 5, so they are queued in the order 3, 1, 4, 0.
        return d >= 0 ? 2 * d : -2 * d + 1;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](Room* a, Room* b) { return distance(a) < distance(b); });
    for (Room* r : order)
        if (r != currentRoom.get()) r->PaintBackgroundAhead();
}

void RoomsManager::CreateTrophyMonkeys() {
    const auto& finalRoom = GameDataManager::Instance().finalRoomData;
    // Trophies belong to the last room in the list, so nothing is made when that slot is empty.
    if (!finalRoom || availableRooms.empty() || !availableRooms.back()) return;
    Room& last = *availableRooms.back();
    const std::vector<int> orders = finalRoom->TrophyMonkeysData();
    for (int order : orders) last.CreateMonkeyTrophyByOrder(order);
}

// The rocket is made for the planet of the room on screen, as the message is handled without
// reading which room the fusion took place in.
void RoomsManager::SpecialMonkeyFusion() {
    if (!currentRoom) return;
    const Save::Planet* planet = PlanetRecordOf(*currentRoom);
    if (!planet) {
        engine::Log::Warning("SpecialMonkeyFusion: the current room has no planet");
        return;
    }
    if (!RocketsManager::Instance) {
        engine::Log::Warning("SpecialMonkeyFusion: no rockets manager");
        return;
    }
    RocketsManager::Instance->CreateNewRocket(planet->index);
}

// Makes a room current without asking whether it is unlocked; RoomMovement deals with locked
// rooms. An index with no room changes nothing.
void RoomsManager::UpdateCurrentRoom(int newRoomIndex) {
    Room* next = GetRoomByIndex(newRoomIndex);
    if (!next) return;
    // Deselecting comes first so that choosing the current room again still leaves it selected.
    if (currentRoom) currentRoom->SetSelected(false);
    currentRoom = next;
    next->SetSelected(true);
    if (RoomsData) RoomsData->RoomIndex = newRoomIndex;
    if (PlanetBarSelectorManager::Instance)
        PlanetBarSelectorManager::Instance->UpdatePlanetIcons(newRoomIndex);
    // Posted last, so observers find the new room and the saved index already in place.
    Misc::NotificationCenter::Instance().PostNotification(this,
                                                          Save::NotificationKeys::RoomChanged);
}

void RoomsManager::UpdateCurrentRoom(bool goLeft) {
    if (!RoomsData) return;
    const int index = RoomsData->RoomIndex + (goLeft ? -1 : 1);
    // Stepping past either end does nothing; the row does not wrap round.
    if (index >= 0 && index < static_cast<int>(availableRooms.size())) UpdateCurrentRoom(index);
}

void RoomsManager::UpdateCoinsPerSecond() {
    // Starts again from zero each time, so a bonus added earlier is dropped and not counted twice.
    // Locked rooms earn nothing, and a total too large for the type stays at its limit.
    Decimal sum;
    for (const auto& room : availableRooms)
        if (const Room* r = room.get(); r && r->isUnlocked())
            sum = Decimal::SaturatingAdd(sum, Decimal::SaturatingFromDouble(r->CoinsPerSecond()));
    coinsPerSecond = Decimal::Abs(sum);
    TextManager::Instance().UpdateCoinsPerSec(coinsPerSecond);
    // One bonus per recomputation: a later recomputation replaces a pending one.
    StopCoroutine("AddTrophyBonus");
    StartCoroutine("AddTrophyBonus");
}

// Adds to the sum already in coinsPerSecond: 100 from the rooms with 3 collectibles at a rate of
// 10 makes 130. Two pending runs would make it 160, which is why the caller stops the earlier one.
engine::Task RoomsManager::AddTrophyBonus() {
    co_await engine::WaitForSeconds(kTrophyBonusDelay);
    if (const FinalRoomCollectiblesManager* c = collectiblesManager.get()) {
        const int collectibles = c->CurrentGalaxyCollectibles();
        if (collectibles > 0)
            coinsPerSecond = Decimal::SaturatingAdd(
                coinsPerSecond, Decimal::SaturatingMultiply(
                                    Decimal(collectibles),
                                    Decimal::SaturatingFromDouble(c->trophyMonkeysCoinsPerSecond)));
    }
    TextManager::Instance().UpdateCoinsPerSec(coinsPerSecond);
}

engine::Task RoomsManager::GenerateCoins() {
    for (;;) {
        // Waiting first puts the first payment one second after the start, so a reload does not
        // pay at once.
        co_await engine::WaitForSeconds(kIncomePeriod);
        if (coinsPerSecond <= Decimal::Zero) continue;
        // Asked at every payment, so a change of the modifier counts from the next one. The
        // doubling applies to the payment alone: at 130 per second, 260 is paid and coinsPerSecond
        // stays 130.
        const bool happy =
            ModifiersControl::instance && ModifiersControl::instance->IsHappyMonkeyActive();
        GameManager::Instance().UpdateCoins(
            happy ? Decimal::SaturatingMultiply(coinsPerSecond, Decimal(2)) : coinsPerSecond,
            false);
        Misc::NotificationCenter::Instance().PostNotification(this,
                                                              Save::NotificationKeys::GoldUpdated);
        auto& monkeys = MonkeyManager::Instance();
        for (MonkeyBehaviour* m : monkeys.ActiveMonkeys()) m->GenerateCoinParticle();
        for (MonkeyTrophyBehaviour* t : monkeys.ActiveTrophyMonkeys()) t->GenerateCoinParticle();
    }
}

Room* RoomsManager::GetRoomByIndex(int roomIndex) const {
    // The result is null both for an index out of range and for an empty slot, so callers have to
    // check it.
    if (roomIndex < 0 || roomIndex >= static_cast<int>(availableRooms.size())) return nullptr;
    return availableRooms[static_cast<std::size_t>(roomIndex)].get();
}

Room* RoomsManager::GetPreviousRoom() const {
    const int index = currentRoom ? currentRoom->index() - 1 : -1;
    // Room 0 has no room before it and gets itself back; room 0 is also the answer when there is
    // no current room.
    return GetRoomByIndex(index < 0 ? 0 : index);
}

int RoomsManager::MaxUnlockedRoomIndex() const {
    int last = 0;
    for (const auto& room : availableRooms)
        if (const Room* r = room.get(); r && r->isUnlocked()) last = r->index();
    return last;
}

bool RoomsManager::SearchAndRetrieveMonkeyForLock(int monkeyOrder) {
    for (const auto& room : availableRooms) {
        Room* r = room.get();
        if (r && r->MonkeyCountByOrder(monkeyOrder) >= 1) {
            // Takes one from the first room that has the order, then stops. Going through
            // UpdateMonkeyReference also updates the income and checks for queued monkeys.
            r->UpdateMonkeyReference(monkeyOrder, -1);
            return true;
        }
    }
    return false;
}

void RoomsManager::UpdateRoomsSpawnRatio(float spawnTime) {
    for (const auto& room : availableRooms)
        if (Room* r = room.get())
            if (auto* spawner = r->GetComponent<BabyMonkeySpawner>())
                spawner->UpdateSpawnRatio(spawnTime);
}

// Starting afresh makes the room now on screen the target, where a run already under way would
// keep its old one.
void RoomsManager::CheckForSpaceInRooms() {
    StopCoroutine("CreateMonkeysForEmpyRoom");
    StartCoroutine("CreateMonkeysForEmpyRoom");
}

void RoomsManager::StopQueuedMonkeys() {
    StopCoroutine("CreateMonkeysForEmpyRoom");
}

void RoomsManager::OpenPlanetPopUp() {
    if (currentRoom && currentRoom->referencedPlanet) currentRoom->referencedPlanet->ShowPopUp();
}

engine::Task RoomsManager::CreateMonkeysForEmpyRoom() {
    // Both rooms are fixed now: a room change meanwhile must not pour this queue into the room
    // shown next.
    engine::Ref<Room> target = currentRoom;
    if (!target) co_return;
    // The queue filling a room is kept on the planet of the room before it. Room 0 has none, so
    // the coroutine ends there.
    engine::Ref<Room> source = GetRoomByIndex(target->index() - 1);
    if (!source) co_return;
    // Tested again on every turn, as either room may be gone or the target full after the waits.
    while (target && source && !target->IsAtMaxCapacity()) {
        // Fetched anew each turn instead of being held across the waits, since the pointer does
        // not own the record.
        Save::Planet* queue = PlanetRecordOf(*source);
        if (!queue || queue->queueMonkeys <= 0) co_return;
        RocketsManager* rockets = RocketsManager::Instance.get();
        Misc::Poolers::SimpleObjectPooler* pool =
            rockets ? rockets->rocketArrivedParticlePool.get() : nullptr;
        engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
        auto* landing = go ? go->GetComponent<RocketArriveMonkeySpawner>() : nullptr;
        if (!landing) {
            engine::Log::Warning("Queued monkeys wait: no rocket arrival effect available");
            co_return;
        }
        // Taken off only once a landing effect is in hand, so a missing effect leaves the monkey
        // in the queue.
        queue->queueMonkeys -= 1;
        const engine::Vector3 at = RoomPositionUtils::PickRandomPositionInsideRoom(
            target->LevelBounds(), landing->spriteSize);
        // Planet i belongs to room i.
        landing->Config(target->index(), at);
        landing->Activate();
        EffectController::Instance().PlayRocketDownUI();
        co_await engine::WaitForSeconds(kDrainPeriod);
        // Room space counts landed monkeys only. (A named wait: the compiler mishandles
        // temporaries with captures inside co_await.)
        const engine::Ref<engine::GameObject> effect(go);
        // Holding the next launch until this one ends keeps the capacity test right. At 13
        // occupants one more may land; without the wait a second would be sent before the first
        // was counted. The wait also ends if the effect object is destroyed.
        engine::WaitWhile touchdown([effect] { return effect && effect->activeSelf(); });
        co_await touchdown;
    }
}
