// The save file on its slow paths: the pause save of the eleven game-wide tags, written as
// eleven rewrites (one per tag) against one rewrite of the whole series, and the loads of every
// tag at start. The player owns two galaxies of full rooms, queues and shop data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "alloc_counter.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save_manager.hpp"

namespace {

using Misc::SaveManager;

// Builds one galaxy's save data in memory. Order numbers are shifted by index times 18, so galaxy
// 0 uses orders 1 to 18 and galaxy 1 uses 19 to 36, and the two records share none. The list sizes
// here decide how large the save file gets, so changing them shifts file_bytes and the timings.
std::shared_ptr<PathData> FullGalaxy(int index) {
    auto p = std::make_shared<PathData>();
    p->PathIndex = index;
    p->PathUnlocked = true;
    p->Coins = engine::Decimal(987654321, 12, 0, false, 2);
    const int base = index * 18;
    for (int o = 1; o <= 18; ++o)
        p->MonkeysData().UnlockedMonkeys().monkeyReferences.push_back({base + o, 1, 1.5 * o});
    // The same 18 orders repeat in all four rooms, giving 4 x 18 = 72 references besides the 18
    // unlocked ones above.
    for (int r = 0; r < 4; ++r) {
        auto room = std::make_shared<Save::Room>();
        room->index = r;
        room->isUnlocked = true;
        for (int o = 1; o <= 18; ++o) room->monkeyReferences.push_back({base + o, 16, 2.5 * o});
        for (int c = 0; c < 12; ++c) room->monkeyContainers.push_back({{c * 0.5f, -1.f, -1.f}});
        for (int b = 0; b < 6; ++b)
            room->monkeyBoxes.push_back({base + b + 1, {b * 1.f, 2.f, 2.f}});
        p->RoomsData().UnlockedRooms().roomReferences.push_back(room);
    }
    for (int i = 0; i < 3; ++i) {
        auto planet = std::make_shared<Save::Planet>();
        planet->index = i;
        planet->isUnlocked = true;
        planet->queueMonkeys = 12;
        for (int o = 0; o < 6; ++o) planet->lockedMonkeysProvided.push_back({base + o + 1, 2, 0});
        p->PlanetsData().UnlockedPlanets().planetReferences.push_back(planet);
    }
    // Twelve rockets split at k = 4: 0 to 3 are launched with timeRemaining 0, 3, 6 and 9, and 4
    // to 11 are queued with 12 to 33. The isQueue flag and the choice of list both test against 4,
    // so change them together.
    for (int k = 0; k < 12; ++k) {
        auto rocket = std::make_shared<RocketStructure>();
        rocket->planetIndex = k % 3;
        rocket->timeRemaining = 3.f * k;
        rocket->isQueue = k >= 4;
        rocket->rocketId = k;
        (k < 4 ? p->RocketsData().LaunchedRockets : p->RocketsData().QueuedRockets)
            .push_back(rocket);
    }
    auto mission = std::make_shared<DailyRewardStructure>();
    for (int m = 0; m < 3; ++m)
        mission->requiredMonkeys.push_back(
            std::make_shared<Save::MonkeyForDailyMission>(m, base + m + 1, 4, 2, false, 1, false));
    p->MissionsData().CurrentMission = mission;
    for (int i = 0; i < 18; ++i) {
        auto item = std::make_shared<Save::MonkeyItem>();
        item->id = i;
        item->currentPrice = engine::Decimal(250000 + i * 1000);
        item->currentXGrowth = engine::Decimal(115, 0, 0, false, 2);
        p->ShopData().MonkeyItems.push_back(item);
    }
    for (int i = 0; i < 4; ++i) {
        auto power = std::make_shared<Save::PowerUpItem>();
        power->id = i;
        power->currentLevel = 5;
        power->currentDuration = 600;
        p->ShopData().PowerUpItems.push_back(power);
    }
    return p;
}

// A world with a data folder on the same disk as the working folder, so the flush to disk
// costs what it costs on a device.
struct Player {
    // Keep this member first. Members are built in declaration order, so the world and its emptied
    // data folder exist before SaveManager::Instance() is called.
    engine::TestWorld tw{Options()};
    SaveManager& sm = SaveManager::Instance();
    SaveManager::PathsList paths{FullGalaxy(0), FullGalaxy(1)};
    AchievementData achievements;
    std::shared_ptr<AchievementsExtraData> extra = std::make_shared<AchievementsExtraData>();
    std::shared_ptr<FinalRoomData> finalRoom = std::make_shared<FinalRoomData>();
    SaveManager::CollectiblesTable collectibles;
    DailyRewardData daily{true, true};
    DailyRewardExtraData dailyExtra;

