/*
 * Keeps the saved records of the running game in memory and moves them between the save file, the
 * galaxy being played and the code that asks for them. Start reads the records, makes sure the
 * current index names a playable galaxy, then calls LoadPath, whose coroutine fetches the galaxy's
 * asset and announces the result. Later galaxy changes use the same coroutine, with an animation
 * and a leaving message in front. Path records are looked up through PathsDictionary, which is
 * rebuilt from pathsData when a record is added. Saving is refused until the records have been
 * read.
 */
#include "foundation/game_data_manager.hpp"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"

namespace {
// A load that cannot be read gives its default and one log line, never an abort of the start.
template <class F, class D>
auto LoadOr(const char* what, F&& load, D&& fallback) -> decltype(load()) {
    try {
        return load();
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception end up here; anything else thrown by the
        // loader passes through to the caller.
        engine::Log::Error(std::string("Save data: ") + what + " cannot be read (" + e.what() +
                           "); using its default");
    }
    return fallback();
}

// Clears the hub's loading flag however the task ends (finished, stopped, destroyed).
struct LoadingFlag {
    bool& flag;
    explicit LoadingFlag(bool& f) : flag(f) { flag = true; }
    ~LoadingFlag() { flag = false; }
};
}  // namespace

// ---- properties ----

std::shared_ptr<PathData> GameDataManager::FindPath(int pathIndex) const {
    const auto* found = PathsDictionary.TryGet(pathIndex);
    return found ? *found : nullptr;
}

std::shared_ptr<PathData> GameDataManager::PathData() {
    if (auto p = FindPath(CurrentPathIndex)) return p;
    engine::Log::Error("Path id: " + std::to_string(CurrentPathIndex) +
                       " does not exist in dictionary");
    // The caller gets a usable object instead of null, but each call makes a new one, so changes
    // to it are lost.
    return std::make_shared<::PathData>();
}

namespace {
template <class T>
T& EntryAt(std::vector<std::shared_ptr<T>>& list, int index) {
    // The index is clamped to 0..255 before the list grows, so -3 uses entry 0 and 300 uses entry
    // 255. Asking for entry 4 of a two-entry list appends entries 2, 3 and 4, which keeps position
    // and path index equal.
    const auto wanted =
        static_cast<std::size_t>(std::clamp(index, 0, GameDataManager::kMaxPathIndex));
    while (list.size() <= wanted) list.push_back(std::make_shared<T>());
    // A slot inside the list can still hold null, so it is filled before being dereferenced.
    if (!list[wanted]) list[wanted] = std::make_shared<T>();
    // The entry lives on the heap behind its shared_ptr, so this reference stays valid when the
    // list later grows and moves its pointers.
    return *list[wanted];
}
}  // namespace

MonkeyExtraData& GameDataManager::MonkeyExtraData() {
    if (!achievementsExtraData) achievementsExtraData = std::make_shared<AchievementsExtraData>();
    return EntryAt(achievementsExtraData->monkeyExtraData, CurrentPathIndex);
}

PathExtraData& GameDataManager::PathExtraData() {
    if (!achievementsExtraData) achievementsExtraData = std::make_shared<AchievementsExtraData>();
    return EntryAt(achievementsExtraData->pathExtraData, CurrentPathIndex);
}

GameDataManager::CollectiblesTable& GameDataManager::collectiblesByGalaxy() {
    // Created empty on first use, so callers and the save can use the table even when nothing was
    // loaded into it.
    if (!_collectiblesByGalaxy) _collectiblesByGalaxy.emplace();
    return *_collectiblesByGalaxy;
}

AchievementData& GameDataManager::AchievementData() {
    if (!_achievementData) _achievementData = std::make_shared<::AchievementData>();
    return *_achievementData;
}

// ---- queries ----

bool GameDataManager::IsPathUnlocked(int pathIndex) const {
    auto p = FindPath(pathIndex);
    return p && p->PathUnlocked;
}

