#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "engine/input/input_system.hpp"
#include "support/returning_player.hpp"

#include "support/data_folder.hpp"
#include "support/scoped_env.hpp"

#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/time.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "scenes/game_scene.hpp"
#include "world/galaxy_popup_manager.hpp"

using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// Counts the hub's messages and what the time away read at each load.
class HubProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HubProbe, engine::Behaviour)
public:
    int finished = 0;
    int changes = 0;
    int resumes = 0;
    std::vector<float> awayAtLoad;
    std::optional<engine::DateTime>
        exitAtChange;  // galaxy 0's exit stamp when the change is posted

    void Awake() override {
        auto& nc = Misc::NotificationCenter::Instance();
        nc.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
        nc.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
        nc.AddObserver(this, Save::NotificationKeys::OnResumeGame);
    }
    void OnFinishLoadingData() {
        ++finished;
        awayAtLoad.push_back(TimeCounterManager::instance->GetSecondsOffline());
    }
    void OnStartGalaxyChange() {
        ++changes;
        exitAtChange = GameDataManager::Instance().PathsDictionary[0]->ExitPathTime;
    }
    void OnResumeGame() { ++resumes; }
};
ENGINE_METHODS(HubProbe, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnStartGalaxyChange),
               ENGINE_M(OnResumeGame))

using test::ScopedEnv;

using DataFolder = test::DataFolder;

// One start of the game scene over a data folder, with a probe.
struct GameStart {
    // A returning player, unless `newPlayer` (whose save the first start deletes).
    explicit GameStart(const DataFolder& folder, double clockOffsetSeconds = 0,
                       std::optional<std::int64_t> utcTicks = std::nullopt, bool newPlayer = false)
        : tw(Options(folder, newPlayer)) {
        if (utcTicks) tw.clock().SetUtcTicks(*utcTicks);
        tw.clock().AdvanceSeconds(clockOffsetSeconds);
        tw.Load([this] {
            game::scenes::BuildGameScene();
            probe = &engine::GameObject::Create("Probe").AddComponent<HubProbe>();
        });
    }
    static engine::TestWorld::Options Options(const DataFolder& folder, bool newPlayer = false) {
        if (!newPlayer) test::FinishFirstTutorialPart(folder.str());
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        return o;
    }
    GameDataManager& hub() { return GameDataManager::Instance(); }
    void UntilLoaded() {
        for (int i = 0; i < 500 && hub().loading(); ++i) tw.Step();
    }
    std::vector<std::string> Tags() {
        const auto bytes =
            engine::ReadFile(Misc::SaveManager::Instance().GetFileName()).value_or("");
        std::vector<std::string> tags;
        for (const auto& r : SaveFormat::SaveCodec::ScanForRewrite(bytes).records)
            tags.push_back(r.tag);
        return tags;
    }

    engine::TestWorld tw;
    engine::Ref<HubProbe> probe;
};

TEST(GameDataHub, AFreshStartLoadsOneGalaxyAndAnnouncesItOnce) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step(3);
    GameDataManager& hub = g.hub();
    ASSERT_TRUE(hub.LoadedPathData);
    ASSERT_EQ(hub.pathsData.size(), 1u);
    EXPECT_EQ(hub.CurrentPathIndex, 0);
    EXPECT_TRUE(hub.IsPathUnlocked(0));
    EXPECT_FALSE(hub.IsPathUnlocked(1));
    EXPECT_EQ(hub.PathData()->Coins, engine::Decimal(3000));
    EXPECT_EQ(hub.CurrentDiamonds, 0);
    ASSERT_NE(hub.CurrentGalaxyData, nullptr);
    EXPECT_EQ(hub.CurrentGalaxyData->minMonkeyOrder, 1);
    ASSERT_NE(hub.CurrentGameData, nullptr);
    EXPECT_EQ(hub.CurrentGameData->allMonkeyList.size(), 36u);
    EXPECT_EQ(g.probe->finished, 1);
    EXPECT_EQ(g.probe->changes, 0);
    ASSERT_EQ(g.probe->awayAtLoad.size(), 1u);
    EXPECT_LT(g.probe->awayAtLoad[0], 0.1f);  // since the new record was made, a frame ago
    const auto* first = hub.collectiblesByGalaxy().TryGet("01_GalaxyOne");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(hub.collectiblesByGalaxy().size(), 1u);
    EXPECT_EQ(hub.MaxUnlockedRoomByPathIndex(0), 0);
    EXPECT_EQ(hub.MaxUnlockedMonkeyByPathIndex(1), -1);
    g.tw.Step(100);
    EXPECT_EQ(g.probe->finished, 1);
    EXPECT_EQ(g.tw.log().Count(engine::LogLevel::Error), 0);
}

