/*
 * Brings containers into a room on a countdown and turns opened containers and boxes into monkeys.
 * The time left lives in the loaded galaxy's BabySpawnerRemainingTime: CountDown lowers it per
 * frame, BabyMonkeyTapper shows it and takes a second off per tap. A container exists twice, as a
 * scene object and as a saved entry, matched by position when it is opened. Opening one posts
 * BabyMonkeyCreated, which the spawner counts. Work starts at OnFinishLoadingData, since the
 * record, the saved rooms and the intervals are not there earlier.
 */
#include "world/baby_monkey_spawner.hpp"
#include "engine/core/math.hpp"
#include "world/room_position_utils.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/modifiers_control.hpp"
#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/sys/culture.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "localization/localize_text.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "ui/ui_numbers.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(InGame::RoomLevel::BabyMonkeySpawner, ENGINE_M(OnResumeGame),
               ENGINE_M(OnFinishLoadingData), ENGINE_M(OnStartGalaxyChange),
               ENGINE_M(BabyMonkeyCreated), ENGINE_M(CountDown))
ENGINE_METHODS(BabyMonkeyContainerBehaviour, ENGINE_M(SpawnMonkey))
ENGINE_METHODS(BoxMonkeyContainerBehavior, ENGINE_M(SpawnMonkey))
ENGINE_METHODS(BabyMonkeyTapper, ENGINE_M(OnFinishLoadingData), ENGINE_M(RoomChanged),
               ENGINE_M(OnButtonTap))

using Misc::NotificationCenter;
using Save::NotificationKeys;

namespace {

// The galaxy hub once a galaxy has loaded; null before (asking it for PathData then only logs
// an error).
GameDataManager* LoadedHub() {
    if (!GameDataManager::HasInstance()) return nullptr;
    GameDataManager& hub = GameDataManager::Instance();
    return hub.LoadedPathData ? &hub : nullptr;
}

// Falls back to order 1 until a galaxy is loaded.
int GalaxyLowestOrder() {
    GameDataManager* hub = LoadedHub();
    return hub && hub->CurrentGalaxyData ? hub->CurrentGalaxyData->minMonkeyOrder : 1;
}

int FinishedTutorialIndex() {
    return TutorialManager::Instance().finishedTutorialIndex();
}

// Compared with a squared length, so it stands for a distance of 0.00001 and no square root is
// needed.
constexpr float kSamePositionSqr = 1e-10f;

bool SamePosition(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSamePositionSqr;
}

// The shared part of opening a container or a box: the monkey in the current room, counted.
// False when no monkey could be made, and then nothing changed.
bool OpenInto(engine::Behaviour& opened, int order) {
    const engine::Vector3 at = opened.transform().position();
    InGame::ParticleManager::Instance().GenerateParticle(InGame::ParticleType::Fusion,
                                                         at + engine::Vector3(0, 0.5f, 0));
    Room* room = RoomsManager::Instance().currentRoom.get();
    if (!room) {
        engine::Log::Error("No current room to open " + opened.gameObject().name() + " in");
        return false;
    }
    if (!MonkeyManager::Instance().CreateMonkey(order, engine::Vector3(at.x, at.y, 0))) {
        // Counting a monkey that is not there would bring it back on the next load.
        engine::Log::Error("No monkey of order " + std::to_string(order) + " for " +
                           opened.gameObject().name());
        return false;
    }
    EffectController::Instance().PlayCombineMonkeyFX();
    // The room's saved count goes up only after the monkey exists, for the reason given above.
    room->UpdateMonkeyReference(order, 1);
    return true;
}

}  // namespace

// ---- spawner ------------------------------------------------------------------------------------