int GameDataManager::MaxUnlockedMonkeyByPathIndex(int pathIndex) const {
    // -1 covers both an unknown and a locked galaxy, which keeps them apart from an unlocked one
    // whose highest order is 0. The check also guarantees that FindPath below is not null.
    if (!IsPathUnlocked(pathIndex)) return -1;
    return FindPath(pathIndex)->MonkeysData().MaxMonkeyOrder;
}

int GameDataManager::MaxUnlockedMonkeyOrderByIndex(int pathIndex) const {
    return MaxUnlockedMonkeyByPathIndex(pathIndex);
}

int GameDataManager::MaxUnlockedRoomByPathIndex(int pathIndex) const {
    if (!IsPathUnlocked(pathIndex)) return -1;
    // The last unlocked room in list order wins, not the largest index: unlocked rooms stored as
    // 0, 2, 1 give 1. With no unlocked room the result is 0, while a locked or unknown galaxy
    // gives -1.
    int last = 0;
    for (const auto& room : FindPath(pathIndex)->RoomsData().UnlockedRooms().roomReferences)
        if (room && room->isUnlocked) last = room->index;
    return last;
}

bool GameDataManager::WasIGapReviewShown(int pathIndex) const {
    if (!FindPath(pathIndex) || !achievementsExtraData) return false;
    const auto& list = achievementsExtraData->pathExtraData;
    const auto i = static_cast<std::size_t>(std::max(CurrentPathIndex, 0));
    return i < list.size() && list[i] && list[i]->iGapReviewShowed;
}

// ---- changes ----

void GameDataManager::RebuildPathsDictionary() {
    // The dictionary holds the same shared records as pathsData, so an edit through one is seen
    // through the other. Only adding or removing records calls for a rebuild.
    PathsDictionary.clear();
    for (const auto& p : pathsData) {
        if (!p) continue;
        // Add refuses an index that is already present, so the earlier record in pathsData wins.
        if (!PathsDictionary.Add(p->PathIndex, p)) {
            engine::Log::Error("Save data: galaxy " + std::to_string(p->PathIndex) +
                               " is saved twice; the first record is kept");
        }
    }
}

void GameDataManager::UnlockPath(int pathIndex) {
    // The bound comes before anything is created, because the statistics lists are padded up to
    // the index: unlocking 200 on empty lists appends 201 entries to each.
    if (pathIndex < 0 || pathIndex > kMaxPathIndex) {
        engine::Log::Error("UnlockPath: path id " + std::to_string(pathIndex) + " is out of range");
        return;
    }
    if (!FindPath(pathIndex)) {
        auto record = std::make_shared<::PathData>();
        record->PathIndex = pathIndex;
        pathsData.push_back(record);
        // FindPath reads only the dictionary, so without this rebuild the lookup at the end of the
        // method would return null for the new record.
        RebuildPathsDictionary();
        // Entry i of the statistics belongs to path index i, whatever order galaxies are bought in.
        if (!achievementsExtraData)
            achievementsExtraData = std::make_shared<AchievementsExtraData>();
        EntryAt(achievementsExtraData->monkeyExtraData, pathIndex);
        EntryAt(achievementsExtraData->pathExtraData, pathIndex);
    }
    // Reached for new and existing records alike, so unlocking a galaxy twice changes nothing
    // further.
    FindPath(pathIndex)->PathUnlocked = true;
}

void GameDataManager::ChangeIgapReviewToShown(int pathIndex) {
    if (pathIndex < 0 || pathIndex > kMaxPathIndex) return;
    if (!FindPath(pathIndex)) {
        auto record = std::make_shared<::PathData>();
        record->PathIndex = pathIndex;
        pathsData.push_back(record);
        RebuildPathsDictionary();
    }
    PathExtraData().iGapReviewShowed = true;
}

void GameDataManager::UnlockCollectibleByGalaxy(Save::CollectibleKeys collectible,
                                                const std::string& galaxyKey) {
    // No search for an earlier copy is made: unlocking the same collectible twice stores it twice.
    collectiblesByGalaxy()[galaxyKey].push_back(collectible);
}

