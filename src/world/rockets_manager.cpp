/*
 * Runs rockets from the moment one is asked for until its monkey lands, keeping saved records and
 * live objects in step. CreateNewRocket and InitRockets feed records into QueueRocket, SendRocket
 * or ControlArrivedRocket. A RocketController counts its record down and posts a notification,
 * which RocketsManager answers by moving the record from the queued list to the launched one, or
 * from there to its arrival. RocketUI and RocketArriveMonkeySpawner only show a flight and a
 * landing, though the latter also creates the monkey. Lists of live controllers can be thrown away
 * and rebuilt from the records, so the two must never be cleared together.
 */
#include "world/rockets_manager.hpp"

#include <algorithm>
#include <any>
#include <string>

#include "economy/modifiers_control.hpp"
#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/time_counter_manager.hpp"
#include "ui/bar_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planets_manager.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"

// The handlers listed for RocketsManager carry the same names as the five notifications its Awake
// observes; a handler added in one place needs its entry in the other.
ENGINE_METHODS(RocketController)
ENGINE_METHODS(RocketUI)
ENGINE_METHODS(RocketArriveMonkeySpawner)
ENGINE_METHODS(RocketsManager, ENGINE_M(RocketFinishQueue), ENGINE_M(RocketArrived),
               ENGINE_M(OnStartGalaxyChange), ENGINE_M(OnFinishLoadingData), ENGINE_M(OnResumeGame))

