// The incubator: containers on a timer while the first room has space, the time away caught up,
// containers and bought boxes opened into monkeys, and the head-up display's incubator button.
#include "support/returning_player.hpp"
#include "world/baby_monkey_spawner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/sys/clock.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save_manager.hpp"
#include "game/economy/power_up_support.hpp"
#include "localization/device_language.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/incubator_builder.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/room_position_utils.hpp"
#include "world_fixture.hpp"

namespace {

using engine::GameObject;

// Counts the message opened containers post.
class CreatedProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CreatedProbe, engine::Behaviour)
public:
    int received = 0;
    // AddObserver is handed just this object and the key, no function, so the handler has to be
    // listed by name in ENGINE_METHODS below.
    void BabyMonkeyCreated() { ++received; }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this,
                                                         Save::NotificationKeys::BabyMonkeyCreated);
    }
};

}  // namespace

ENGINE_METHODS(CreatedProbe, ENGINE_M(BabyMonkeyCreated))

namespace {

// What the player's file and the power-ups hold when the galaxy loads.
struct Incubator {
    // 0 means the first tutorial part is finished; -1 starts the game before that, which keeps an
    // unbought incubator off.
    int finishedTutorialIndex = 0;
    // A level of 1 makes the incubator run even while the tutorial index is still -1.
    int miracleLevel = 0;
    float interval = 10;  // the "Miracle Of Life" entry's spawn ratio
    // When set, each container opened so far adds a second to the interval: 5 s with 7 opened
    // gives 12 s.
    bool countCreatedMonkeys = false;
    int savedBabyMonkeysCreated = 0;
};

// The game's rooms with the incubator on room 0, its button on a head-up display, a camera for
// presses and the planet bar's manager for the way back to room 0.
class SpawnerTest : public WorldFixture {
protected:
    // Subclasses override this to change the starting state. It is reached from SetUp through
    // Options(), not from a constructor, so the override takes effect.
    virtual Incubator Incubated() { return {}; }

    WorldOptions Options() override {
        WorldOptions o;
        o.withSpawner = true;
        // The values are captured by value because the hook runs later, during loading, after
        // Options() has returned. Everything is written before the loading-finished message, so
        // the spawner finds it in place when it hears that message.
        o.beforeLoad = [s = Incubated()](GameDataManager&) {
            TutorialManager::Instance()._finishedTutorialIndex = s.finishedTutorialIndex;
            SetPowerUp(*ModifiersControl::instance, ModifiersControl::MiracleOfLifeName,
                       {.level = s.miracleLevel, .spawnRatio = s.interval});
            // Looked up by type, since the `spawner` member is not filled until the galaxy has
            // loaded.
            engine::FindObjectOfType<BabyMonkeySpawner>()->countCreatedMonkeys =
                s.countCreatedMonkeys;
            Misc::SaveManager::Instance().SaveBabyMonkeysCreated(s.savedBabyMonkeysCreated);
        };
        return o;
    }

    void SetUp() override {
        WorldFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lines below would use rooms that may not exist.
        if (HasFatalFailure()) return;
        spawner = room(0).GetComponent<BabyMonkeySpawner>();
        ASSERT_TRUE(spawner);
        // ScreenPoint converts through the main camera, so the simulated clicks and touches depend
        // on this object.
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
        cam.transform().SetLocalPosition({0, 0, -10});
        // A tap on the incubator button from another room leads back to room 0, which needs this
        // manager.
        GameObject::Create("PlanetBarSelectorManager").AddComponent<PlanetBarSelectorManager>();
        probe = &GameObject::Create("Probe").AddComponent<CreatedProbe>();
        GameObject& hud = game::scenes::MakeScreenCanvas("HUD", 10);
        game::scenes::BuildIncubatorTapper(game::scenes::Rect(hud));
        tapper = hud.GetComponentInChildren<BabyMonkeyTapper>();
        // One frame for the objects just created, before the test body starts using them.
        tw.Step();
    }