TEST(GameDataHub, APauseSaveWritesTheRecordsInOneRewriteInTheirOrder) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step(3);
    g.tw.Pause();
    // The hub's eleven records lead, newest first; the game manager's own clock values (saved
    // earlier in the same pause, by a behaviour created before the hub) follow.
    const auto tags = g.Tags();
    ASSERT_GE(tags.size(), 11u);
    EXPECT_THAT(
        std::vector<std::string>(tags.begin(), tags.begin() + 11),
        ElementsAre("PURCHASED_MONKEYS", "DAILY_REWARD_EXTRA_DATA", "DAILY_REWARD_DATA",
                    "COLLECTIBLES_BY_GALAXY", "FINAL_ROOM_DATA", "ACHIEVEMENT_EXTRA",
                    "ACHIEVEWMENTAS", "PATHS_DATA", "DIAMONDS", "PATH_INDEX", "SAVE_FILE_VERSION"));
    EXPECT_NE(std::find(tags.begin(), tags.end(), "GAME_LAST_CLOSED_TIME"), tags.end());
}

TEST(GameDataHub, AReturningStartReadsTheSavedFileAndItsTimeAway) {
    DataFolder folder;
    {
        GameStart first(folder);
        first.tw.Step(3);
        first.hub().CurrentDiamonds = 42;
        first.hub().PathData()->Coins = engine::Decimal(12345);
        first.hub().AddBoughtMonkey(4);
        first.hub().AddBoughtMonkey(4);
        first.tw.Quit();
    }
    GameStart second(folder, 3600);
    second.tw.Step(3);
    GameDataManager& hub = second.hub();
    EXPECT_EQ(hub.LoadedFileVersion, SaveFormat::kCurrentFileVersion);
    EXPECT_EQ(hub.CurrentDiamonds, 42);
    EXPECT_EQ(hub.PathData()->Coins, engine::Decimal(12345));
    EXPECT_THAT(hub.BoughtMonkeys, ElementsAre(4));
    ASSERT_EQ(second.probe->awayAtLoad.size(), 1u);
    EXPECT_NEAR(second.probe->awayAtLoad[0], 3600, 0.5);
}

TEST(GameDataHub, AGalaxyChangeStampsTheExitBeforeAnnouncingAndMeasuresTheNewGalaxy) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step(3);
    GameDataManager& hub = g.hub();
    auto& galaxies = GalaxyPopupManager::Instance();
    hub.UnlockPath(1);  // galaxy 1's record is stamped now
    g.tw.Advance(100);
    const engine::DateTime before = engine::DateTime::Now();
    galaxies.SelectGalaxy(1);
    EXPECT_TRUE(hub.loading());
    EXPECT_EQ(galaxies.CurrentAnimationState, GalaxyAnimationState::Entering);
    hub.LoadPath(0, *galaxies.GalaxyDictionary.at(0), false);  // ignored while loading
    g.UntilLoaded();
    g.tw.Step(60);  // the exit part plays out

    EXPECT_EQ(g.probe->changes, 1);
    ASSERT_TRUE(g.probe->exitAtChange);
    EXPECT_GE(*g.probe->exitAtChange, before);
    EXPECT_EQ(g.probe->finished, 2);
    EXPECT_EQ(hub.CurrentPathIndex, 1);
    ASSERT_NE(hub.CurrentGalaxyData, nullptr);
    EXPECT_EQ(hub.CurrentGalaxyData->minMonkeyOrder, 19);
    ASSERT_EQ(g.probe->awayAtLoad.size(), 2u);
    // 100 seconds plus the entering and looping parts of the animation (0.6 s + 1 s).
    EXPECT_NEAR(g.probe->awayAtLoad[1], 101.6, 0.1);
    EXPECT_EQ(galaxies.CurrentAnimationState, GalaxyAnimationState::Finished);
    ASSERT_TRUE(galaxies.GalaxyChangeAnimatorHandler);
    EXPECT_FALSE(galaxies.GalaxyChangeAnimatorHandler->activeSelf());
    EXPECT_EQ(g.tw.log().Count("ignored: a galaxy is still loading"), 1);
    // The animation finds every part it moves and fades.
    EXPECT_EQ(g.tw.log().Count(engine::LogLevel::Warning, "Animator 'GalaxyChangeAnimation'"), 0);
}