void GameDataManager::AddBoughtMonkey(int order) {
    // Keeps each order once, in the order of buying.
    if (std::find(BoughtMonkeys.begin(), BoughtMonkeys.end(), order) == BoughtMonkeys.end())
        BoughtMonkeys.push_back(order);
}

// ---- start ----

void GameDataManager::LoadGameData() {
    auto& sm = Misc::SaveManager::Instance();
    LoadedFileVersion = LoadOr(
        "SAVE_FILE_VERSION", [&] { return sm.LoadFileVersionId(); }, [] { return 0; });
    CurrentPathIndex = LoadOr(
        "PATH_INDEX", [&] { return sm.LoadPathIndex(); }, [] { return 0; });
    CurrentDiamonds = LoadOr(
        "DIAMONDS", [&] { return sm.LoadDiamonds(); }, [] { return 0; });
    pathsData = sm.LoadPathsData();
    _achievementData = LoadOr(
        "ACHIEVEMENTS", [&] { return sm.LoadAchievement(); },
        [] { return std::make_shared<::AchievementData>(); });
    // The statistics hold one entry per galaxy up to the current one (bounded: the index is
    // outside data).
    achievementsExtraData =
        sm.LoadAchievementExtraData(std::clamp(CurrentPathIndex, 0, kMaxPathIndex) + 1);
    finalRoomData = LoadOr(
        "FINAL_ROOM_DATA", [&] { return sm.LoadFinalRoomData(); },
        [] { return std::make_shared<FinalRoomData>(); });
    // Its migration reads the final room, so it comes after it.
    _collectiblesByGalaxy = LoadOr(
        "COLLECTIBLES_BY_GALAXY", [&] { return sm.LoadCollectiblesByGalaxy(); },
        [] { return CollectiblesTable{}; });
    DailyRewardData = LoadOr(
        "DAILY_REWARD_DATA", [&] { return sm.LoadDailyRewardData(); },
        [] { return std::make_shared<::DailyRewardData>(true, true); });
    DailyRewardExtraData = LoadOr(
        "DAILY_REWARD_EXTRA_DATA", [&] { return sm.LoadDailyRewardExtraData(); },
        [] {
            auto d = std::make_shared<::DailyRewardExtraData>();
            // One reading of the clock serves all three fields, so they start out exactly equal.
            const auto now = engine::DateTime::Now();
            d->LastCheckInTime = d->lastResetTimeMonkeyStore = d->nextResetTimeMonkeyStore = now;
            return d;
        });
    BoughtMonkeys = LoadOr(
        "PURCHASED_MONKEYS", [&] { return sm.LoadPurchasedMonkeys(); },
        [] { return std::vector<int>{}; });
    // Set only after every load above has returned; an exception that escapes earlier leaves
    // saving disabled, so the file is not overwritten with partly loaded data.
    recordsLoaded_ = true;
    RebuildPathsDictionary();
}

void GameDataManager::EnsurePlayableGalaxy() {
    const auto& catalogue = GalaxyWorld::Get().GalaxyCatalogue();
    // Playable means both owned and present in the catalogue; a saved galaxy that the catalogue no
    // longer lists does not qualify.
    auto playable = [&](int i) { return IsPathUnlocked(i) && catalogue.count(i) != 0; };
    if (playable(CurrentPathIndex)) return;
    // Without this, every coin earned would go to a record stored nowhere.
    std::optional<int> choice;
    // The first playable record in saved order is taken, which need not be the one with the lowest
    // index.
    for (const auto& [index, record] : PathsDictionary) {
        if (playable(index)) {
            choice = index;
            break;
        }
    }
    if (!choice && !catalogue.empty()) {
        choice = catalogue.begin()->first;
        // Nothing owned is playable, so a galaxy is unlocked for the player. The map iterates in
        // ascending order, so this finds the lowest index that is not negative: a catalogue of -1,
        // 2 and 5 gives 2.
        for (const auto& [index, item] : catalogue) {
            if (index >= 0) {
                choice = index;
                break;
            }
        }
        UnlockPath(*choice);
    }
    if (!choice) {
        engine::Log::Error("Path id: " + std::to_string(CurrentPathIndex) +
                           " cannot be played and the galaxy catalogue is empty");
        return;
    }
    engine::Log::Error(
        "Path id: " + std::to_string(CurrentPathIndex) +
        " is not an owned galaxy of the catalogue; playing path id: " + std::to_string(*choice));
    CurrentPathIndex = *choice;
}

