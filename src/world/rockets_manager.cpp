#include "world/rockets_manager.hpp"

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "foundation/game_data_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(RocketArriveMonkeySpawner)

void RocketsManager::CreateNewRocket(int planetIndex) {
    // Until rockets fly the request waits in the galaxy's saved queue, so the two monkeys that
    // fused into it are not lost: the rockets' own feature launches what it finds there.
    RocketsData& rockets = GameDataManager::Instance().PathData()->RocketsData();
    auto rocket = std::make_shared<RocketStructure>();
    rocket->planetIndex = planetIndex;
    rocket->timeRemaining = 0;
    rocket->isQueue = true;
    rocket->rocketId = ++rockets.SentRockets;
    rockets.QueuedRockets.push_back(std::move(rocket));
    engine::Log::Info("Rocket " + std::to_string(rockets.SentRockets) + " waits at planet " +
                      std::to_string(planetIndex) + "; rockets do not fly yet");
}

void RocketArriveMonkeySpawner::Config(int planetIndex, engine::Vector3 position) {
    rocketPlanetIndex = planetIndex;
    spawnPosition = position;
    transform().SetPosition(position);
}

void RocketArriveMonkeySpawner::Activate() {
    gameObject().SetActive(true);
    StartCoroutine(Land());
}

engine::Task RocketArriveMonkeySpawner::Land() {
    co_await engine::WaitForSeconds(kLandingSeconds);
    SpawnMonkey();
    gameObject().SetActive(false);
}

void RocketArriveMonkeySpawner::SpawnMonkey() {
    auto& rooms = RoomsManager::Instance();
    Room* room = rooms.GetRoomByIndex(rocketPlanetIndex);
    if (!room) return;
    if (room->IsAtMaxCapacity()) {
        // The room filled up while the rocket came down: the monkey waits at its planet again.
        Room* from = rooms.GetRoomByIndex(rocketPlanetIndex - 1);
        PlanetBehaviour* planet = from ? from->referencedPlanet.get() : nullptr;
        if (planet) {
            planet->structure.saveReference->queueMonkeys += 1;
        } else {
            engine::Log::Warning("Room " + std::to_string(rocketPlanetIndex) +
                                 " is full and has no planet before it to wait at");
        }
        return;
    }
    const int order = room->minMonkeyOrder;
    if (MonkeyManager::Instance().CreateMonkey(order, *room, spawnPosition))
        room->UpdateMonkeyReference(order, 1);
}