    // A reference into the galaxy's record, so tests can set the countdown as well as read it.
    float& remaining() { return hub().PathData()->BabySpawnerRemainingTime; }
    // Counts entries in the room's save record, while containers() counts the objects standing in
    // the world. The tests compare the two to see that they stay in step.
    std::size_t saved() { return room(0).RoomSaveData().monkeyContainers.size(); }
    // Inactive objects are left out, so containers that were opened or switched off by Empty() no
    // longer count.
    std::vector<BabyMonkeyContainerBehaviour*> containers() {
        return engine::World::Current().FindObjectsOfType<BabyMonkeyContainerBehaviour>(false);
    }
    // Room 0 with counted monkeys up to `occupants` (the count alone takes the space).
    void Occupy(int occupants) {
        // Only the difference is added and nothing is taken away, so a room that already holds
        // that many, or more, stays as it is.
        const int more = occupants - room(0).CurrentMonkeys();
        if (more > 0) room(0).UpdateMonkeyReference(1, more);
    }
    // Room 0 empty again, for the next case of a table.
    void Empty() {
        // Objects and record are cleared separately, since neither follows from the other here.
        // Saved boxes and the running countdown are left alone.
        for (auto* c : containers()) c->gameObject().SetActive(false);
        Save::Room& record = room(0).RoomSaveData();
        record.monkeyContainers.clear();
        // Taking away an entry's whole amount has to drop the entry too, or this would never end.
        // The front is read afresh each round because the list shrinks under the loop.
        while (!record.monkeyReferences.empty()) {
            const Save::Monkey& m = record.monkeyReferences.front();
            room(0).UpdateMonkeyReference(m.monkeyOrder, -m.amount);
        }
    }
    // The pause and the resume belong together; the seconds passed to Resume stand for the time
    // away, with no frames run in between.
    void Away(double seconds) {
        tw.Pause();
        tw.Resume(seconds);
    }
    engine::Vector2 ScreenPoint(const engine::Component& target) {
        // Aims at the middle of the collider rather than the object's origin, so the press lands
        // on the part that can be hit.
        const engine::Vector2 at = target.GetComponent<engine::BoxCollider2D>()->bounds().center();
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    void Click(const engine::Component& target) {
        // The pointer moves a frame ahead of the button, so the press is handled with the pointer
        // already over the target.
        engine::InputSystem::InjectMouseMove(ScreenPoint(target));
        tw.Step();
        engine::InputSystem::InjectMouseButton(0, true);
        tw.Step(2);
        engine::InputSystem::InjectMouseButton(0, false);
        tw.Step(2);
    }
    void Touch(const engine::Component& target) {
        const engine::Vector2 at = ScreenPoint(target);
        // A touch carries its position with each event, so no move is needed first, unlike the
        // mouse.
        engine::InputSystem::InjectTouch(0, engine::TouchPhase::Began, at);
        tw.Step();
        engine::InputSystem::InjectTouch(0, engine::TouchPhase::Ended, at);
        tw.Step(2);
    }

    engine::Ref<BabyMonkeySpawner> spawner;
    engine::Ref<BabyMonkeyTapper> tapper;
    engine::Ref<CreatedProbe> probe;
};

TEST_F(SpawnerTest, CatchesUpOneContainerPerIntervalAwayHalvesToEvenWithinTheSpaceLeft) {
    // The rows below all assume this interval; 34 s away is 3.4 intervals and gives 3, 4 s is 0.4
    // and gives none.
    EXPECT_FLOAT_EQ(spawner->spawnTime, 10);
    struct Case {
        double away;
        int occupants;
        // Containers expected after the return, limited by the free places: 12 occupants of 14
        // leave room for 2 of the 5 due.
        std::size_t added;
    };
    const Case cases[] = {
        {25, 0, 2},                  // 2.5 intervals round to 2
        {35, 0, 4},                  // 3.5 round to 4
        {34, 0, 3},    {50, 12, 2},  // 5 intervals, 2 places left
        {3600, 0, 14},               // an hour fills the room and stops there
        {4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // The rows share one world, so the room is cleared before the next row's occupants are
        // counted in.
        Empty();
        Occupy(c.occupants);
        Away(c.away);
        EXPECT_EQ(saved(), c.added);
        // Each saved entry must also have an object standing in the room.
        EXPECT_EQ(containers().size(), saved());
        EXPECT_LE(room(0).CurrentMonkeys(), Room::MaxCapacity);
    }
}

using MiracleOfLife = WorldFixture;

// Runs on the plain world without an incubator, because the spawn time is asked of the power-ups
// directly.
TEST_F(MiracleOfLife, SpawnTimeNeverBelowThreeSecondsAndLevelZeroWithoutEntry) {
    ModifiersControl& m = modifiers();
    // The data's level-0 interval from the first load on.
    EXPECT_FLOAT_EQ(m.GetMiracleOfLifeSpawnTime(), 10);
    auto& items = hub().PathData()->ShopData().PowerUpItems;
    // Removes the power-up's entry altogether, to reach the lookup that finds nothing: level 0 and
    // the 3 s minimum.
    std::erase_if(items, [](const auto& e) { return e->id == 3; });
    EXPECT_EQ(m.GetMiracleOfLifeLevel(), 0);
    EXPECT_FLOAT_EQ(m.GetMiracleOfLifeSpawnTime(), 3);  // no entry
    // Has to bring the erased entry back, since the loop below writes through EntryOf.
    SetPowerUp(m, ModifiersControl::MiracleOfLifeName, {.level = 2});
    EXPECT_EQ(m.GetMiracleOfLifeLevel(), 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ratios under 3 are raised to 3 and 8 passes unchanged. NaN is worth its own row because
    // every ordering comparison with it is false, so a careless minimum could let it through.
    for (auto [ratio, expected] :
         {std::pair{0.f, 3.f}, {2.5f, 3.f}, {-1.f, 3.f}, {nan, 3.f}, {8.f, 8.f}}) {
        EntryOf(ModifiersControl::MiracleOfLifeName)->currentSpawnRatio = ratio;
        EXPECT_FLOAT_EQ(m.GetMiracleOfLifeSpawnTime(), expected) << ratio;
    }
}

TEST(SpawnerIntervals, RoundHalfToEvenAndIgnoreNoInterval) {
    // 2.5 lies exactly between 2 and 3 and goes to the even 2; the next line's 3.5 goes to 4. 3.6
    // is no tie and rounds to the nearest, also 4.
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(25, 10), 2);
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(35, 10), 4);
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(36, 10), 4);
    // A zero or negative interval counts as no intervals at all instead of being divided by.
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(100, 0), 0);
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(100, -3), 0);
    // About 3.3e29 intervals do not fit in an int, and converting such a float is undefined in
    // C++, so the result must be limited to the room's capacity first.
    EXPECT_EQ(BabyMonkeySpawner::IntervalsAway(1e30f, 3), Room::MaxCapacity);
}

