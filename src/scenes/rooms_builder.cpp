/*
 * Builds the rooms of a galaxy and the managers that run monkeys, planets and rockets. BuildRooms
 * is the way in and its order matters: prefabs are registered first, the pools then look them up
 * by name, and the planets manager is built from the finished room list. Rooms and pools are put
 * together while inactive and switched on last, so their components wake with the fields already
 * set. The last room is the final room, where BuildFinalRoom replaces the single backdrop and
 * floor with a wide hall, collectibles and a sign.
 */
#include "scenes/rooms_builder.hpp"

#include <iterator>
#include <string>

#include "engine/core/prefab.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "localization/localize_text.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/container_prefabs.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/final_room_message.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/monkey_prefab.hpp"
#include "world/monkey_trophy_behaviour.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planets_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace game::scenes {

namespace {
using engine::GameObject;

// Indexed by room number, so the order here is the order of the rooms.
constexpr const char* kFirstBackgrounds[] = {"room_01_1_bg", "room_01_2_bg", "room_01_3_bg",
                                             "final_room_bg_1"};

using Key = Save::CollectibleKeys;
using Row = Localization::TrophyRowId;

// The final room's collectibles in value order: the name's row and the art.
struct CollectibleArt {
    Key key;
    Row row;
    const char* art;
};
// An entry's index also picks its place: entry i stands on backdrop i / 12 at spot i % 12. Moving
// a row therefore moves the piece in the room.
constexpr CollectibleArt kCollectibles[] = {
    {Key::ArcadeDog, Row::COLLECTIBLE_GEMDOG, "arcade_dog"},
    {Key::ArcadeSpyro, Row::COLLECTIBLE_SPYRO, "arcade_spiro"},
    {Key::MonkeySpaceWindow, Row::COLLECTIBLE_WINDOW, "space_window"},
    {Key::SplatoonRoller, Row::COLLECTIBLE_SPLATOON, "paint_roller"},
    {Key::BallPit, Row::COLLECTIBLE_BALLPIT, "ball_pit"},
    {Key::DanceMachine, Row::COLLECTIBLE_DANCE, "dance_machine"},
    {Key::Llama, Row::COLLECTIBLE_LLAMA, "llama"},
    {Key::Pizza, Row::COLLECTIBLE_PIZZA, "pizza_box"},
    {Key::Map, Row::COLLECTIBLE_MAP, "secret_map"},
    {Key::EvolvoTrophy, Row::COLLECTIBLE_PIXELEVOLVO, "trophy_pixel"},
    {Key::ComputerTrophy, Row::COLLECTIBLE_HELMET, "trophy_helmet"},
    {Key::WickTrophy, Row::COLLECTIBLE_TARNWICK, "trophy_star"},
    {Key::BananaTrophy, Row::COLLECTIBLE_BANANA, "trophy_banana"},
    {Key::GupiTrophy, Row::COLLECTIBLE_GUPI, "trophy_fish"},
    {Key::CellphoneTrophy, Row::COLLECTIBLE_PHONE, "trophy_phone"},
    {Key::Theater, Row::COLLECTIBLE_THEATER, "theater"},
    {Key::GlamStation, Row::COLLECTIBLE_REDCARPET, "red_carpet"},
    {Key::Painting1, Row::COLLECTIBLE_MONKEYPHOTO, "photo_monkey"},
    {Key::Painting2, Row::COLLECTIBLE_DISCOPHOTO, "photo_disco"},
    {Key::Painting3, Row::COLLECTIBLE_DOTCOMPHOTO, "photo_dotcom"},
    {Key::RickMortyGun, Row::COLLECTIBLE_GUN, "portal_gun"},
    {Key::PixarBall, Row::COLLECTIBLE_PIXAR, "star_ball"},
    {Key::PortalMonkey, Row::COLLECTIBLE_PORTAL, "portal_ring"},
    {Key::SimsDiamond, Row::COLLECTIBLE_SIMS, "sim_gem"},
    {Key::DeathStar, Row::COLLECTIBLE_DEATHSTAR, "dark_moon"},
    {Key::MarioCap, Row::COLLECTIBLE_CAPPY, "red_cap"},
    {Key::Chicken, Row::COLLECTIBLE_CHICKEN, "star_chicken"},
    {Key::SanicBoots, Row::COLLECTIBLE_SANIC, "fast_shoes"},
    {Key::PacmanGhost, Row::COLLECTIBLE_PACMAN, "ghost"},
    {Key::Balloons, Row::COLLECTIBLE_BALLONS, "balloons"},
    {Key::IceCreamTruck, Row::COLLECTIBLE_ICECREAM, "sorbet_stand"},
    {Key::BananaPool, Row::COLLECTIBLE_COOLER, "banana_cooler"},
    {Key::Speakers, Row::COLLECTIBLE_SPEAKER, "speakers"},
    {Key::DJStand, Row::COLLECTIBLE_DJ, "dj_set"},
    {Key::HorseFloater, Row::COLLECTIBLE_FLOTI, "pegasus_float"},
    {Key::BananaBanner, Row::COLLECTIBLE_BANNER, "banana_banner"},
};
// A missing or surplus row stops the build; rows in the wrong order do not.
static_assert(std::size(kCollectibles) == Save::kCollectibleKeysCount);

// The final room is three backdrops wide; the camera arrives on the first (the room mover's
// offset) and pans to the third.
constexpr int kFinalRoomViews = 3;
constexpr float kViewWidth = 9;  // a backdrop's width in world units
// The room-local x of the first backdrop's centre. Everything else in the hall is measured from
// it, so the hall moves as a whole when the offset changes.
constexpr float kFirstView = CameraBehaviour::RoomMovement::kFinalRoomCameraOffset;
// Twelve places on each backdrop's floor, view-local: along the back wall, at the sides and by
// the ledge, clear of the middle where trophy monkeys walk most.
constexpr engine::Vector2 kCollectibleSpots[] = {
    {-2.6f, 2.9f}, {-1.3f, 2.9f},  {0.0f, 2.9f},  {1.3f, 2.9f},   {2.6f, 2.9f},  {-2.5f, 1.2f},
    {2.5f, 1.2f},  {-2.6f, -1.0f}, {2.6f, -1.0f}, {-2.3f, -3.4f}, {0.0f, -3.4f}, {2.3f, -3.4f},
};
constexpr int kSpotsPerView = static_cast<int>(std::size(kCollectibleSpots));
// The 36 collectibles fill 3 * 12 places exactly, so one more needs another spot or another
// backdrop.
static_assert(kSpotsPerView * kFinalRoomViews >= Save::kCollectibleKeysCount);

// Expects a room that already has its common values, since it overwrites the level sprite, its
// name and both floor bounds.
void BuildFinalRoom(GameObject& roomObject, Room& room) {
    for (int v = 0; v < kFinalRoomViews; ++v) {
        GameObject& view =
            GameObject::Create("Backdrop_" + std::to_string(v), &roomObject.transform());
        // The backdrops stand edge to edge, at kFirstView plus 0, 9 and 18.
        view.transform().SetLocalPosition({kFirstView + kViewWidth * static_cast<float>(v), 0, 0});
        auto& backdrop = view.AddComponent<engine::SpriteRenderer>();
        // Painted when the room is first shown, or ahead on a spare frame.
        if (v == 0) {
            // The first backdrop takes the room's main sprite slot and the other two are
            // registered as extra art.
            room._levelSprite = backdrop;
            room._levelSpriteName = "final_room_bg_1";
        } else {
            room.SetBackdropArt(backdrop, "final_room_bg_" + std::to_string(v + 1));
        }
    }
    // The camera's limits: it stops one unit inside each marker.
    GameObject& left = GameObject::Create("LeftEnd", &roomObject.transform());
    // The markers end up at kFirstView + 1 and kFirstView + 17. No field keeps them, so their
    // names and their parent are what identifies them.
    left.transform().SetLocalPosition({kFirstView + 1, 0, 0});
    GameObject& right = GameObject::Create("RightEnd", &roomObject.transform());
    right.transform().SetLocalPosition({kFirstView + kViewWidth * (kFinalRoomViews - 1) - 1, 0, 0});

    GameObject& shelf = GameObject::Create("Collectibles", &roomObject.transform());
    for (int i = 0; i < Save::kCollectibleKeysCount; ++i) {
        const CollectibleArt& c = kCollectibles[i];
        // The remainder picks the spot and the quotient the backdrop. For i = 13 that is spot 1 on
        // the second backdrop, so x = kFirstView + 9 - 1.3 = kFirstView + 7.7.
        const engine::Vector2 spot = kCollectibleSpots[i % kSpotsPerView];
        const float viewX = kFirstView + kViewWidth * static_cast<float>(i / kSpotsPerView);
        GameObject& go =
            GameObject::Create(std::string("Collectible_") + c.art, &shelf.transform());
        // Spot heights are measured from half a unit above the floor's centre.
        go.transform().SetLocalPosition({viewX + spot.x, kFloorCenterY + 0.5f + spot.y, 0});
        auto& sprite = go.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::SpriteLibrary::Load(std::string("collectibles/") + c.art));
        go.AddComponent<IsometricSpriteRenderer>().spriteRenderer = &sprite;
        auto& collectible = go.AddComponent<FinalRoomCollectible>();
        collectible.collectibleType = c.key;
        collectible.googleNameKey = c.row;
        // Built switched off, so a collectible stays hidden until it is turned on.
        go.SetActive(false);
    }
    // The sign on the last backdrop's wall: a thank-you and the galaxy's monkeys discovered.
    GameObject& sign = engine::CreateUIObject("FinalRoomMessage", &roomObject.transform());
    auto& canvas = sign.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    // Keeps the sign from catching taps meant for the room around it.
    canvas.SetRaycasting(false);
    // The cast relies on CreateUIObject giving its object a RectTransform.
    auto& signRect = static_cast<engine::RectTransform&>(sign.transform());
    // Sets the size and a zero position, so the real position has to follow it.
    signRect.SetCentered({500, 170}, {0, 0});
    // On the wall, clear of the head-up display's corners.
    signRect.SetLocalPosition({kFirstView + kViewWidth * (kFinalRoomViews - 1) - 0.5f, 4.45f, 0});
    // Turns canvas units into world units: 500 by 170 becomes 3.5 by 1.19, well within the 9 units
    // of a backdrop.
    signRect.SetLocalScale({0.007f, 0.007f, 1});
    engine::GameObject& board = engine::CreateUIObject("Board", &sign.transform());
    static_cast<engine::RectTransform&>(board.transform()).SetStretched();
    auto& boardImage = board.AddComponent<engine::Image>();
    boardImage.SetSprite(engine::SpriteLibrary::Load("hud/panel"));
    boardImage.SetType(engine::Image::Type::Sliced);
    // Makes a gold, outlined text on the board. It captures the board by reference, so it is only
    // good inside this function.
    auto text = [&](const char* name, engine::Vector2 size, engine::Vector2 at,
                    float fontSize) -> engine::Text& {
        engine::GameObject& go = engine::CreateUIObject(name, &board.transform());
        static_cast<engine::RectTransform&>(go.transform()).SetCentered(size, at);
        auto& t = go.AddComponent<engine::Text>();
        t.SetFontSize(fontSize);
        t.SetAlignment(engine::TextAnchor::MiddleCenter);
        t.SetColor({1, 0.9f, 0.5f, 1});
        t.SetOutline({0.1f, 0.05f, 0.15f, 1}, 2);
        t.SetResizeTextForBestFit(true);
        t.SetResizeTextMinSize(fontSize * 0.45f);
        return t;
    };
    auto& message = sign.AddComponent<FinalRoomMessage>();
    message.dadaText = text("Thanks", {460, 70}, {0, 38}, 48);
    // The label reaches from x = -220 to 100 and the count from 120 to 230, so the two keep apart
    // on a board that ends at 250.
    engine::Text& discovered = text("DiscoveredLabel", {320, 56}, {-60, -42}, 36);
    auto& label = discovered.gameObject().AddComponent<Localization::LocalizeText>();
    label.Row = Localization::GameRowId::MONKEYS_DISCOVERED;
    label.uiText = discovered;
    message.monkeysDiscoveredText = text("DiscoveredCount", {110, 56}, {175, -42}, 42);