namespace InGame::RoomLevel {

void BabyMonkeySpawner::Awake() {
    auto& center = NotificationCenter::Instance();
    center.AddObserver(this, NotificationKeys::OnResumeGame);
    center.AddObserver(this, NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, NotificationKeys::BabyMonkeyCreated);
    tutorialFinished_ =
        TutorialManager::OnTutorialFinished.Subscribe(*this, [this] { OnTutorialFinished(); });
    _room = GetComponent<Room>();
}

void BabyMonkeySpawner::OnDestroy() {
    tutorialFinished_ = {};
}

// Without a ModifiersControl the minimum time applies, so callers still get an interval.
float BabyMonkeySpawner::MiracleOfLifeSpawnTime() {
    ModifiersControl* modifiers = ModifiersControl::instance.get();
    return modifiers ? modifiers->GetMiracleOfLifeSpawnTime()
                     : ModifiersControl::kMinMiracleOfLifeSpawnTime;
}

void BabyMonkeySpawner::UpdateSpawnRatio(float newSpawnRatio) {
    spawnTime = newSpawnRatio;
    CheckForUpgradeAvailability();
}

void BabyMonkeySpawner::CheckForUpgradeAvailability() {
    NotificationCenter::Instance().AddObserver(this, NotificationKeys::BabyMonkeyMakerPurchased);
    ModifiersControl* modifiers = ModifiersControl::instance.get();
    const int level = modifiers ? modifiers->GetMiracleOfLifeLevel() : 0;
    // A bought level or a finished first tutorial part unlocks the countdown; until one of them
    // holds, no countdown is started.
    if (level > 0 || FinishedTutorialIndex() >= 0) _upgradePurchased = true;
    if (!_upgradePurchased) return;

    const float interval = MiracleOfLifeSpawnTime();
    // Each counted baby monkey makes the wait one second longer: an interval of 10 with 4 created
    // gives 14. It is used only when countCreatedMonkeys is set.
    cheatingTime = interval + static_cast<float>(currentBabyMonkeysCreated);
    spawnTime = countCreatedMonkeys ? cheatingTime : interval;
    // Stopping first keeps two countdowns from lowering the same time. The new one begins with a
    // full interval, so whatever had run off is lost.
    StopCoroutine("CountDown");
    StartCoroutine("CountDown");
}

// The share of the interval still left: 3 of 12 seconds gives 0.25. It drops below 0 while a full
// room holds the time under zero, so the tapper clamps what it makes of it.
float BabyMonkeySpawner::CurrentSpawnPercentage() const {
    GameDataManager* hub = LoadedHub();
    if (!hub || !(currentSpawnTime > 0)) return 0;
    return hub->PathData()->BabySpawnerRemainingTime / currentSpawnTime;
}

engine::Task BabyMonkeySpawner::CountDown() {
    GameDataManager* hub = LoadedHub();
    if (!hub) co_return;
    // The countdown starts full, replacing the time in the galaxy's record.
    hub->PathData()->BabySpawnerRemainingTime = spawnTime;
    currentSpawnTime = spawnTime;
    countingDown = true;
    while (countingDown) {
        // The galaxy's record, looked up each frame: a galaxy change ends this task before
        // another galaxy's record becomes current.
        float& remaining = GameDataManager::Instance().PathData()->BabySpawnerRemainingTime;
        // Lowering stops at the first value at or below 0: 0.01 less a frame of 0.016 rests at
        // -0.006 however long the room stays full.
        if (remaining > 0) remaining -= engine::Time::deltaTime();
        // While the room is full the time stays at or below 0, so the container comes in the
        // first frame with space.
        if (remaining <= 0 && PlaceContainer()) {
            EffectController::Instance().playAppearMonkeyFX();
            // The next wait begins only once a container is placed; a refused one leaves the time
            // expired and is tried again next frame.
            remaining = countCreatedMonkeys ? cheatingTime : spawnTime;
            currentSpawnTime = spawnTime;
        }
        co_await engine::WaitForNextFrame{};
    }
}

// Places one container and records it. False means no room component or no space, and then nothing
// was added.
bool BabyMonkeySpawner::PlaceContainer() {
    if (!_room) return false;
    MonkeyManager& monkeys = MonkeyManager::Instance();
    if (!monkeys.CanCreateMonkey(GalaxyLowestOrder(), *_room, false)) return false;
    const engine::Vector3 at = monkeys.CreateBabyMonkeyContainer(_room->LevelBounds());
    // The entry takes the very position the container was given, because SpawnMonkey later finds
    // it by comparing places.
    _room->RoomSaveData().monkeyContainers.push_back({at});
    return true;
}

// How many containers an absence is worth. At an interval of 10, 25 seconds is 2.5 and gives 2,
// while 35 seconds is 3.5 and gives 4.
int BabyMonkeySpawner::IntervalsAway(float offlineSeconds, float interval) {
    // Written as negations so that a NaN is refused along with zero and negative values.
    if (!(interval > 0) || !(offlineSeconds > 0)) return 0;
    // The default rounding mode rounds a half to the even neighbour.
    const double n = std::nearbyint(static_cast<double>(offlineSeconds) / interval);
    // No room ever takes more containers than it has places.
    return n >= Room::MaxCapacity ? Room::MaxCapacity : static_cast<int>(n);
}

void BabyMonkeySpawner::SpawnFromOffline() {
    // A player who has not finished the first part gets nothing for time away, and without an
    // interval there is nothing to count in.
    if (!(spawnTime > 0) || FinishedTutorialIndex() < 0) return;
    const int n = IntervalsAway(offlineTime, spawnTime);
    // The room only fills up meanwhile, so the first refusal holds for the rest.
    for (int i = 0; i < n && PlaceContainer(); ++i) {
    }
}

void BabyMonkeySpawner::OnFinishLoadingData() {
    // Loaded first, because CheckForUpgradeAvailability below adds this count to the interval.
    currentBabyMonkeysCreated = Misc::SaveManager::Instance().LoadBabyMonkeysCreated();
    MonkeyManager& monkeys = MonkeyManager::Instance();
    // The rooms manager has already given every room its saved record.
    if (_room) {
        const engine::Bounds floor = _room->LevelBounds();
        for (auto& container : _room->RoomSaveData().monkeyContainers) {
            // The saved place moves with it, so opening the container finds its entry.
            container.position = RoomPositionUtils::ClampInsideRoom(floor, container.position);
            // Only the scene object is made here. The entry is already in the record, and going
            // through PlaceContainer would add a second one.
            monkeys.CreateBabyMonkeyContainer(floor, container.position);
        }
    }
    // Boxes can stand in any available room, unlike containers, which are restored for the
    // spawner's own room alone.
    for (const auto& ref : RoomsManager::Instance().availableRooms) {
        Room* room = ref.get();
        if (!room) continue;
        const engine::Bounds floor = room->LevelBounds();
        for (auto& box : room->RoomSaveData().monkeyBoxes) {
            box.position = RoomPositionUtils::ClampInsideRoom(floor, box.position);
            monkeys.CreateBoxVenderMonkeyContainer(floor, box.position, box.monkeyOrder);
        }
    }
    // Has to come before SpawnFromOffline, which divides the time away by the spawnTime set here.
    CheckForUpgradeAvailability();
    offlineTime =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0;
    SpawnFromOffline();
}

// The restored containers and the running countdown stay as they are; only the time away is paid
// out.
void BabyMonkeySpawner::OnResumeGame() {
    offlineTime =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0;
    SpawnFromOffline();
}

void BabyMonkeySpawner::OnStartGalaxyChange() {
    // CountDown tests the flag after its wait and ends; the next CheckForUpgradeAvailability that
    // finds the countdown unlocked starts it again.
    countingDown = false;
}

void BabyMonkeySpawner::OnTutorialFinished() {
    // The end of the first part is what unlocks the countdown for a new player. Later parts
    // restart it with a full interval.
    CheckForUpgradeAvailability();
}

void BabyMonkeySpawner::BabyMonkeyCreated() {
    engine::Log::Info("Baby Monkey Created");
    MonkeyManager::Instance().IncreaseTotalMonkeysBornFromIncubator();
    if (!countCreatedMonkeys) return;
    ++currentBabyMonkeysCreated;
    // Keeps cheatingTime equal to the interval plus the count. A countdown already running takes
    // the new value at its next refill.
    cheatingTime += 1;
    Misc::SaveManager::Instance().SaveBabyMonkeysCreated(currentBabyMonkeysCreated);
}

}  // namespace InGame::RoomLevel