TEST_F(SpawnerTest, CountsDownHoldsWhileTheRoomIsFullAndPlacesInTheFirstFrameWithSpace) {
    // Stops just short of the 10 s interval; the next 0.3 s carry the clock past it to 10.1 s.
    tw.Advance(9.8);
    EXPECT_EQ(saved(), 0u);
    tw.Advance(0.3);
    ASSERT_EQ(saved(), 1u);
    EXPECT_GT(remaining(), 9.5f);  // a whole interval again
    const engine::Vector3 placed = room(0).RoomSaveData().monkeyContainers.front().position;
    // The saved z holds depth, not a place on the floor, so it is replaced by 0 for the bounds
    // check.
    EXPECT_TRUE(room(0).LevelBounds().Contains({placed.x, placed.y, 0}));
    EXPECT_FLOAT_EQ(placed.z, placed.y);  // depth follows height
    EXPECT_EQ(containers().front()->transform().position(), placed);

    Occupy(Room::MaxCapacity);
    // Three intervals pass in a full room. Nothing is placed, and the countdown stays at or below
    // zero instead of starting again.
    tw.Advance(30);
    EXPECT_EQ(saved(), 1u);
    EXPECT_LE(remaining(), 0);
    // Frees a single place; one frame must then be enough to fill it.
    room(0).UpdateMonkeyReference(1, -1);
    tw.Step();
    EXPECT_EQ(saved(), 2u);
    // The tolerance is far below the 1/64 s frame, so the new interval must start whole, with
    // neither that frame nor the 30 s of waiting taken off.
    EXPECT_NEAR(remaining(), 10, 1e-4);
}

class SpawnerWithoutInterval : public SpawnerTest {
    // A ratio of 0 must not place a container every frame; the 3 s minimum applies instead.
    Incubator Incubated() override { return {.interval = 0}; }
};