    // The whole hall's floor: trophy monkeys and golden containers keep to it.
    const float width = kViewWidth * (kFinalRoomViews - 1) + kFloorWidth;
    const engine::Bounds floor(
        {kFirstView + kViewWidth * (kFinalRoomViews - 1) / 2, kFloorCenterY, 0},
        {width, kFloorHeight, 0});
    // Both bounds get the same area; changing one alone would let the two kinds of users differ.
    room._localBounds = floor;
    room._trophyBounds = floor;
}

}  // namespace

// Must run before any of the pools below is made, because MakePool looks its prefab up by name
// straight away.
void RegisterRoomPrefabs() {
    RegisterMonkeyPrefab();
    RegisterContainerPrefabs();
    engine::Prefabs::Register("Rocket", [](GameObject& root) {
        auto& body = root.AddComponent<engine::SpriteRenderer>();
        body.SetSprite(engine::SpriteLibrary::Load("rocket"));
        // The sprite lives on the root itself here, so the controller is given that renderer
        // directly.
        root.AddComponent<RocketController>().body = body;
    });
    engine::Prefabs::Register("RocketInBar", [](GameObject& root) {
        GameObject& icon = engine::CreateUIObject("Icon", &root.transform());
        // The icon is a child, so its 52 by 40 size does not depend on the root's rect.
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
        // The puff starts off while the rocket starts visible; the spawner holds both renderers to
        // work with.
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
    // Adding the pooler to an active object could wake it before its prefab and size are set.
    go.SetActive(false);
    auto& pool = go.AddComponent<Misc::Poolers::SimpleObjectPooler>();
    pool.ObjectToPool = engine::Prefabs::Get(prefab);
    pool.PoolSize = size;
    go.SetActive(true);
    return pool;
}

}  // namespace

// Works for ordinary rooms and the final one. The index sets the room's place in the world, its
// monkey orders, its save slot and its background, so each room needs its own index.
Room& BuildRoom(int index, bool finalRoom, bool withSpawner) {
    GameObject& go =
        GameObject::Create(finalRoom ? std::string("FinalRoom") : "Room_" + std::to_string(index));
    // Held inactive until every field is set, so that neither the room nor the planet below it
    // wakes half filled.
    go.SetActive(false);
    // Rooms stand in a row along x: index 2 is two separations from the origin.
    go.transform().SetPosition({RoomsManager::kRoomSeparation * static_cast<float>(index), 0, 0});

    auto& background = go.AddComponent<engine::SpriteRenderer>();

    GameObject& planetObject = GameObject::Create("Planet", &go.transform());
    auto& planet = planetObject.AddComponent<PlanetBehaviour>();
    // Ties the planet to the same index as the room's save data further down.
    planet.structure.saveReference->index = index;

    auto& room = go.AddComponent<Room>();
    if (finalRoom) {
        // Only trophies live here: no ordinary order fits, and reaching the top order counts.
        room.baseMinMonkeyOrder = 18;
        // A minimum of 18 above a maximum of 17 makes an empty range, which is how ordinary orders
        // are kept out.
        room.baseMaxMonkeyOrder = 17;
    } else {
        // Each room covers six orders that follow on from the previous room: index 0 has 0 to 5
        // and index 2 has 12 to 17.
        room.baseMinMonkeyOrder = 6 * index;
        room.baseMaxMonkeyOrder = 6 * index + 5;
    }
    // The floor is centred on the room; the final room replaces it with its wider one.
    const engine::Bounds floor({0, kFloorCenterY, 0}, {kFloorWidth, kFloorHeight, 0});
    room._localBounds = floor;
    room._trophyBounds = floor;
    room._levelSprite = background;
    // An index outside the table leaves the name as it was instead of reading past the end.
    if (index >= 0 && index < static_cast<int>(std::size(kFirstBackgrounds)))
        room._levelSpriteName = kFirstBackgrounds[index];
    room._handleLevelSpriteChange = !finalRoom;
    // Has to come after the lines above, or they would put the single-view floor and sprite back.
    if (finalRoom) BuildFinalRoom(go, room);
    // Where a new player starts: painted ahead behind the splash, so the game's first frame
    // does not wait for it.
    if (index == 0) engine::SpriteLibrary::PaintAhead(room._levelSpriteName);
    room.referencedPlanet = planet;
    room._defaultRoomSaveData.index = index;
    // Only the first room is open by default.
    room._defaultRoomSaveData.isUnlocked = index == 0;

    // The spawner is added while the room is inactive, so its room is known before it wakes.
    if (withSpawner) go.AddComponent<BabyMonkeySpawner>()._room = room;
    go.SetActive(true);
    return room;
}

// The pools are children of the manager's object, so they live and go with it. The sizes are what
// each pool is filled with at the start, from 24 monkeys down to 2 trophy containers.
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

// The room list must be complete by now: the planets are read from it once and not followed later.
PlanetsManager& BuildPlanetsManager(const RoomsManager& rooms) {
    auto& planets = GameObject::Create("PlanetsManager").AddComponent<PlanetsManager>();
    for (int i = 0; i < kGalaxyRoomCount; ++i)
        if (auto definition = engine::Resources::Load<PlanetSO>("Planet_" + std::to_string(i)))
            planets.availablePlanetsStructure.push_back(std::move(definition));
    // A missing room adds an empty reference rather than nothing, so planet i still belongs to
    // room i.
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

// RoomsManager must exist beforehand, since its instance is filled here and not created.
void BuildRooms() {
    RegisterRoomPrefabs();
    auto& rooms = RoomsManager::Instance();
    BuildMonkeyManager();
    // Clearing first keeps list position and room index equal even if the list already had
    // entries.
    rooms.availableRooms.clear();
    for (int i = 0; i < kGalaxyRoomCount; ++i)
        rooms.availableRooms.emplace_back(BuildRoom(i, i == kGalaxyRoomCount - 1, i == 0));
    // Matches the room built with finalRoom set in the loop above: with a count of 4, that is
    // index 3.
    rooms.finalRoomIndex = kGalaxyRoomCount - 1;
    BuildPlanetsManager(rooms);
    BuildRocketsManager();
    // Known before its Awake: the display's planet buttons join it as they are built.
    PlanetBarSelectorManager::Instance =
        &GameObject::Create("PlanetBarSelectorManager").AddComponent<PlanetBarSelectorManager>();
}

}  // namespace game::scenes