TEST(GameDataHub, APauseBeforeTheFirstLoadSavesButDoesNotResume) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step();  // the hub started its load; the asset arrives in a later frame
    ASSERT_TRUE(g.hub().loading());
    g.tw.Pause();
    EXPECT_EQ(g.Tags().front(), "PURCHASED_MONKEYS");  // the hub saved its records
    g.tw.Resume(30);
    EXPECT_EQ(g.probe->resumes, 0);
    g.UntilLoaded();
    EXPECT_EQ(g.probe->finished, 1);
    g.tw.Pause();
    g.tw.Resume(30);
    EXPECT_EQ(g.probe->resumes, 1);
}

TEST(GameDataHub, TheTimeAwayIsNeverNegativeAndIgnoresDaylightSaving) {
    DataFolder folder;
    {
        GameStart g(folder);
        g.tw.Step(3);
        g.tw.Pause();
        g.tw.clock().AdvanceSeconds(-3600);  // the device clock was set back
        g.tw.Resume();
        EXPECT_EQ(TimeCounterManager::instance->GetSecondsOffline(), 0.0f);
        EXPECT_EQ(TimeCounterManager::instance->totalOffline, 0.0);
    }
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const auto summer = engine::DateTime(2024, 10, 26, 12, 0, 0).Ticks();
    {
        GameStart first(folder, 0, summer);
        first.tw.Step(3);
        first.tw.Quit();
    }
    // A day of real time later, across the change back to standard time: the wall clock moved
    // 23 hours.
    GameStart second(folder, 24 * 3600.0, summer);
    second.tw.Step(3);
    ASSERT_EQ(second.probe->awayAtLoad.size(), 1u);
    EXPECT_NEAR(second.probe->awayAtLoad[0], 24 * 3600.0, 1.0);
}

TEST(GameDataHub, TheGalaxyCounterStopsWithTheClockAndRestartsAtEachLoad) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step(3);
    auto& counter = *TimeCounterManager::instance;
    g.tw.Advance(3.01);
    EXPECT_EQ(counter.GalaxyOfflineTime(), 3);
    engine::Time::SetTimeScale(0);
    g.tw.Advance(5);
    EXPECT_EQ(counter.GalaxyOfflineTime(), 3);
    engine::Time::SetTimeScale(1);
    g.hub().UnlockPath(1);
    GalaxyPopupManager::Instance().SelectGalaxy(1);
    g.UntilLoaded();
    EXPECT_EQ(counter.GalaxyOfflineTime(), 0);
    g.tw.Advance(2.01);
    EXPECT_EQ(counter.GalaxyOfflineTime(), 2);
}

TEST(GameDataHub, ASavedPathIndexWithoutAGalaxyFallsBackToAnOwnedOne) {
    DataFolder folder;
    {
        GameStart first(folder);
        first.tw.Step(3);
        first.hub().CurrentPathIndex = 7;  // no record, no catalogue entry
        first.tw.Quit();
    }
    GameStart second(folder);
    second.tw.Step(3);
    GameDataManager& hub = second.hub();
    EXPECT_EQ(hub.CurrentPathIndex, 0);
    EXPECT_EQ(second.tw.log().Count("Path id: 7 is not an owned galaxy of the catalogue; "
                                    "playing path id: 0"),
              1);
    // Coins reach the saved record, not a throw-away one.
    EXPECT_EQ(hub.PathData(), *hub.PathsDictionary.TryGet(0));
    EXPECT_EQ(second.tw.log().Count("does not exist in dictionary"), 0);
}

TEST(GameDataHub, UnlockPathPadsTheStatisticsUpToItsIndex) {
    DataFolder folder;
    GameStart g(folder);
    g.tw.Step(3);
    GameDataManager& hub = g.hub();
    auto sizes = [&] {
        return std::pair(hub.achievementsExtraData->monkeyExtraData.size(),
                         hub.achievementsExtraData->pathExtraData.size());
    };
    EXPECT_EQ(sizes(), std::pair(std::size_t{1}, std::size_t{1}));
    hub.UnlockPath(1);  // in order: one entry more
    EXPECT_EQ(sizes(), std::pair(std::size_t{2}, std::size_t{2}));
    hub.UnlockPath(4);  // out of order: entry 4 belongs to galaxy 4
    EXPECT_EQ(sizes(), std::pair(std::size_t{5}, std::size_t{5}));
    hub.UnlockPath(3);
    hub.UnlockPath(1);  // already owned: only the flag
    EXPECT_EQ(sizes(), std::pair(std::size_t{5}, std::size_t{5}));
    EXPECT_EQ(hub.pathsData.size(), 4u);
    EXPECT_TRUE(hub.IsPathUnlocked(3));
    hub.UnlockPath(-1);
    hub.UnlockPath(GameDataManager::kMaxPathIndex + 1);
    EXPECT_EQ(hub.pathsData.size(), 4u);
}

}  // namespace

