#include "scenes/rooms_builder.hpp"

#include <iterator>
#include <string>

#include "engine/core/prefab.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/container_prefabs.hpp"
#include "world/monkey_manager.hpp"
#include "world/monkey_prefab.hpp"
#include "world/monkey_trophy_behaviour.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planets_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/rooms_manager.hpp"

namespace game::scenes {

namespace {
using engine::GameObject;

constexpr const char* kFirstBackgrounds[] = {"room_01_1_bg", "room_01_2_bg", "room_01_3_bg",
                                             "final_room_bg_1"};

}  // namespace

void RegisterRoomPrefabs() {
    RegisterMonkeyPrefab();
    RegisterContainerPrefabs();
    engine::Prefabs::Register("TrophyMonkey", [](GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<MonkeyTrophyBehaviour>();
    });
    engine::Prefabs::Register("Rocket", [](GameObject& root) {
        auto& body = root.AddComponent<engine::SpriteRenderer>();
        body.SetSprite(engine::SpriteLibrary::Load("rocket"));
        root.AddComponent<RocketController>().body = body;
    });
    engine::Prefabs::Register("RocketInBar", [](GameObject& root) {
        GameObject& icon = engine::CreateUIObject("Icon", &root.transform());
        static_cast<engine::RectTransform&>(icon.transform()).SetCentered({52, 40});
        icon.AddComponent<engine::Image>().SetSprite(engine::SpriteLibrary::Load("rocket_icon"));
        root.AddComponent<RocketUI>();
    });
    engine::Prefabs::Register("RocketArrived", [](GameObject& root) {
        auto& landing = root.AddComponent<RocketArriveMonkeySpawner>();
        GameObject& rocket = GameObject::Create("Rocket", &root.transform());
        auto& rocketSprite = rocket.AddComponent<engine::SpriteRenderer>();
        rocketSprite.SetSprite(engine::SpriteLibrary::Load("rocket_flying"));
        GameObject& puff = GameObject::Create("Puff", &root.transform());
        auto& puffSprite = puff.AddComponent<engine::SpriteRenderer>();
        puffSprite.SetSprite(engine::SpriteLibrary::Load("landing_puff"));
        puff.SetActive(false);
        landing.rocket = rocketSprite;
        landing.puff = puffSprite;
    });
}

namespace {

// A pool on its own object under `parent`, filled when it wakes.
engine::Ref<Misc::Poolers::SimpleObjectPooler> MakePool(const std::string& name, const char* prefab,
                                                        int size, engine::Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    go.SetActive(false);
    auto& pool = go.AddComponent<Misc::Poolers::SimpleObjectPooler>();
    pool.ObjectToPool = engine::Prefabs::Get(prefab);
    pool.PoolSize = size;
    go.SetActive(true);
    return pool;
}

}  // namespace

Room& BuildRoom(int index, bool finalRoom, bool withSpawner) {
    GameObject& go =
        GameObject::Create(finalRoom ? std::string("FinalRoom") : "Room_" + std::to_string(index));
    go.SetActive(false);
    go.transform().SetPosition({RoomsManager::kRoomSeparation * static_cast<float>(index), 0, 0});

    auto& background = go.AddComponent<engine::SpriteRenderer>();

    GameObject& planetObject = GameObject::Create("Planet", &go.transform());
    auto& planet = planetObject.AddComponent<PlanetBehaviour>();
    planet.structure.saveReference->index = index;

    auto& room = go.AddComponent<Room>();
    if (finalRoom) {
        // Only trophies live here: no ordinary order fits, and reaching the top order counts.
        room.baseMinMonkeyOrder = 18;
        room.baseMaxMonkeyOrder = 17;
    } else {
        room.baseMinMonkeyOrder = 6 * index;
        room.baseMaxMonkeyOrder = 6 * index + 5;
    }
    const engine::Bounds floor({0, kFloorCenterY, 0}, {kFloorWidth, kFloorHeight, 0});
    room._localBounds = floor;
    room._trophyBounds = floor;
    room._levelSprite = background;
    if (index >= 0 && index < static_cast<int>(std::size(kFirstBackgrounds)))
        room._levelSpriteName = kFirstBackgrounds[index];
    room._handleLevelSpriteChange = !finalRoom;
    room.referencedPlanet = planet;
    room._defaultRoomSaveData.index = index;
    room._defaultRoomSaveData.isUnlocked = index == 0;

    if (withSpawner) go.AddComponent<BabyMonkeySpawner>()._room = room;
    go.SetActive(true);
    return room;
}

MonkeyManager& BuildMonkeyManager() {
    GameObject& managerObject = GameObject::Create("MonkeyManager");
    auto& monkeys = managerObject.AddComponent<MonkeyManager>();
    engine::Transform& pools = managerObject.transform();
    monkeys._monkeyObjectPooler = MakePool("MonkeyPool", "Monkey", 24, pools);
    monkeys._babyMonkeyContainerObjectPooler =
        MakePool("BabyContainerPool", "BabyMonkeyContainer", 8, pools);
    monkeys._monkeyBoxContainerObjectPooler = MakePool("MonkeyBoxPool", "MonkeyBox", 4, pools);
    monkeys._monkeyTrophyObjectPooler = MakePool("TrophyMonkeyPool", "TrophyMonkey", 4, pools);
    monkeys._monkeyTrophyContainerObjectPooler =
        MakePool("TrophyContainerPool", "TrophyMonkeyContainer", 2, pools);
    return monkeys;
}

PlanetsManager& BuildPlanetsManager(const RoomsManager& rooms) {
    auto& planets = GameObject::Create("PlanetsManager").AddComponent<PlanetsManager>();
    for (int i = 0; i < kGalaxyRoomCount; ++i)
        if (auto definition = engine::Resources::Load<PlanetSO>("Planet_" + std::to_string(i)))
            planets.availablePlanetsStructure.push_back(std::move(definition));
    for (const auto& room : rooms.availableRooms)
        planets.planets.push_back(room ? room->referencedPlanet : engine::Ref<PlanetBehaviour>());
    return planets;
}

RocketsManager& BuildRocketsManager() {
    GameObject& rocketsObject = GameObject::Create("RocketsManager");
    auto& rockets = rocketsObject.AddComponent<RocketsManager>();
    engine::Transform& pools = rocketsObject.transform();
    rockets.rocketPoolObject = MakePool("RocketPool", "Rocket", 6, pools);
    rockets.rocketInBarPool = MakePool("RocketInBarPool", "RocketInBar", 4, pools);
    rockets.rocketArrivedParticlePool = MakePool("RocketArrivedPool", "RocketArrived", 3, pools);
    return rockets;
}

void BuildRooms() {
    RegisterRoomPrefabs();
    auto& rooms = RoomsManager::Instance();
    BuildMonkeyManager();
    rooms.availableRooms.clear();
    for (int i = 0; i < kGalaxyRoomCount; ++i)
        rooms.availableRooms.emplace_back(BuildRoom(i, i == kGalaxyRoomCount - 1, i == 0));
    rooms.finalRoomIndex = kGalaxyRoomCount - 1;
    BuildPlanetsManager(rooms);
    BuildRocketsManager();
    // Known before its Awake: the display's planet buttons join it as they are built.
    PlanetBarSelectorManager::Instance =
        &GameObject::Create("PlanetBarSelectorManager").AddComponent<PlanetBarSelectorManager>();
}

}  // namespace game::scenes