void GameDataManager::Start() {
    // The order matters: the playable check needs the loaded records, and the catalogue lookup
    // below needs the index that check may have corrected.
    LoadGameData();
    EnsurePlayableGalaxy();
    const char* globalName =
        engine::Screen::displayScale() == 3.0f ? "GlobalData_hd" : "GlobalData_sd";
    CurrentGameData = engine::Resources::Load<GlobalDataSO>(globalName);
    const auto& catalogue = GalaxyWorld::Get().GalaxyCatalogue();
    auto it = catalogue.find(CurrentPathIndex);
    if (it != catalogue.end() && it->second) {
        LoadPath(CurrentPathIndex, *it->second, false);
    } else {
        LoadPath(CurrentPathIndex, std::string(), false);
    }
}

// ---- galaxy loading ----

void GameDataManager::LoadPath(int pathIndex, const GalaxyItemSO& galaxy, bool spawnFirstMonkey) {
    LoadPath(pathIndex, galaxy.galaxy_data_key(), spawnFirstMonkey);
}

void GameDataManager::LoadPath(int pathIndex, const std::string& dataKey, bool spawnFirstMonkey) {
    if (loading_) {
        // A second load would announce twice and pay the time away twice.
        engine::Log::Warning("LoadPath " + std::to_string(pathIndex) +
                             " ignored: a galaxy is still loading");
        return;
    }
    // Ownership is checked only once a galaxy has been loaded. The start-up load must go through
    // even when no playable galaxy was found, since it is what sets LoadedPathData.
    if (LoadedPathData && !FindPath(pathIndex)) {
        engine::Log::Error("LoadPath: path id " + std::to_string(pathIndex) + " is not owned");
        return;
    }
    StartCoroutine(LoadGalaxy(pathIndex, dataKey, spawnFirstMonkey));
}

// dataKey is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's string could dangle after the first co_await.
engine::Task GameDataManager::LoadGalaxy(int pathIndex, std::string dataKey,
                                         bool spawnFirstMonkey) {
    LoadingFlag flag(loading_);
    // The inner lambda copies the state it compares with, since it is still polled after stateIs
    // has returned.
    auto stateIs = [](GalaxyAnimationState s) {
        return [s] { return GalaxyWorld::Get().GalaxyChangeState() == s; };
    };
    // True for a change of galaxy, false for the first load, which has no galaxy to leave and so
    // skips the animation, the time stamp and the leaving message.
    if (LoadedPathData) {
        GalaxyWorld::Get().StartGalaxyChangeAnimation();
        // Holds the leaving message back until the entering phase of the animation is over.
        co_await engine::WaitWhile(stateIs(GalaxyAnimationState::Entering));
        // CurrentPathIndex still names the galaxy being left.
        if (TimeCounterManager::instance) TimeCounterManager::instance->SaveDate();
        OnStartGalaxyChangeEvent.Raise();
        Misc::NotificationCenter::Instance().PostNotification(
            this, Save::NotificationKeys::OnStartGalaxyChange);
    }

    auto request = engine::Resources::LoadAsync<GalaxyDataSO>(dataKey);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    // Replacing the pointer drops the hub's hold on the previous galaxy's asset, which lets the
    // unload at the end reclaim it if nothing else uses it.
    CurrentGalaxyData = request->asset();

    // The asset may arrive while the animation is still looping, so the switch waits for the loop
    // to end. Without an animation the state is Finished and this wait passes.
    co_await engine::WaitWhile(stateIs(GalaxyAnimationState::Loop));
    // The index, the asset and LoadedPathData are all in place before the event and the message go
    // out, so their receivers already see the new galaxy as current.
    CurrentPathIndex = pathIndex;
    LoadedPathData = true;
    loading_ = false;  // observers of the message may start the next load
    OnFinishLoadingDataEvent.Raise();
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::OnFinishLoadingData);
    // A new galaxy starts with one monkey, placed once its rooms were built by the message.
    if (spawnFirstMonkey) GalaxyWorld::Get().SpawnFirstMonkey();
    engine::Resources::UnloadUnusedAssets();
}