namespace {

TEST(GameDataHub, ThePKeySavesEverything) {
    DataFolder folder;
    GameStart g(folder, 0, std::nullopt, true);
    g.UntilLoaded();
    ASSERT_TRUE(g.Tags().empty());  // nothing saved yet
    engine::InputSystem::InjectKey(engine::KeyCode::P, true);
    g.tw.Step();
    engine::InputSystem::InjectKey(engine::KeyCode::P, false);
    g.tw.Step();
    const auto tags = g.Tags();
    ASSERT_FALSE(tags.empty());
    // What features write at the first load (the chest cycle's date, the first mission's flag)
    // comes before the records.
    auto first = tags.begin();
    while (first != tags.end() &&
           (*first == "LOOTBOX_CHEST_DATE" || *first == "HAS_DONE_FIRST_MISSION"))
        ++first;
    ASSERT_NE(first, tags.end());
    EXPECT_EQ(*first, "PURCHASED_MONKEYS");
    EXPECT_NE(std::find(tags.begin(), tags.end(), "SAVE_FILE_VERSION"), tags.end());
}

// Writing a record changes nothing in it; the hub's save leaves in memory what it wrote.
TEST(GameDataHub, ASaveLeavesEveryGalaxyAMissionAndTheFinalRoomAsWritten) {
    DataFolder folder;
    GameStart g(folder);
    for (int i = 0; i < 500 && !g.hub().LoadedPathData; ++i) g.tw.Step();
    GameDataManager& hub = g.hub();
    ASSERT_TRUE(hub.LoadedPathData);
    hub.PathData()->MissionsData().CurrentMission = nullptr;
    hub.finalRoomData = std::make_shared<FinalRoomData>();
    g.tw.Pause();
    ASSERT_FALSE(g.Tags().empty());  // it saved
    const auto& mission = hub.PathData()->MissionsData().CurrentMission;
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->id, 0);
    EXPECT_TRUE(mission->requiredMonkeys.empty());

    // Read later with another galaxy current, the golden containers still name the saved one.
    hub.CurrentPathIndex = 1;
    std::vector<std::string> keys;
    for (const auto& [key, count] : hub.finalRoomData->GoldenContainers()) keys.push_back(key);
    hub.CurrentPathIndex = 0;
    EXPECT_THAT(keys, ElementsAre("01_GalaxyOne"));
    EXPECT_EQ(hub.finalRoomData->CollectiblesData().size(), 36u);
}

}  // namespace

namespace {

// A world the test moves by hand: it logs what the hub asks of it, in order, next to the hub's
// messages, and its change animation stays in a part until the test moves it on.
class ScriptedWorld final : public GalaxyWorld {
public:
    ScriptedWorld() {
        for (const char* name : {"GalaxyItem_01_GalaxyOne", "GalaxyItem_02_GalaxyTwo"}) {
            auto item = GalaxyItemSO::Load(name);
            items_.push_back(item);
            catalogue_.emplace(item->itemID, item);
        }
        previous_ = GalaxyWorld::Install(this);
    }
    ~ScriptedWorld() override { GalaxyWorld::Install(previous_); }

    const GalaxyItems& Galaxies() override { return items_; }
    const Catalogue& GalaxyCatalogue() override { return catalogue_; }
    void StartGalaxyChangeAnimation() override {
        steps.push_back("animation starts");
        state = GalaxyAnimationState::Entering;
    }
    GalaxyAnimationState GalaxyChangeState() override { return state; }
    void SpawnFirstMonkey() override { steps.push_back("first monkey"); }

    GalaxyAnimationState state = GalaxyAnimationState::Finished;
    std::vector<std::string> steps;

private:
    GalaxyItems items_;
    Catalogue catalogue_;
    GalaxyWorld* previous_ = nullptr;
};

class StepProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(StepProbe, engine::Behaviour)
public:
    std::vector<std::string>* steps = nullptr;
    void Awake() override {
        auto& nc = Misc::NotificationCenter::Instance();
        nc.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
        nc.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
    }
    void OnFinishLoadingData() { steps->push_back("loaded"); }
    void OnStartGalaxyChange() { steps->push_back("change"); }
};
ENGINE_METHODS(StepProbe, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnStartGalaxyChange))