// ---- containers and boxes -----------------------------------------------------------------------

void BabyMonkeyContainerBehaviour::OnEnable() {
    GameDataManager* hub = LoadedHub();
    if (!hub || !hub->CurrentGalaxyData || !ContainerAnimator) return;
    const std::string& name = hub->CurrentGalaxyData->BabyContainerAnimator;
    // Containers are enabled again and again, so a controller already in place is not reloaded;
    // the same name loads again if the animator has none.
    if (name.empty() || (name == controllerName_ && ContainerAnimator->controller())) return;
    auto controller = engine::Resources::Load<engine::AnimatorController>(name);
    controllerName_ = name;
    if (controller) ContainerAnimator->SetController(std::move(controller));
}

void BabyMonkeyContainerBehaviour::Update() {
    if (InGame::Tutorial::FirstTouchBeganOn(gameObject())) SpawnMonkey();
}

void BabyMonkeyContainerBehaviour::OnMouseDown() {
    SpawnMonkey();
}

void BabyMonkeyContainerBehaviour::SpawnMonkey() {
    // The baby's order comes from the first room, not the current one; the galaxy's lowest order
    // stands in when there is no first room.
    Room* first = RoomsManager::Instance().GetRoomByIndex(0);
    const int order = first ? first->minMonkeyOrder : GalaxyLowestOrder();
    // On failure the container and its saved entry both stay, so it can be tapped again.
    if (!OpenInto(*this, order)) return;
    // OpenInto has just succeeded, which it does only with a current room, so this needs no test.
    auto& saved = RoomsManager::Instance().currentRoom->RoomSaveData().monkeyContainers;
    const engine::Vector3 at = transform().position();
    auto it = std::find_if(saved.begin(), saved.end(),
                           [&](const auto& c) { return SamePosition(c.position, at); });
    // Without this the opened container would come back at the next load. At most one entry goes,
    // even if two share the place.
    if (it != saved.end()) saved.erase(it);
    // Reaches BabyMonkeySpawner::BabyMonkeyCreated, which raises the born total and, if counting
    // is on, the next wait.
    NotificationCenter::Instance().PostNotification(this, NotificationKeys::BabyMonkeyCreated);
    gameObject().SetActive(false);
}