// ---- saving ----

void GameDataManager::SaveGameData(bool stampExit) {
    if (!recordsLoaded_) {
        // Writing now would put defaults over records not read yet.
        engine::Log::Warning("Save skipped: the game data has not been loaded yet");
        return;
    }
    if (stampExit && TimeCounterManager::instance) TimeCounterManager::instance->SaveDate();
    auto& sm = Misc::SaveManager::Instance();
    // An exception from any step below skips Commit and is logged here instead of reaching the
    // pause or quit handler.
    try {
        auto batch = sm.BeginBatch();
        sm.SaveFileVersionId(CurrentFileVersion);
        sm.SavePathIndex(CurrentPathIndex);
        sm.SaveDiamonds(CurrentDiamonds);
        Misc::SaveManager::PathsList paths;
        // The list is built from the dictionary rather than pathsData, so a duplicate record
        // refused by the rebuild is left out of the new file.
        for (const auto& entry : PathsDictionary) {
            // After a save every galaxy holds a mission object: an empty one until one is set.
            if (entry.second) {
                auto& missions = entry.second->MissionsData();
                if (!missions.CurrentMission)
                    missions.CurrentMission = std::make_shared<DailyRewardStructure>();
            }
            paths.push_back(entry.second);
        }
        sm.SavePathsData(paths);
        sm.SaveAchievementsData(AchievementData());
        if (!achievementsExtraData)
            achievementsExtraData = std::make_shared<AchievementsExtraData>();
        sm.SaveAchievementsExtraData(*achievementsExtraData);
        if (!finalRoomData) finalRoomData = std::make_shared<FinalRoomData>();
        // The final room's collections are created now, as saved: the golden containers'
        // first entry names the galaxy current at this save, not at some later access.
        finalRoomData->TrophyMonkeysData();
        finalRoomData->CollectiblesData();
        finalRoomData->GoldenContainers();
        sm.SaveFinalRoomData(*finalRoomData);
        sm.SaveCollectiblesByGalaxy(collectiblesByGalaxy());
        // The save calls take references, so a missing record is replaced by a default before it
        // is dereferenced.
        if (!DailyRewardData) DailyRewardData = std::make_shared<::DailyRewardData>(true, true);
        sm.SaveDailyRewardData(*DailyRewardData);
        if (!DailyRewardExtraData)
            DailyRewardExtraData = std::make_shared<::DailyRewardExtraData>();
        sm.SaveDailyRewardExtraData(*DailyRewardExtraData);
        sm.SavePurchasedMonkeys(BoughtMonkeys);
        batch.Commit();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save failed: ") + e.what());
    }
}

void GameDataManager::Update() {
    // GetKeyDown is true only in the frame of the press, so holding the key saves once. No exit
    // time is stamped, because play goes on.
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) SaveGameData(false);
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveGameData(true);
        return;
    }
    // A resume that comes before the first galaxy has finished loading is not announced, as there
    // is no galaxy to resume yet.
    if (LoadedPathData)
        Misc::NotificationCenter::Instance().PostNotification(this,
                                                              Save::NotificationKeys::OnResumeGame);
}

void GameDataManager::OnApplicationQuit() {
    SaveGameData(true);
}