TEST_F(SpawnerWithoutInterval, StillWaitsThreeSecondsBetweenContainers) {
    EXPECT_FLOAT_EQ(spawner->spawnTime, 3);
    tw.Step();
    EXPECT_EQ(saved(), 0u);
    tw.Advance(3.1);
    EXPECT_EQ(saved(), 1u);
    Away(7);  // 2.33 intervals
    // One container was there already and 2.33 intervals round to 2 more.
    EXPECT_EQ(saved(), 3u);
}

class SpawnerBeforeTheTutorial : public SpawnerTest {
    Incubator Incubated() override { return {.finishedTutorialIndex = -1}; }
};

TEST_F(SpawnerBeforeTheTutorial, StaysOffUntilTheFirstPartIsFinished) {
    tw.Advance(25);
    // Six intervals' worth of absence, none of which may be made up while the incubator is off.
    Away(60);
    EXPECT_EQ(saved(), 0u);
    EXPECT_FALSE(spawner->UpgradePurchased());
    // The index is set before the event is raised, so whatever listens already finds the first
    // part finished.
    TutorialManager::Instance()._finishedTutorialIndex = 0;
    TutorialManager::OnTutorialFinished.Raise();
    EXPECT_TRUE(spawner->UpgradePurchased());
    // A full interval has to pass from here; the 25 s played earlier do not count towards it.
    tw.Advance(10.1);
    EXPECT_EQ(saved(), 1u);
}

class SpawnerBoughtBeforeTheTutorial : public SpawnerTest {
    Incubator Incubated() override {
        return {.finishedTutorialIndex = -1, .miracleLevel = 1, .interval = 5};
    }
};

TEST_F(SpawnerBoughtBeforeTheTutorial, RunsButCatchesNothingUp) {
    EXPECT_TRUE(spawner->UpgradePurchased());
    tw.Advance(5.1);
    EXPECT_EQ(saved(), 1u);
    // Would be 12 intervals of 5 s, yet nothing is added: a bought incubator runs before the
    // tutorial's first part is finished, but time away is not made up.
    Away(60);
    EXPECT_EQ(saved(), 1u);
}

class SpawnerCountingOpenings : public SpawnerTest {
    Incubator Incubated() override {
        return {.interval = 5, .countCreatedMonkeys = true, .savedBabyMonkeysCreated = 7};
    }
};

TEST_F(SpawnerCountingOpenings, LengthensTheIntervalBySecondPerContainerOpened) {
    EXPECT_EQ(spawner->currentBabyMonkeysCreated, 7);
    // 5 s from the power-up plus 1 s for each of the 7 saved openings.
    EXPECT_FLOAT_EQ(spawner->spawnTime, 12);
    tw.Advance(12.1);
    ASSERT_EQ(containers().size(), 1u);
    containers().front()->SpawnMonkey();
    EXPECT_EQ(spawner->currentBabyMonkeysCreated, 8);
    EXPECT_FLOAT_EQ(spawner->cheatingTime, 13);
    // The new count is already in the save right after the opening, without waiting for a later
    // save.
    EXPECT_EQ(Misc::SaveManager::Instance().LoadBabyMonkeysCreated(), 8);
    // The running interval was set before the opening; the one after the next container is a
    // second longer.
    tw.Advance(12);
    // The first container's entry went when it was opened, so this one is the second container.
    ASSERT_EQ(saved(), 1u);
    // The second container is due after about 24 s and 24.1 s have passed, so about 12.9 s of a 13
    // s interval are left. An interval still at 12 s would show 11.9 and fail.
    EXPECT_GT(remaining(), 12.5f);
}