void BoxMonkeyContainerBehavior::Update() {
    ShowOrder();
    if (InGame::Tutorial::FirstTouchBeganOn(gameObject())) SpawnMonkey();
}

void BoxMonkeyContainerBehavior::OnMouseDown() {
    SpawnMonkey();
}

void BoxMonkeyContainerBehavior::ShowOrder() {
    if (orderCanvas) {
        // The box sprite's own order: a hair nearer the camera, the label draws just over the
        // box and under whatever stands in front of it.
        orderCanvas->SetSortingOrder(
            IsometricSpriteRenderer::SortingOrderFor(transform().position().y));
    }
    // The text is rebuilt only when the order differs from the one shown, as this runs each frame.
    if (shownOrder_ == monkeyOrder || !orderText) return;
    shownOrder_ = monkeyOrder;
    orderText->SetText(std::to_string(monkeyOrder));
}

void BoxMonkeyContainerBehavior::SpawnMonkey() {
    // Opening a box posts no BabyMonkeyCreated, so it neither counts as born from the incubator
    // nor lengthens the wait.
    if (!OpenInto(*this, monkeyOrder)) return;
    auto& saved = RoomsManager::Instance().currentRoom->RoomSaveData().monkeyBoxes;
    const engine::Vector3 at = transform().position();
    // Boxes bought during the tutorial all stand at the room's centre: the order tells them
    // apart, so the entry removed is the box opened.
    auto it = std::find_if(saved.begin(), saved.end(), [&](const auto& b) {
        return b.monkeyOrder == monkeyOrder && SamePosition(b.position, at);
    });
    if (it != saved.end()) saved.erase(it);
    gameObject().SetActive(false);
}

// ---- tapper -------------------------------------------------------------------------------------

void BabyMonkeyTapper::Awake() {
    auto& center = NotificationCenter::Instance();
    center.AddObserver(this, NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, NotificationKeys::RoomChanged);
}

void BabyMonkeyTapper::Start() {
    if (!MonkeySpawner) MonkeySpawner = engine::FindObjectOfType<BabyMonkeySpawner>();
}

void BabyMonkeyTapper::OnEnable() {
    TakeGalaxySprites();
}

void BabyMonkeyTapper::OnFinishLoadingData() {
    // Looks again in case Start found no spawner; Update shows nothing until there is one.
    if (!MonkeySpawner) MonkeySpawner = engine::FindObjectOfType<BabyMonkeySpawner>();
    TakeGalaxySprites();
}

void BabyMonkeyTapper::TakeGalaxySprites() {
    GameDataManager* hub = LoadedHub();
    // OnEnable can come before a galaxy is loaded; OnFinishLoadingData then calls this again with
    // the data there.
    if (!hub || !hub->CurrentGalaxyData) return;
    const GalaxyDataSO& galaxy = *hub->CurrentGalaxyData;
    if (ImageFiller) ImageFiller->SetSprite(engine::SpriteLibrary::Load(galaxy.MonkeyTapperOff));
    if (ImageButton) {
        if (auto* image = ImageButton->GetComponent<engine::Image>())
            image->SetSprite(engine::SpriteLibrary::Load(galaxy.MonkeyTapperOn));
    }
}