    static engine::TestWorld::Options Options() {
        engine::TestWorld::Options o;
        o.dataDir = (std::filesystem::current_path() / "save_bench_data").string();
        // Drops whatever a run that ended early left behind, so a new process starts without an
        // old save file.
        std::filesystem::remove_all(o.dataDir);
        std::filesystem::create_directories(o.dataDir);
        return o;
    }

    Player() {
        // Matches the 6 that PauseSave passes to SaveFileVersionId; change the two together.
        GameDataManager::Instance().LoadedFileVersion = 6;
        GameDataManager::Instance().finalRoomData = finalRoom;
        for (int i = 0; i < 40; ++i)
            achievements.indexes.Set("ACHIEVEMENT_" + std::to_string(i), i);
        // One entry per galaxy, the same 2 that the load benchmark passes to
        // LoadAchievementExtraData.
        for (int g = 0; g < 2; ++g) {
            extra->monkeyExtraData.push_back(std::make_shared<MonkeyExtraData>());
            extra->pathExtraData.push_back(std::make_shared<PathExtraData>());
        }
        // Sets keys 0 to 35 to true and splits them evenly: key 17 goes under 01_GalaxyOne, key 18
        // under 02_GalaxyTwo. The result of TryGet is dereferenced at once, so a fresh
        // FinalRoomData must already hold each of these keys.
        for (int k = 0; k < 36; ++k) {
            *finalRoom->CollectiblesData().TryGet(static_cast<Save::CollectibleKeys>(k)) = true;
            collectibles[k < 18 ? "01_GalaxyOne" : "02_GalaxyTwo"].push_back(
                static_cast<Save::CollectibleKeys>(k));
        }
        finalRoom->TrophyMonkeysData() = {1, 2, 3, 19, 20};
        // The values features keep on their own, already in the file.
        sm.SaveFinishedTutorialIndex(5);
        // PauseSave calls none of these saves, so their records are extra content that its
        // rewrites have to carry along.
        sm.SaveMusic(true);
        sm.SaveFX(true);
        sm.SaveLanguageIndex(10);
        sm.SaveHappyMonkeyUses(3, "01_GalaxyOne");
        sm.SaveHappyMonkeyUses(3, "02_GalaxyTwo");
        sm.SaveAbsoluteStartPlayTime(engine::DateTime::Now());
    }
    // The body runs before any member is destroyed, so tw can still name its folder.
    ~Player() { std::filesystem::remove_all(tw.dataDir()); }

    // One call per tag, eleven in all. Both pause benchmarks go through this function, so a save
    // added here is measured both ways, but the count in the benchmark's name would no longer
    // hold.
    void PauseSave() {
        sm.SaveFileVersionId(6);
        sm.SavePathIndex(1);
        sm.SaveDiamonds(120);
        sm.SavePathsData(paths);
        sm.SaveAchievementsData(achievements);
        sm.SaveAchievementsExtraData(*extra);
        sm.SaveFinalRoomData(*finalRoom);
        sm.SaveCollectiblesByGalaxy(collectibles);
        sm.SaveDailyRewardData(daily);
        sm.SaveDailyRewardExtraData(dailyExtra);
        sm.SavePurchasedMonkeys({1, 2, 3, 4, 5});
    }
    void PauseSaveBatched() {
        // The batch must be a named local, so that it lives past the last save and ends when the
        // function returns. An unnamed temporary would be gone at the end of this statement,
        // before PauseSave starts.
        auto batch = sm.BeginBatch();
        PauseSave();
    }
    // Reads the bytes back from disk instead of asking SaveManager, so comparisons see what was
    // really written.
    std::string File() { return engine::ReadFile(sm.GetFileName()).value_or(""); }
};

// Built on first use, kept until the program exits and shared by the benchmarks here. The library
// may call a benchmark function several times while it settles the iteration count, and the player
// is not rebuilt for those repeats. The save file's state carries over between them as well.
Player& ThePlayer() {
    static Player p;
    return p;
}

// The caller works out the allocation difference before the call, so reading the file for
// file_bytes is not counted.
void Report(benchmark::State& state, long long allocations) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
    state.counters["file_bytes"] = static_cast<double>(ThePlayer().File().size());
}