namespace {
constexpr int kNextPlanetTutorial = 4;
// The next-planet tutorial starts only while the last finished tutorial is at or below this index.
constexpr int kLastTutorialBeforeRockets = 3;
constexpr int kBadgePlanets = 3;          // planets 0 to 2 have a waiting-rocket badge
constexpr float kFlightLookCeiling = 40;  // a flying rocket climbs no further once out of view
constexpr int kRocketSortingOrder = 2;    // over the room's floor, behind what stands on it
constexpr int kLandingSortingOrder = 40;  // over everything on the floor
// How long the landing effect stays on after the monkey has stepped out, on top of kLandingSeconds
// for the descent.
constexpr double kPuffSeconds = 0.35;
// Complete stores the controller under this key and ControllerOf looks it up again, so both have
// to use the same one.
const char* const kControllerKey = "RocketController";

// Called when rocket 1 is created and again at each replay that finds it in flight, so the index
// check is what keeps a player who is past this tutorial from seeing it restart.
void StartNextPlanetTutorial() {
    TutorialManager& tutorial = TutorialManager::Instance();
    if (tutorial.finishedTutorialIndex() <= kLastTutorialBeforeRockets)
        tutorial.StartTutorial(kNextPlanetTutorial);
}

// The sign check matters: a planet index of -1 would otherwise ask for room 0 and could pass as a
// good target. This asks only whether the room exists, not whether it is unlocked.
bool TargetExists(const RocketStructure& rocket) {
    return rocket.planetIndex >= 0 &&
           RoomsManager::Instance().GetRoomByIndex(rocket.planetIndex + 1) != nullptr;
}

// The planet a delivery counts for: planet `index` of the planets manager, else the planet of
// room `index`.
PlanetBehaviour* PlanetAt(int index) {
    // May return null when neither source knows the index, so callers have to check the result.
    if (PlanetsManager* planets = PlanetsManager::instance.get())
        if (PlanetBehaviour* p = planets->GetPlanet(index)) return p;
    const Room* room = RoomsManager::Instance().GetRoomByIndex(index);
    return room ? room->referencedPlanet.get() : nullptr;
}

// UpdateLook runs every frame of a countdown; comparing names first avoids loading and setting the
// same sprite each time.
void SetSpriteOnce(engine::SpriteRenderer& renderer, const char* name) {
    if (renderer.sprite().name() != name) renderer.SetSprite(engine::SpriteLibrary::Load(name));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// RocketController

void RocketController::ActivateRocket(std::shared_ptr<RocketStructure> rocket) {
    rocketReference = std::move(rocket);
    StartCountdown();
}

// Any countdown already running is stopped first, since two coroutines on one record would take
// the frame time off twice. A record with no time left can finish inside this call, so the caller
// must have the controller in its list beforehand.
void RocketController::StartCountdown() {
    StopAllCoroutines();
    UpdateLook();
    StartCoroutine(StartRocketTimer());
}

void RocketController::SpeedUp() {
    if (!rocketReference || !ModifiersControl::instance ||
        !ModifiersControl::instance->IsSpeedsterActive())
        return;
    // With 25 seconds left, 5 remain. Each call divides again, so a second call straight after
    // would leave 1.
    rocketReference->timeRemaining /= 5;
}

// With a 30 second flight, 30 left gives 0, 15 gives 0.5, and 0 or a slightly negative rest gives
// 1. Without a record the remaining time reads 0, so the result is 1. The figure only means
// something for a flying rocket, as a wait is measured against the flight time too.
float RocketController::GetElapsedPercentage() const {
    const float t = GetRemainingTime();
    return std::clamp(
        (RocketStructure::ARRIVAL_TIME_PLANET_0 - t) / RocketStructure::ARRIVAL_TIME_PLANET_0, 0.0f,
        1.0f);
}

bool RocketController::TargetRoomUnlocked() const {
    const Room* room = RoomsManager::Instance().GetRoomByIndex(GetPlanetIndex() + 1);
    return room && room->isUnlocked();
}

// One coroutine serves both phases: the record's isQueue flag decides at the end whether the time
// just spent was the wait or the flight.
engine::Task RocketController::StartRocketTimer() {
    // Holds the record while it counts, even if the manager lets go of it meanwhile.
    const std::shared_ptr<RocketStructure> rocket = rocketReference;
    if (!rocket) co_return;
    while (rocket->timeRemaining > 0) {
        // SendRocket sets this mark on a launched rocket whose target room is locked, so opening
        // the pop-up cuts that flight short and leaves waiting rockets alone.
        if (rocket->isFirstRocketPlanet && LockedPlanetPopUp::Instance &&
            LockedPlanetPopUp::Instance->IsPopUpActive())
            rocket->timeRemaining = 0;
        // The last step usually overshoots: 0.010 left minus a 0.016 frame leaves -0.006. Code
        // that reads the time therefore tests for zero or less, not for equality.
        rocket->timeRemaining -= static_cast<float>(engine::Time::deltaTime());
        UpdateLook();
        co_await engine::WaitForNextFrame{};
    }
    // A finished wait does not look at the target room; a rocket may launch towards a locked room
    // and wait for it at the end of its flight.
    if (rocket->isQueue) {
        RocketCompleteQueueTime();
        co_return;
    }
    // Waiting for the room: each later step acts on what the step before read, then reads
    // again, so the arrival comes one step after the room is first seen open.
    if (!TargetRoomUnlocked()) {
        bool seen = false;
        for (;;) {
            co_await engine::WaitForNextFrame{};
            const bool act = seen;
            seen = TargetRoomUnlocked();
            if (act) break;
        }
    }
    RocketCompleteTravel();
}

// The order is post, then switch off. The handlers run inside PostNotification and take the
// controller off the manager's lists, so by the time the object goes dark nothing there still
// refers to it.
void RocketController::Complete(Save::NotificationKeys message) {
    // Posted while the object is still on: the handlers read this controller.
    Misc::NotificationCenter::DataTable data;
    data[kControllerKey] = engine::Ref<RocketController>(this);
    Misc::NotificationCenter::Instance().PostNotification(this, message, std::move(data));
    gameObject().SetActive(false);
}

void RocketController::RocketCompleteQueueTime() {
    Complete(Save::NotificationKeys::RocketFinishQueue);
}

void RocketController::RocketCompleteTravel() {
    Complete(Save::NotificationKeys::RocketArrived);
}

// Works out the position afresh from the record at each call instead of moving the object step by
// step, so a rocket restored halfway through its flight or sped up appears at the right height at
// once.
void RocketController::UpdateLook() {
    engine::SpriteRenderer* renderer = body.get();
    const RocketStructure* rocket = rocketReference.get();
    if (!renderer || !rocket) return;
    const Room* room = RoomsManager::Instance().GetRoomByIndex(rocket->planetIndex);
    // Without a room the pad is measured from the world's origin.
    const engine::Vector3 pad =
        (room ? room->transform().position() : engine::Vector3{}) + kPadOffset;
    renderer->SetSortingOrder(kRocketSortingOrder);
    if (rocket->isQueue) {
        SetSpriteOnce(*renderer, "rocket");
        transform().SetPosition(pad);
        return;
    }
    SetSpriteOnce(*renderer, "rocket_flying");
    const float flown = RocketStructure::ARRIVAL_TIME_PLANET_0 - rocket->timeRemaining;
    // Distance under constant acceleration: 2 seconds into the flight gives 0.5 * 5 * 4 = 10
    // units, and at 4 seconds the ceiling of 40 is reached and the rocket stays there.
    const float lift = std::min(0.5f * kLiftAcceleration * flown * flown, kFlightLookCeiling);
    transform().SetPosition(pad + engine::Vector3{0, lift, 0});
}

// ---------------------------------------------------------------------------------------------
// RocketUI

void RocketUI::SetReferenceValues(engine::Transform* start, engine::Transform* end,
                                  RocketController* controller) {
    startPosition = start;
    endPosition = end;
    rocketReference = controller;
    UpdatePosition();
}

// Leaves the icon where it is if the controller or either station is gone. Otherwise it lies on
// the straight line between the stations, a quarter of the way along once a quarter of the flight
// is done.
void RocketUI::UpdatePosition() {
    const RocketController* controller = rocketReference.get();
    if (!controller || !startPosition || !endPosition) return;
    const float k = controller->GetElapsedPercentage();
    const engine::Vector3 a = startPosition->position();
    const engine::Vector3 b = endPosition->position();
    transform().SetPosition(a + (b - a) * k);
}

void RocketUI::StartAnimation() {
    StopAllCoroutines();
    StartCoroutine(HandleAnimation());
}

// The position is set before the first wait, so a reused icon does not show at its old place. The
// loop tests that the object is on, so StartAnimation has to come after SetActive(true).
engine::Task RocketUI::HandleAnimation() {
    while (gameObject().activeSelf()) {
        UpdatePosition();
        const RocketController* controller = rocketReference.get();
        // An icon goes away when its countdown is over, even if the rocket is still waiting for a
        // locked room.
        if (!controller || controller->GetRemainingTime() <= 0) {
            gameObject().SetActive(false);
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

// ---------------------------------------------------------------------------------------------
// RocketArriveMonkeySpawner

void RocketArriveMonkeySpawner::Config(int planetIndex, engine::Vector3 position) {
    // Has to come before Activate: without it the landing plays but SpawnMonkey delivers nothing.
    // The index is that of the room, one more than the planet the rocket came from.
    rocketPlanetIndex = planetIndex;
    spawnPosition = position;
    transform().SetPosition(position);
    configured_ = true;
}

void RocketArriveMonkeySpawner::Activate() {
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(Land());
}

void RocketArriveMonkeySpawner::OnDisable() {
    // A reused effect starts unconfigured: only a new Config delivers again.
    configured_ = false;
}

// The references are fetched again after each wait, because the objects behind them may be gone by
// then.
engine::Task RocketArriveMonkeySpawner::Land() {
    if (puff) puff->gameObject().SetActive(false);
    if (engine::SpriteRenderer* r = rocket.get()) {
        r->gameObject().SetActive(true);
        r->SetSortingOrder(kLandingSortingOrder);
    }
    // Down from above the view, slowing to a stop on the spot.
    double t = 0;
    while (t < kLandingSeconds) {
        // Squaring the remaining share gives the slowing fall: height 9 at the start, 9 * 0.25 =
        // 2.25 at half time, close to 0 at the end.
        const float k = static_cast<float>(1 - t / kLandingSeconds);
        if (engine::SpriteRenderer* r = rocket.get())
            r->transform().SetPosition(spawnPosition +
                                       engine::Vector3{0, kDescentHeight * k * k, 0});
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime();
    }
    if (engine::SpriteRenderer* r = rocket.get()) r->gameObject().SetActive(false);
    if (engine::SpriteRenderer* p = puff.get()) {
        p->gameObject().SetActive(true);
        p->SetSortingOrder(kLandingSortingOrder);
        p->transform().SetPosition(spawnPosition);
    }
    // The monkey appears as the puff starts, and the effect object stays on until the puff is
    // over.
    SpawnMonkey();
    co_await engine::WaitForSeconds(kPuffSeconds);
    gameObject().SetActive(false);
}

void RocketArriveMonkeySpawner::SpawnMonkey() {
    // Delivers once per Config: an effect switched on without one (or a reused one still holding
    // its last room) brings nothing.
    if (!configured_) return;
    // Cleared before the checks below, so a delivery that ends early is spent too and StopArrivals
    // will not queue its monkey a second time.
    configured_ = false;
    auto& rooms = RoomsManager::Instance();
    const int count = static_cast<int>(rooms.availableRooms.size());
    // Room 0 has no planet before it, so the lowest valid target is 1.
    if (rocketPlanetIndex < 1 || rocketPlanetIndex >= count) return;
    Room* room = rooms.GetRoomByIndex(rocketPlanetIndex);
    if (!room) return;
    PlanetBehaviour* from = PlanetAt(rocketPlanetIndex - 1);
    if (from) from->structure.CountDeliveredMonkey();
    // Room was checked when the rocket arrived, but the descent takes a second and other monkeys
    // may have come in since.
    if (room->IsAtMaxCapacity()) {
        // The room filled up while the rocket came down: the monkey waits at its planet again.
        if (from) {
            from->structure.saveReference->queueMonkeys += 1;
        } else {
            engine::Log::Warning("Room " + std::to_string(rocketPlanetIndex) +
                                 " is full and has no planet before it to wait at");
        }
        return;
    }
    const int order = room->minMonkeyOrder;
    // The room's tally of this order goes up only when a monkey was really created.
    if (MonkeyManager::Instance().CreateMonkey(order, *room, spawnPosition)) {
        EffectController::Instance().PlayCombineMonkeyFX();
        room->UpdateMonkeyReference(order, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// RocketsManager

void RocketsManager::Awake() {
    Instance = this;
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::RocketArrived);
    center.AddObserver(this, Save::NotificationKeys::RocketFinishQueue);
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
}

// Does the job of RocketController's own check for records that have no controller yet.
bool RocketsManager::IsTargetUnlocked(int planetIndex) {
    const Room* room = RoomsManager::Instance().GetRoomByIndex(planetIndex + 1);
    return room && room->isUnlocked();
}

// Returns null if the data or the key is missing, if the stored value has another type, or if the
// controller no longer exists. The pointer form of any_cast gives null on a type mismatch instead
// of throwing, and it needs exactly the type Complete stored.
RocketController* RocketsManager::ControllerOf(const Misc::NotificationCenter::Notification& n) {
    if (!n.data) return nullptr;
    auto it = n.data->find(kControllerKey);
    if (it == n.data->end()) return nullptr;
    const auto* ref = std::any_cast<engine::Ref<RocketController>>(&it->second);
    return ref ? ref->get() : nullptr;
}

// Hands over an active controller bound to the record but does not start it: the caller first adds
// it to its list, then calls StartCountdown. On null the saved record stays in its list, so a
// later InitRockets picks it up again.
RocketController* RocketsManager::TakeController(const std::shared_ptr<RocketStructure>& rocket) {
    Misc::Poolers::SimpleObjectPooler* pool = rocketPoolObject.get();
    engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    RocketController* controller = go ? go->GetComponent<RocketController>() : nullptr;
    if (!controller) {
        engine::Log::Warning("Rocket " + std::to_string(rocket->rocketId) +
                             ": no rocket object available; it goes on at the next load");
        return nullptr;
    }
    go->SetActive(true);
    controller->rocketReference = rocket;
    return controller;
}

// Matches by identity, not by id or planet, and does nothing if the record is not in the list.
void RocketsManager::RemoveRecord(std::vector<std::shared_ptr<RocketStructure>>& list,
                                  const RocketStructure* rocket) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == rocket; });
    if (it != list.end()) list.erase(it);
}

void RocketsManager::CreateNewRocket(int planetIndex) {
    if (!RocketsData) {
        engine::Log::Warning("A rocket was asked for before the galaxy loaded");
        return;
    }
    auto rocket = std::make_shared<RocketStructure>();
    rocket->planetIndex = planetIndex;
    rocket->timeRemaining = 0;
    rocket->isQueue = true;
    rocket->isFirstRocketPlanet = false;
    // Ids count up from 1 as long as the saved counter starts at 0; InitRockets also relies on id
    // 1 being the first rocket.
    rocket->rocketId = ++RocketsData->SentRockets;
    if (RocketsData->SentRockets == 1) StartNextPlanetTutorial();

    float wait = 0;
    const auto samePlanet = [&](const engine::Ref<RocketController>& c) {
        return c && c->GetPlanetIndex() == planetIndex;
    };
    // The queue is sorted by time left, so searching from the back finds this planet's longest
    // wait. With 7 seconds left there and a gap of 10, the new rocket waits 17.
    auto queued = std::find_if(rocketsQueue.rbegin(), rocketsQueue.rend(), samePlanet);
    if (queued != rocketsQueue.rend()) {
        wait = (*queued)->GetRemainingTime() + RocketStructure::QUEUE_TIME_PLANET_0;
    } else {
        // With nobody waiting, the gap is measured from the latest launch. A rocket with 24 of its
        // 30 seconds left has flown 6, so the new one waits 4; one with 15 left has flown 15, and
        // the wait is clamped to 0.
        auto flying = std::find_if(currentRockets.rbegin(), currentRockets.rend(), samePlanet);
        if (flying != currentRockets.rend())
            wait = std::max(
                0.0f, RocketStructure::QUEUE_TIME_PLANET_0 -
                          (RocketStructure::ARRIVAL_TIME_PLANET_0 - (*flying)->GetRemainingTime()));
    }
    rocket->timeRemaining = wait;
    // Saved before QueueRocket, because a rocket with no wait launches inside that call and
    // RocketFinishQueue takes its record off this list. Added afterwards, it would stand in both
    // the queued and the launched list.
    RocketsData->QueuedRockets.push_back(rocket);
    QueueRocket(rocket);
}

void RocketsManager::QueueRocket(const std::shared_ptr<RocketStructure>& rocket) {
    RocketController* controller = TakeController(rocket);
    if (!controller) return;
    // Listed before the countdown starts, so that RocketFinishQueue can remove it if it launches
    // at once.
    rocketsQueue.emplace_back(controller);
    // A rocket with nothing to wait for launches within this call.
    controller->StartCountdown();
    // The comparison below dereferences both entries, so references to objects that are gone must
    // leave first.
    std::erase_if(rocketsQueue, [](const engine::Ref<RocketController>& c) { return !c; });
    if (rocketsQueue.size() >= 2)
        std::stable_sort(rocketsQueue.begin(), rocketsQueue.end(),
                         [](const auto& a, const auto& b) {
                             return a->GetRemainingTime() < b->GetRemainingTime();
                         });
    if (rocket->timeRemaining > 0) UpdateQueueRocketsInBar();
}

void RocketsManager::RocketFinishQueue(const Misc::NotificationCenter::Notification& notification) {
    RocketController* controller = ControllerOf(notification);
    if (!controller || !RocketsData) return;
    // This share keeps the record alive while it moves from one list to the other.
    const std::shared_ptr<RocketStructure> rocket = controller->rocketReference;
    if (!rocket) return;
    std::erase_if(rocketsQueue, [&](const auto& c) { return c.get() == controller; });
    RemoveRecord(RocketsData->QueuedRockets, rocket.get());
    UpdateQueueRocketsInBar();
    // Time and flag are switched before SendRocket, whose countdown reads both. The full flight
    // time is set, so the small overshoot of the wait is not carried over.
    rocket->timeRemaining = RocketStructure::ARRIVAL_TIME_PLANET_0;
    rocket->isQueue = false;
    HideLaunchedRocketsInBar();
    RocketsData->LaunchedRockets.push_back(rocket);
    SendRocket(rocket);
}

void RocketsManager::SendRocket(const std::shared_ptr<RocketStructure>& rocket) {
    if (!RocketsData) return;
    if (!IsTargetUnlocked(rocket->planetIndex)) {
        // At most one launched rocket per planet gets the mark here. The list already holds this
        // rocket, so one marked before a reload counts as marked and keeps it.
        const bool marked = std::any_of(RocketsData->LaunchedRockets.begin(),
                                        RocketsData->LaunchedRockets.end(), [&](const auto& r) {
                                            return r && r->planetIndex == rocket->planetIndex &&
                                                   r->isFirstRocketPlanet;
                                        });
        if (!marked) rocket->isFirstRocketPlanet = true;
    }
    // If no object is free the rocket has no countdown for now, but its record remains among the
    // launched ones.
    if (RocketController* controller = TakeController(rocket)) {
        currentRockets.emplace_back(controller);
        controller->StartCountdown();
    }
    EffectController::Instance().PlayRocketUpUI();

    // The icons are rebuilt from scratch for all rockets in flight; adding to the old ones would
    // give earlier rockets a second icon. Rockets whose time is up, waiting at a locked room, get
    // none.
    HideLaunchedRocketsInBar();
    BarManager* bar = BarManager::instance.get();
    if (!bar) return;
    for (const auto& c : currentRockets) {
        RocketController* controller = c.get();
        if (!controller || controller->GetRemainingTime() <= 0) continue;
        const int p = controller->GetPlanetIndex();
        CreateRocketInBar(bar->InitialRocketStation(p), bar->EndRocketStation(p), controller,
                          bar->rocketsHandler.get());
    }
}

void RocketsManager::RocketArrived(const Misc::NotificationCenter::Notification& notification) {
    RocketController* controller = ControllerOf(notification);
    if (!controller || !RocketsData) return;
    const std::shared_ptr<RocketStructure> rocket = controller->rocketReference;
    if (!rocket) return;
    // Taken off both the live and the saved list before the arrival is handled, so the same rocket
    // cannot arrive again at the next replay.
    std::erase_if(currentRockets, [&](const auto& c) { return c.get() == controller; });
    RemoveRecord(RocketsData->LaunchedRockets, rocket.get());
    ControlArrivedRocket(rocket);
}

// Expects a record that is already off the saved lists, so each early return below ends that
// rocket for good.
void RocketsManager::ControlArrivedRocket(const std::shared_ptr<RocketStructure>& rocket) {
    RoomsManager& rooms = RoomsManager::Instance();
    const int p = rocket->planetIndex;
    Room* target = rooms.GetRoomByIndex(p + 1);
    if (!target) {
        engine::Log::Error("Rocket " + std::to_string(rocket->rocketId) + " of planet " +
                           std::to_string(p) + " has no room to arrive at; dropped");
        return;
    }
    if (!target->isUnlocked()) {
        engine::Log::Error("Room with id: " + std::to_string(p + 1) +
                           " is not unlocked and should not arrive to next planet");
        return;
    }
    // At or past the final room no monkey lands: a trophy container is created, and one is added
    // to the final room's saved count under the current galaxy's key.
    if (p + 1 >= rooms.finalRoomIndex) {
        if (PlanetBehaviour* planet = target->referencedPlanet.get()) planet->isUnlocked = true;
        target->SetIsUnlocked(true);
        const std::string key = FinalRoomData::CurrentGalaxyKey();
        MonkeyManager::Instance().CreateTrophyMonkeyContainer(key);
        if (const auto& finalRoom = GameDataManager::Instance().finalRoomData)
            finalRoom->AddRemoveGoldenContainers(key, 1);
        return;
    }
    if (target->IsAtMaxCapacity()) {
        if (PlanetBehaviour* from = PlanetAt(p)) {
            from->structure.CountDeliveredMonkey();
            from->structure.saveReference->queueMonkeys += 1;
        } else {
            engine::Log::Warning("Room " + std::to_string(p + 1) + " is full and planet " +
                                 std::to_string(p) + " does not exist");
        }
        // Posted whether or not a planet was found to queue the monkey at.
        Misc::NotificationCenter::Instance().PostNotification(
            this, Save::NotificationKeys::FullPlanetEvent);
        return;
    }
    Misc::Poolers::SimpleObjectPooler* pool = rocketArrivedParticlePool.get();
    engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    auto* landing = go ? go->GetComponent<RocketArriveMonkeySpawner>() : nullptr;
    if (!landing) {
        // Nothing to land with: the monkey waits at its planet rather than being lost.
        engine::Log::Warning("No rocket arrival effect available; the monkey waits at planet " +
                             std::to_string(p));
        if (PlanetBehaviour* from = PlanetAt(p)) from->structure.saveReference->queueMonkeys += 1;
        return;
    }
    // The spot is picked inside the room's bounds with the landing's sprite size taken into
    // account, and it is where the monkey will be created as well.
    const engine::Vector3 at =
        RoomPositionUtils::PickRandomPositionInsideRoom(target->LevelBounds(), landing->spriteSize);
    landing->Config(p + 1, at);
    landing->Activate();
    EffectController::Instance().PlayRocketDownUI();
}

// Brings every saved record up to date after time away. The live lists must be empty at this
// point, or a rocket would get a second controller counting down the same record.
void RocketsManager::InitRockets() {
    if (!RocketsData) return;
    const float away =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.0f;
    // Returns true when the record was taken off its list and must be skipped. An empty record is
    // handled here too, so the loops may dereference what passes.
    const auto dropDamaged = [&](std::vector<std::shared_ptr<RocketStructure>>& list,
                                 const std::shared_ptr<RocketStructure>& r) {
        if (r && TargetExists(*r)) return false;
        engine::Log::Warning(r ? "Rocket " + std::to_string(r->rocketId) + " of planet " +
                                     std::to_string(r->planetIndex) +
                                     " has no room to fly to; dropped"
                               : std::string("An empty rocket record was dropped"));
        RemoveRecord(list, r.get());
        return true;
    };

    // Copies: handling a rocket may take it off its list, and each is handled once.
    const auto launched = RocketsData->LaunchedRockets;
    // Launched rockets go before queued ones, so that currentRockets keeps its launch order when a
    // queued rocket takes off during the replay.
    for (const auto& rocket : launched) {
        if (dropDamaged(RocketsData->LaunchedRockets, rocket)) continue;
        rocket->timeRemaining -= away;
        if (rocket->rocketId == 1) StartNextPlanetTutorial();
        // With 12 seconds left and 20 away the result is -8, so the rocket arrives now. If its
        // room is still locked the time is set to 0 and it is sent again, to wait there.
        if (rocket->timeRemaining > 0 || !IsTargetUnlocked(rocket->planetIndex)) {
            rocket->timeRemaining = std::max(rocket->timeRemaining, 0.0f);
            SendRocket(rocket);
        } else {
            RemoveRecord(RocketsData->LaunchedRockets, rocket.get());
            ControlArrivedRocket(rocket);
        }
    }
    const auto queued = RocketsData->QueuedRockets;
    for (const auto& rocket : queued) {
        if (dropDamaged(RocketsData->QueuedRockets, rocket)) continue;
        const float left = rocket->timeRemaining - away;
        // A wait that ends exactly now still goes through QueueRocket and launches inside that
        // call.
        if (left >= 0) {
            rocket->timeRemaining = left;
            QueueRocket(rocket);
            continue;
        }
        RemoveRecord(RocketsData->QueuedRockets, rocket.get());
        // A wait of 4 seconds with 10 away gives left = -6, so 24 of the 30 flight seconds remain.
        // With 40 away it is -36 + 30 = -6, and the rocket has already arrived.
        rocket->isQueue = false;
        // The flight began when the wait ended.
        rocket->timeRemaining = left + RocketStructure::ARRIVAL_TIME_PLANET_0;
        if (rocket->timeRemaining > 0 || !IsTargetUnlocked(rocket->planetIndex)) {
            rocket->timeRemaining = std::max(rocket->timeRemaining, 0.0f);
            RocketsData->LaunchedRockets.push_back(rocket);
            SendRocket(rocket);
        } else {
            ControlArrivedRocket(rocket);
        }
    }
    // Needed even when nothing was queued, so that badges from before drop to zero.
    UpdateQueueRocketsInBar();
}

void RocketsManager::UpdateQueueRocketsInBar() {
    BarManager* bar = BarManager::instance.get();
    if (!bar) return;
    // Counts live controllers, not saved records, so a waiting rocket that found no free object is
    // missing from the badge.
    for (int planet = 0; planet < kBadgePlanets; ++planet) {
        const auto n = std::count_if(rocketsQueue.begin(), rocketsQueue.end(), [&](const auto& c) {
            return c && c->GetPlanetIndex() == planet;
        });
        bar->UpdateBarQueue(planet, static_cast<int>(n));
    }
}

void RocketsManager::SendExistingRocketsInBar(int /*planetIndex*/) {
    BarManager* bar = BarManager::instance.get();
    if (!bar) return;
    for (const auto& c : currentRockets)
        if (RocketController* controller = c.get();
            controller && controller->GetRemainingTime() > 0)
            CreateRocketInBar(bar->InitialRocketStation(controller->GetPlanetIndex()),
                              bar->EndRocketStation(controller->GetPlanetIndex()), controller,
                              bar->rocketsHandler.get());
}

void RocketsManager::CreateRocketInBar(engine::Transform* start, engine::Transform* end,
                                       RocketController* controller, engine::Transform* parent) {
    Misc::Poolers::SimpleObjectPooler* pool = rocketInBarPool.get();
    engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
    RocketUI* icon = go ? go->GetComponent<RocketUI>() : nullptr;
    if (!icon) {
        engine::Log::Warning("No rocket icon available for the planet bar");
        return;
    }
    if (parent) go->transform().SetParent(parent, false);
    // A pooled icon may still carry the rotation and scale of its last use.
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    icon->SetReferenceValues(start, end, controller);
    go->SetActive(true);
    icon->StartAnimation();
    // The pool may hand back an object that is already listed; it must not appear twice.
    if (std::none_of(rocketsUIInBar.begin(), rocketsUIInBar.end(),
                     [&](const auto& o) { return o.get() == go; }))
        rocketsUIInBar.emplace_back(go);
}

void RocketsManager::SpeedUpFlyingRockets() {
    for (const auto& c : currentRockets)
        if (c) c->SpeedUp();
}

// Switches off and forgets the live objects only. The saved records stay, and InitRockets builds
// new controllers from them.
void RocketsManager::ClearControlledRockets() {
    for (const auto& c : currentRockets)
        if (c) c->gameObject().SetActive(false);
    for (const auto& c : rocketsQueue)
        if (c) c->gameObject().SetActive(false);
    currentRockets.clear();
    rocketsQueue.clear();
}

void RocketsManager::HideLaunchedRocketsInBar() {
    for (const auto& icon : rocketsUIInBar) {
        if (engine::GameObject* go = icon.get()) {
            engine::Tween::Kill(*go);
            go->SetActive(false);
        }
    }
    // CreateRocketInBar lists an icon again when it is next shown.
    rocketsUIInBar.clear();
}

void RocketsManager::StopArrivals() {
    Misc::Poolers::SimpleObjectPooler* pool = rocketArrivedParticlePool.get();
    if (!pool) return;
    for (const auto& ref : pool->pooledObjects()) {
        engine::GameObject* go = ref.get();
        if (!go || !go->activeSelf()) continue;
        // A monkey still on its way waits at its planet in the galaxy it was meant for.
        if (auto* landing = go->GetComponent<RocketArriveMonkeySpawner>();
            landing && landing->configured())
            if (PlanetBehaviour* from = PlanetAt(landing->rocketPlanetIndex - 1))
                from->structure.saveReference->queueMonkeys += 1;
        // Comes after the check above, because switching the object off runs OnDisable, which
        // clears the configured flag. A landing that has delivered and is only showing its puff is
        // no longer configured, so it adds no monkey to the queue.
        go->SetActive(false);
    }
}

void RocketsManager::OnStartGalaxyChange() {
    ClearControlledRockets();
    HideLaunchedRocketsInBar();
    // Nothing may land in the next galaxy's fresh rooms: queued monkeys and landings stop here.
    if (RoomsManager::HasInstance()) RoomsManager::Instance().StopQueuedMonkeys();
    // Has to run while the planets of the galaxy being left can still be found, as it adds
    // undelivered monkeys to their queues.
    StopArrivals();
}

void RocketsManager::OnFinishLoadingData() {
    // RocketsData points into this object, so the shared pointer is stored first and held for as
    // long as the raw one is used.
    pathData_ = GameDataManager::Instance().PathData();
    RocketsData = &pathData_->RocketsData();
    InitRockets();
}

void RocketsManager::OnResumeGame() {
    // Clearing comes first because the replay makes a new controller for each rocket that still
    // waits or flies. Landings are not stopped here and play on to their delivery.
    ClearControlledRockets();
    HideLaunchedRocketsInBar();
    InitRockets();
}