void BabyMonkeyTapper::Show(const std::string& text, float fill) {
    // Called each frame, so the text is set only when it differs.
    if (RemainingTimeText && RemainingTimeText->text() != text) RemainingTimeText->SetText(text);
    if (ImageFiller) ImageFiller->SetFillAmount(fill);
}

void BabyMonkeyTapper::Update() {
    // Before the first galaxy has loaded there is no countdown to show.
    GameDataManager* hub = LoadedHub();
    if (!hub || !MonkeySpawner) return;
    const float remaining = hub->PathData()->BabySpawnerRemainingTime;
    if (remaining > 0) {
        // Rounded up: 0.3 seconds left still shows 1, and 0 appears only when the time has run
        // out.
        const int seconds = engine::Mathf::SaturatingToInt(std::ceil(remaining));
        // The fill moves between 0.2 and 0.96 of the image: with half the time left it is 0.2 +
        // 0.5 * 0.76 = 0.58.
        const float fill = engine::Mathf::Clamp01(
            engine::Mathf::Lerp(0.2f, 0.96f, MonkeySpawner->CurrentSpawnPercentage()));
        const engine::Culture* culture = &engine::Culture::Current();
        // The text depends on the culture's separators as well as the number, so a change of
        // either rebuilds it; other frames reuse it.
        if (seconds != shownSeconds_ || culture != shownCulture_) {
            secondsText_ = UI_Numbers::ToNumberUI(static_cast<std::int32_t>(seconds));
            shownSeconds_ = seconds;
            shownCulture_ = culture;
        }
        Show(secondsText_, fill);
        if (ImageButton) ImageButton->SetInteractable(true);
        return;
    }
    const Room* room = MonkeySpawner->_room.get();
    // The time has run out here. A full room is why no container came, so the label says so
    // instead of showing 0.
    if (room && room->IsAtMaxCapacity()) {
        const int language = Localization::LocalizeText::CurrentLanguageIndex();
        // The translated word is looked up once per language, not per frame.
        if (language != fullLanguage_) {
            fullText_ = Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::FULL);
            fullLanguage_ = language;
        }
        Show(fullText_, 1);
        return;
    }
    // Time is up but the room has space: this lasts until CountDown places the container and
    // refills the time.
    Show("0", 1);
    if (ImageButton) ImageButton->SetInteractable(true);
}

void BabyMonkeyTapper::OnButtonTap() {
    RoomsManager& rooms = RoomsManager::Instance();
    // From any room but the first, a tap takes the player to planet 0 and leaves the countdown
    // alone.
    if (rooms.currentRoom && rooms.currentRoom->index() > 0) {
        if (PlanetBarSelectorManager::Instance)
            PlanetBarSelectorManager::Instance->OnClickPlanet(0);
        return;
    }
    GameDataManager* hub = LoadedHub();
    if (!hub) return;
    float& remaining = hub->PathData()->BabySpawnerRemainingTime;
    // Once the time is up a tap has nothing to shorten and is not counted in the total.
    if (!(remaining > 0)) return;
    // May go below 0: 0.4 becomes -0.6, which CountDown treats as due at its next pass.
    remaining -= 1;
    engine::Log::Info("Monkey Incubator Tapped");
    MonkeyManager::Instance().IncreaseTotalSpawnerTaps();
}

void BabyMonkeyTapper::RoomChanged() {
    Room* room = RoomsManager::Instance().currentRoom.get();
    // No current room counts as the first one, so the button is shown large.
    const int index = room ? room->index() : 0;
    engine::Log::Info("Room: " + std::to_string(index));
    if (!scaler) return;
    // Ends a scaling still under way, so that two quick room changes do not pull the button to two
    // sizes at once.
    engine::Tween::Kill(*scaler);
    if (index == 0) {
        engine::Log::Info("Animate big");
        engine::Tween::Scale(*scaler, 1.0f, 0.2f);
    } else {
        engine::Log::Info("Animate small ");
        engine::Tween::Scale(*scaler, 0.75f, 0.2f);
    }
}