// The same series both ways leaves the same bytes, or the comparison means nothing.
void CheckIdentical(benchmark::State& state) {
    Player& p = ThePlayer();
    // The first series makes sure the eleven tags are present in `before`. The second runs over
    // those bytes and gives `single`; then `before` is put back so that the batch starts from the
    // same file as the single saves did.
    p.PauseSave();
    const std::string before = p.File();
    p.PauseSave();
    const std::string single = p.File();
    engine::WriteFileAtomic(p.sm.GetFileName(), before);
    p.PauseSaveBatched();
    // An error set before the timed loop makes the library run no iterations and report the
    // message instead of a time.
    if (p.File() != single) state.SkipWithError("the batch left other bytes than single saves");
}

void BM_PauseSaveElevenRewrites(benchmark::State& state) {
    // Comes before the counter is read and before the loop, so the check's own saves are in
    // neither the allocations nor the time.
    CheckIdentical(state);
    Player& p = ThePlayer();
    const long long a0 = bench::AllocationCount();
    for (auto _ : state) {
        p.PauseSave();
        // Keeps log messages from piling up over the iterations; the clearing itself is part of
        // the measured time.
        p.tw.log().Clear();
    }
    Report(state, bench::AllocationCount() - a0);
}
BENCHMARK(BM_PauseSaveElevenRewrites)->Unit(benchmark::kMillisecond);

void BM_PauseSaveOneRewrite(benchmark::State& state) {
    CheckIdentical(state);
    Player& p = ThePlayer();
    const long long a0 = bench::AllocationCount();
    for (auto _ : state) {
        // The batch ends inside this call, so the work done at its end is timed too.
        p.PauseSaveBatched();
        p.tw.log().Clear();
    }
    Report(state, bench::AllocationCount() - a0);
}
BENCHMARK(BM_PauseSaveOneRewrite)->Unit(benchmark::kMillisecond);

// Everything the game loads while it starts: the hub's records, then the features' values.
void BM_LoadEveryTagAtStart(benchmark::State& state) {
    Player& p = ThePlayer();
    // Writes the eleven tags first, so the loads find them even when a filter selects this
    // benchmark alone.
    p.PauseSave();
    SaveManager& sm = p.sm;
    const long long a0 = bench::AllocationCount();
    for (auto _ : state) {
        // The loaded values are not used, so DoNotOptimize keeps the compiler from dropping the
        // work that produces them.
        benchmark::DoNotOptimize(sm.LoadFileVersionId());
        benchmark::DoNotOptimize(sm.LoadPathIndex());
        benchmark::DoNotOptimize(sm.LoadDiamonds());
        benchmark::DoNotOptimize(sm.LoadPathsData());
        benchmark::DoNotOptimize(sm.LoadAchievement());
        benchmark::DoNotOptimize(sm.LoadAchievementExtraData(2));
        benchmark::DoNotOptimize(sm.LoadFinalRoomData());
        benchmark::DoNotOptimize(sm.LoadCollectiblesByGalaxy());
        benchmark::DoNotOptimize(sm.LoadDailyRewardData());
        benchmark::DoNotOptimize(sm.LoadDailyRewardExtraData());
        benchmark::DoNotOptimize(sm.LoadPurchasedMonkeys());
        benchmark::DoNotOptimize(sm.LoadFinishedTutorialIndex());
        benchmark::DoNotOptimize(sm.LoadDisabledTutorials());
        benchmark::DoNotOptimize(sm.LoadMusic());
        benchmark::DoNotOptimize(sm.LoadFX());
        benchmark::DoNotOptimize(sm.LoadLanguageIndex());
        benchmark::DoNotOptimize(sm.LoadAbsoluteStartPlayTime());
        benchmark::DoNotOptimize(sm.LoadGameLastClosedTime());
        benchmark::DoNotOptimize(sm.LoadHappyMonkeyUses("01_GalaxyOne"));
        benchmark::DoNotOptimize(sm.LoadCollectiblesFoundInGalaxy("01_GalaxyOne"));
        benchmark::DoNotOptimize(sm.LoadLootboxChestIndex("01_GalaxyOne"));
        benchmark::DoNotOptimize(sm.HasLootboxChestSave());
        benchmark::DoNotOptimize(sm.LoadHasDoneFirstMission());
        benchmark::DoNotOptimize(sm.LoadClaimedTesterReward());
        p.tw.log().Clear();
    }
    Report(state, bench::AllocationCount() - a0);
}
BENCHMARK(BM_LoadEveryTagAtStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
