#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/data_assets/global_data_so.hpp"
#include "foundation/save/achievement_data.hpp"
#include "foundation/save/achievements_extra_data.hpp"
#include "foundation/save/daily_reward_data.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"
#include "foundation/save/file_versions.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/save/ordered_dictionary.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "foundation/singleton.hpp"

// The hub of the game-wide saved records while the game runs: it loads them when the game
// scene starts, saves them on pause, quit and the P key, loads a galaxy's data asset whenever a
// galaxy is entered and announces the end of each load with OnFinishLoadingData.
class GameDataManager : public Misc::Singletons::Singleton<GameDataManager> {
public:
    using CollectiblesTable = OrderedDictionary<std::string, std::vector<Save::CollectibleKeys>>;
    // Path indexes beyond this are refused: each owned index costs statistics entries.
    static constexpr int kMaxPathIndex = 255;

    int CurrentFileVersion = SaveFormat::kCurrentFileVersion;  // editor value, above 0
    int LoadedFileVersion = 0;    // SAVE_FILE_VERSION as loaded at start, 0 when missing
    bool LoadedPathData = false;  // set for good by the end of the first galaxy load
    int CurrentPathIndex = 0;
    std::shared_ptr<const GalaxyDataSO> CurrentGalaxyData;
    std::string GameDataKeySD = "GlobalData_sd";  // editor values the code does not read
    std::string GameDataKeyHD = "GlobalData_hd";
    std::shared_ptr<const GlobalDataSO> CurrentGameData;
    std::shared_ptr<FinalRoomData> finalRoomData;
    std::shared_ptr<::DailyRewardData> DailyRewardData;
    std::shared_ptr<::DailyRewardExtraData> DailyRewardExtraData;
    int CurrentDiamonds = 0;
    std::vector<int> BoughtMonkeys;
    // Owned galaxies by path index, in the order of pathsData.
    OrderedDictionary<int, std::shared_ptr<::PathData>> PathsDictionary;
    std::vector<std::shared_ptr<::PathData>> pathsData;
    std::shared_ptr<AchievementsExtraData> achievementsExtraData;

    // Raised when a galaxy change begins, and when a galaxy load ends (just before the
    // OnFinishLoadingData message).
    static inline engine::Event<> OnStartGalaxyChangeEvent;
    static inline engine::Event<> OnFinishLoadingDataEvent;

    // The record of CurrentPathIndex; without one, an error line and a record stored nowhere.
    std::shared_ptr<::PathData> PathData();
    // Entry CurrentPathIndex of the statistics lists, appended up to it when missing.
    ::MonkeyExtraData& MonkeyExtraData();
    ::PathExtraData& PathExtraData();
    std::vector<std::shared_ptr<::PathData>>& PathsData() { return pathsData; }
    CollectiblesTable& collectiblesByGalaxy();
    ::AchievementData& AchievementData();
    // Whether a galaxy load is running (a second LoadPath meanwhile is ignored).
    bool loading() const { return loading_; }

    // Starts the galaxy-loading task for that galaxy's data asset.
    void LoadPath(int pathIndex, const GalaxyItemSO& galaxy, bool spawnFirstMonkey);
    void LoadPath(int pathIndex, const std::string& dataKey, bool spawnFirstMonkey);
    void UnlockPath(int pathIndex);
    bool IsPathUnlocked(int pathIndex) const;
    int MaxUnlockedMonkeyByPathIndex(int pathIndex) const;
    int MaxUnlockedMonkeyOrderByIndex(int pathIndex) const;
    int MaxUnlockedRoomByPathIndex(int pathIndex) const;
    void UnlockCollectibleByGalaxy(Save::CollectibleKeys collectible, const std::string& galaxyKey);
    void AddBoughtMonkey(int order);
    void ChangeIgapReviewToShown(int pathIndex);
    bool WasIGapReviewShown(int pathIndex) const;

    // Writes every game-wide record in one rewrite of the save file; stamps the current
    // galaxy's exit time first when `stampExit` (pause and quit, not the P key).
    void SaveGameData(bool stampExit);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadGameData();
    void RebuildPathsDictionary();
    void EnsurePlayableGalaxy();
    std::shared_ptr<::PathData> FindPath(int pathIndex) const;
    engine::Task LoadGalaxy(int pathIndex, std::string dataKey, bool spawnFirstMonkey);

    std::optional<CollectiblesTable> _collectiblesByGalaxy;
    std::shared_ptr<::AchievementData> _achievementData;
    bool recordsLoaded_ = false;  // nothing is saved over the file before it was read
    bool loading_ = false;
};