TEST_F(SpawnerTest, OpeningAContainerMakesACountedMonkeyAndPostsOnce) {
    Occupy(0);
    tw.Advance(20.1);
    auto placed = containers();
    ASSERT_EQ(placed.size(), 2u);
    // Taken as a baseline, so the check at the end measures just the two openings made here.
    const int born = hub().MonkeyExtraData().TotalMonkeysBornFromIncubator();

    struct Press {
        const char* how;
        std::function<void(BabyMonkeyContainerBehaviour&)> open;
    };
    const Press presses[] = {
        {"mouse", [this](BabyMonkeyContainerBehaviour& c) { Click(c); }},
        {"touch", [this](BabyMonkeyContainerBehaviour& c) { Touch(c); }},
    };
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(presses[i].how);
        BabyMonkeyContainerBehaviour& c = *placed[i];
        // Copied before the press, as the checks below look for what is left, and what has
        // appeared, at this spot.
        const engine::Vector3 at = c.transform().position();
        presses[i].open(c);
        EXPECT_FALSE(c.gameObject().activeSelf());
        EXPECT_EQ(probe->received, static_cast<int>(i) + 1);
        EXPECT_EQ(room(0).MonkeyCountByOrder(1), static_cast<int>(i) + 1);
        // One entry remains after the first opening and none after the second.
        EXPECT_EQ(saved(), 1 - i);
        for (const auto& left : room(0).RoomSaveData().monkeyContainers)
            EXPECT_NE(left.position, at);
        bool monkeyThere = false;
        for (MonkeyBehaviour* m : monkeys().ActiveMonkeys()) {
            // The monkey has had a few frames since the opening, so it is looked for within half a
            // unit, and depth is ignored.
            const engine::Vector3 p = m->transform().position();
            monkeyThere |= m->order == 1 && std::hypot(p.x - at.x, p.y - at.y) < 0.5f;
        }
        EXPECT_TRUE(monkeyThere);
    }
    EXPECT_EQ(hub().MonkeyExtraData().TotalMonkeysBornFromIncubator(), born + 2);
}

TEST_F(SpawnerTest, OpeningABoxReleasesItsOrderAndRemovesOnlyItsOwnEntry) {
    // Two boxes on one spot, as the tutorial places them.
    const engine::Bounds floor = room(0).LevelBounds();
    const engine::Vector3 centre = RoomPositionUtils::PickCenterPositionInsideRoom(floor, {});
    // With both boxes at the same position, place alone cannot tell their entries apart; the order
    // has to decide which one is removed.
    for (int order : {2, 3}) {
        monkeys().CreateBoxVenderMonkeyContainer(floor, centre, order);
        // Creating the box puts up the object; its saved entry is added by hand here.
        room(0).RoomSaveData().monkeyBoxes.push_back({order, centre});
    }
    tw.Step();
    BoxMonkeyContainerBehavior* three = nullptr;
    for (auto* box : engine::World::Current().FindObjectsOfType<BoxMonkeyContainerBehavior>(false))
        if (box->monkeyOrder == 3) three = box;
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->orderText->text(), "3");

    // The box saved second is opened first, so simply removing the front entry would leave the
    // wrong one behind.
    three->SpawnMonkey();
    EXPECT_FALSE(three->gameObject().activeSelf());
    EXPECT_EQ(room(0).MonkeyCountByOrder(3), 1);
    ASSERT_EQ(room(0).RoomSaveData().monkeyBoxes.size(), 1u);
    EXPECT_EQ(room(0).RoomSaveData().monkeyBoxes.front().monkeyOrder, 2);
    EXPECT_EQ(probe->received, 0);  // only baby containers are announced
}