TEST(GameDataHub, AGalaxyChangeWaitsOnTheWorldsAnimationAndPlacesTheFirstMonkeyLast) {
    DataFolder folder;
    ScriptedWorld world;
    engine::TestWorld tw(GameStart::Options(folder));
    tw.Load([&] {
        engine::GameObject::Create("TimeCounterManager").AddComponent<TimeCounterManager>();
        engine::GameObject::Create("GameDataManager").AddComponent<GameDataManager>();
        engine::GameObject::Create("Probe").AddComponent<StepProbe>().steps = &world.steps;
    });
    GameDataManager& hub = GameDataManager::Instance();
    for (int i = 0; i < 100 && !hub.LoadedPathData; ++i) tw.Step();
    ASSERT_TRUE(hub.LoadedPathData);
    ASSERT_EQ(world.steps, std::vector<std::string>{"loaded"});  // no animation at start-up

    hub.UnlockPath(1);
    hub.LoadPath(1, *world.GalaxyCatalogue().at(1), true);
    tw.Step(20);  // the entering part holds the change back, however long it plays
    EXPECT_EQ(world.steps, (std::vector<std::string>{"loaded", "animation starts"}));
    world.state = GalaxyAnimationState::Loop;
    tw.Step(20);  // the asset is in, but the looping part holds the announcement back
    EXPECT_EQ(world.steps, (std::vector<std::string>{"loaded", "animation starts", "change"}));
    EXPECT_EQ(hub.CurrentPathIndex, 0);
    world.state = GalaxyAnimationState::Exit;
    tw.Step();
    EXPECT_EQ(world.steps, (std::vector<std::string>{"loaded", "animation starts", "change",
                                                     "loaded", "first monkey"}));
    EXPECT_EQ(hub.CurrentPathIndex, 1);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// Only pause and quit stamp the galaxy's exit time; the P key saves the same records without
// it, so a save by hand does not shorten the next time away.
TEST(GameDataHub, PauseAndQuitStampTheExitTimeAndThePKeyDoesNot) {
    struct Case {
        const char* what;
        void (*trigger)(engine::TestWorld&);
        bool stamps;
    } cases[] = {
        {"P key",
         [](engine::TestWorld& tw) {
             engine::InputSystem::InjectKey(engine::KeyCode::P, true);
             tw.Step();
             engine::InputSystem::InjectKey(engine::KeyCode::P, false);
             tw.Step();
         },
         false},
        {"pause", [](engine::TestWorld& tw) { tw.Pause(); }, true},
        {"quit", [](engine::TestWorld& tw) { tw.Quit(); }, true},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        GameStart g(folder);
        for (int i = 0; i < 500 && !g.hub().LoadedPathData; ++i) g.tw.Step();
        ASSERT_TRUE(g.hub().LoadedPathData) << c.what;
        const engine::DateTime loaded = g.hub().PathData()->ExitPathTime;
        g.tw.clock().AdvanceSeconds(100);
        c.trigger(g.tw);
        ASSERT_FALSE(g.Tags().empty()) << c.what;  // it saved
        EXPECT_EQ(g.hub().PathData()->ExitPathTime, c.stamps ? engine::DateTime::Now() : loaded)
            << c.what;
    }
}

// The global data asset in use: the hd one at a display scale of exactly 3, else the sd one.
TEST(GameDataHub, TheHdGlobalDataIsChosenOnlyAtDisplayScaleThree) {
    for (const auto& [scale, hd] : std::vector<std::pair<float, bool>>{
             {1.0f, false}, {2.0f, false}, {2.5f, false}, {3.0f, true}, {4.0f, false}}) {
        DataFolder folder;
        engine::TestWorld tw(GameStart::Options(folder));
        engine::Screen::SetDisplayScale(scale);
        tw.Load([] { game::scenes::BuildGameScene(); });
        GameDataManager& hub = GameDataManager::Instance();
        for (int i = 0; i < 500 && !hub.LoadedPathData; ++i) tw.Step();
        ASSERT_NE(hub.CurrentGameData, nullptr) << scale;
        ASSERT_FALSE(hub.CurrentGameData->FinalRoomBackgrounds.empty()) << scale;
        const std::string& first = hub.CurrentGameData->FinalRoomBackgrounds.front();
        EXPECT_EQ(first.ends_with("_hd"), hd) << scale << ": " << first;
    }
}

}  // namespace