TEST_F(SpawnerTest, TheIncubatorButtonShowsTheCountdownAndShortensIt) {
    // NaN marks a value a row does not check. It must be tested with isnan, because NaN is not
    // equal even to itself.
    constexpr float kUnchecked = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string text;
        float fill;
        float left;  // remaining seconds after the act
        int taps;    // counted incubator taps
    };
    const int language = Localization::LocalizeText::CurrentLenguage();
    const int russian = static_cast<int>(SystemLanguage::Russian);
    // Switches the language just long enough to read the text, then puts it back, so building the
    // table leaves the current language as it was.
    const auto fullIn = [language](int other) {
        Localization::LocalizeText::SetCurrentLenguage(other);
        std::string text = Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::FULL);
        Localization::LocalizeText::SetCurrentLenguage(language);
        return text;
    };
    const Case cases[] = {
        {"three taps",
         [this] {
             remaining() = 5.2f;
             // Each tap takes one second off: 5.2 becomes 2.2, which the button rounds up to 3.
             for (int i = 0; i < 3; ++i) tapper->OnButtonTap();
         },
         "3", kUnchecked, 2.2f, 3},
        {"tap away from the first room",
         [this] {
             rooms().UpdateCurrentRoom(2);
             remaining() = 5.2f;
             // From another room the tap goes back to room 0 and does nothing else: the time stays
             // 5.2, shown as 6, and no tap is counted.
             tapper->OnButtonTap();
         },
         "6", kUnchecked, 5.2f, 0},
        {"full room",
         [this] {
             Occupy(Room::MaxCapacity);
             remaining() = 0;
         },
         Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::FULL), 1, 0, 0},
        {"waiting with space", [this] { remaining() = -0.01f; }, "0", 1, -0.01f, 0},
        {"fresh interval", [this] { spawner->CheckForUpgradeAvailability(); }, "10", 0.96f,
         kUnchecked, 0},
        {"full room in another language",
         [this, russian] {
             Occupy(Room::MaxCapacity);
             remaining() = 0;
             // This row leaves the language changed when it ends, so it has to stay last; earlier
             // rows expect the starting language.
             Localization::LocalizeText::SetCurrentLenguage(russian);
         },
         fullIn(russian), 1, 0, 0},
    };
    tw.SetFrameDelta(1e-4);  // the countdown barely moves while the button redraws
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Empty();
        // The tap counter runs on from row to row, so each row is measured against its own
        // starting value.
        const int taps = hub().MonkeyExtraData().TotalSpawnerTaps();
        c.act();
        // Checked before the frame below, so no countdown time is mixed into the result of the
        // act.
        if (!std::isnan(c.left)) {
            EXPECT_NEAR(remaining(), c.left, 1e-3);
        }
        tw.Step();
        EXPECT_EQ(tapper->RemainingTimeText->text(), c.text);
        if (!std::isnan(c.fill)) {
            EXPECT_NEAR(tapper->ImageFiller->fillAmount(), c.fill, 2e-3);
        }
        EXPECT_EQ(rooms().currentRoom->index(), 0);
        EXPECT_EQ(hub().MonkeyExtraData().TotalSpawnerTaps(), taps + c.taps);
    }
    // The language is set through static calls and not through this world, so it is put back for
    // whatever runs next.
    Localization::LocalizeText::SetCurrentLenguage(language);
}

// The button is built before any galaxy has loaded and must not ask for one meanwhile.
TEST(TapperBeforeLoading, ReadsNothingUntilAGalaxyHasLoaded) {
    // Uses a world of its own, because the fixture's SetUp does not return until a galaxy has
    // loaded.
    engine::TestWorld tw;
    tw.Load([] {
        GameObject::Create("Hub").AddComponent<GameDataManager>().SetEnabled(false);  // never loads
        GameObject& hud = game::scenes::MakeScreenCanvas("HUD", 10);
        game::scenes::BuildIncubatorTapper(game::scenes::Rect(hud));
        GameObject& room = GameObject::Create("Room_0");
        room.AddComponent<Room>();
        room.AddComponent<BabyMonkeySpawner>();
    });
    // Gives the button and the spawner plenty of frames in which a request for the absent galaxy
    // would show up as a logged error.
    tw.Step(30);
    ASSERT_TRUE(GameDataManager::HasInstance());
    EXPECT_FALSE(GameDataManager::Instance().LoadedPathData);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

// The game quit with containers and boxes standing, started again 32 seconds later.
TEST(SpawnerRestart, SavedContainersAndBoxesComeBackWhereTheyStoodAndTheTimeAwayIsCaughtUp) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's save folder.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("spawner-restart-" + std::to_string(::getpid()));
    // An earlier run with the same process id may have left files here, which would load as this
    // game's save.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Written before the first start, so the incubator is on and time away is caught up.
    test::FinishFirstTutorialPart(folder.string());
    engine::TestWorld::Options options;
    options.dataDir = folder.string();
    const auto startGame = [](engine::TestWorld& tw) {
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
    };
    const auto spawnerInterval = [] {
        return engine::FindObjectOfType<BabyMonkeySpawner>()->spawnTime;
    };
    // Lists what stands in the world as pairs of kind and position: 0 for a baby container, the
    // monkey order for a box.
    const auto standing = [] {
        std::vector<std::pair<int, engine::Vector3>> out;
        for (auto* c :
             engine::World::Current().FindObjectsOfType<BabyMonkeyContainerBehaviour>(false))
            out.emplace_back(0, c->transform().position());
        for (auto* b :
             engine::World::Current().FindObjectsOfType<BoxMonkeyContainerBehavior>(false))
            out.emplace_back(b->monkeyOrder, b->transform().position());
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.x, a.second.y) <
                   std::tie(b.first, b.second.x, b.second.y);
        });
        return out;
    };
    std::vector<std::pair<int, engine::Vector3>> before;
    std::int64_t quitAt = 0;
    {
        // The first run has a block to itself, so its world is gone before the second one opens
        // the same folder.
        engine::TestWorld tw(options);
        startGame(tw);
        auto& rooms = RoomsManager::Instance();
        const float interval = spawnerInterval();
        tw.Advance(2 * interval + 0.1);
        ASSERT_EQ(rooms.availableRooms[0]->RoomSaveData().monkeyContainers.size(), 2u);
        // A box in room 0 and one in room 1, which the incubator does not serve.
        for (int r : {0, 1}) {
            Room& room = *rooms.availableRooms[r];
            const engine::Vector3 at = RoomPositionUtils::PickRandomPositionInsideRoom(
                room.LevelBounds(), {1.2f, 1.2f, 0});
            // Orders 4 and 5 for rooms 0 and 1, which lets the boxes be told apart after the
            // restart.
            MonkeyManager::Instance().CreateBoxVenderMonkeyContainer(room.LevelBounds(), at, 4 + r);
            room.RoomSaveData().monkeyBoxes.push_back({4 + r, at});
        }
        tw.Step();
        before = standing();
        // Read before quitting, so the second run's clock can be set exactly 32 s after this
        // moment.
        quitAt = tw.clock().UtcNowTicks();
        tw.Quit();
    }
    engine::TestWorld tw(options);
    // Has to be set before the game starts, because the time away is worked out while the save
    // loads.
    tw.clock().SetUtcTicks(quitAt + 32 * engine::Clock::kTicksPerSecond);
    startGame(tw);
    tw.Step();
    auto after = standing();
    // Positions are compared for exact equality: things must come back where they stood, not
    // merely nearby.
    for (const auto& thing : before)
        EXPECT_NE(std::find(after.begin(), after.end(), thing), after.end()) << thing.first;
    // Follows the spawner's own interval instead of a fixed number; an interval of 10 s, for
    // example, gives 3.2, so 3 more containers.
    const std::size_t expectedAdded =
        static_cast<std::size_t>(BabyMonkeySpawner::IntervalsAway(32, spawnerInterval()));
    EXPECT_EQ(RoomsManager::Instance().availableRooms[0]->RoomSaveData().monkeyContainers.size(),
              2 + expectedAdded);
    EXPECT_EQ(after.size(), before.size() + expectedAdded);
    fs::remove_all(folder);
}

}  // namespace

TEST_F(SpawnerTest, SavedPlacesFarOffTheFloorLoadOntoItAndStillOpen) {
    Empty();
    const engine::Bounds floor = room(0).LevelBounds();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // On the floor and already keeping the rule that depth equals height, so loading has nothing
    // to correct.
    const engine::Vector3 inside{floor.center.x, floor.center.y + 0.25f, floor.center.y + 0.25f};
    room(0).RoomSaveData().monkeyContainers = {
        {{4.4e18f, -3.4e37f, -3.4e37f}}, {{nan, nan, nan}}, {inside}};
    // Called by hand to run the loading step again on the record just written, without starting
    // another world.
    spawner->OnFinishLoadingData();
    const auto& saved = room(0).RoomSaveData().monkeyContainers;
    ASSERT_EQ(saved.size(), 3u);
    // Each coordinate is brought to the nearest edge, too far right to the maximum x and too low
    // to the minimum y, and depth then follows the corrected height.
    EXPECT_EQ(saved[0].position, (engine::Vector3{floor.max().x, floor.min().y, floor.min().y}));
    // NaN has no nearest edge, so the middle of the floor is used.
    EXPECT_EQ(saved[1].position, (engine::Vector3{floor.center.x, floor.center.y, floor.center.y}));
    EXPECT_EQ(saved[2].position, inside);  // a place on the floor stays as it was
    auto placed = containers();
    ASSERT_EQ(placed.size(), 3u);
    for (auto* c : placed) {
        const engine::Vector3 p = c->transform().position();
        // Depth is swapped for the floor's own z, so the check covers x and y alone.
        EXPECT_TRUE(floor.Contains({p.x, p.y, floor.center.z}));
    }
    // Opening finds the entry to remove only if record and object agree on the corrected place;
    // with the old position still saved, the entry would stay behind.
    placed[0]->SpawnMonkey();
    // The local `saved` hides the method of that name, hence `this->`.
    EXPECT_EQ(this->saved(), 2u);  // its own entry went with it
}
