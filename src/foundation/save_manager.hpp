#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sys/date_time.hpp"
#include "foundation/save/achievement_data.hpp"
#include "foundation/save/achievements_extra_data.hpp"
#include "foundation/save/daily_reward_data.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"
#include "foundation/save/file_versions.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/save/ordered_dictionary.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "foundation/save_keys.hpp"
#include "foundation/singleton.hpp"

namespace Misc {

// The one place that reads and writes the two save files: one save and one load per saved value,
// each under its fixed tag. A load never fails: a missing value, a record that cannot be read (a
// damaged file, a wrong password) or an unreadable file gives the tag's default with a log line.
// Loads and saves see the same records of a damaged file (every one that can still be read), and
// whenever anything in a file cannot be read, the whole file is kept aside once before a save
// rewrites it.
class SaveManager : public Singletons::PersistentSingleton<SaveManager> {
public:
    using CollectiblesTable = OrderedDictionary<std::string, std::vector<Save::CollectibleKeys>>;
    using PathsList = std::vector<std::shared_ptr<PathData>>;

    // Settings that hold the two passwords; their defaults are the passwords every existing
    // save file was written with.
    static constexpr std::string_view kPasswordSetting = "SAVE_PASSWORD";
    static constexpr std::string_view kDiamondPasswordSetting = "SAVE_DIAMOND_PASSWORD";
    static std::string PASSWORD();
    static std::string DIAMOND_PASSWORD();

    // Addresses. The "...AndSettings" forms carry a password: never log or show them.
    std::string GetFileName() const;
    std::string GetFileNameAndSettings() const;
    std::string GetDiamondsFileName() const;
    std::string GetDiamondsFileNameAndSettings() const;

    // Gathers the saves made while it lives and writes them in one rewrite when it ends (or at
    // Commit), leaving exactly the bytes the same saves one by one would leave. Nothing touches
    // the files before then (ClearAllData included); loads made meanwhile see the gathered
    // values. Batches nest; the outermost one writes.
    class Batch {
    public:
        Batch(Batch&& other) noexcept : owner_(other.owner_) { other.owner_.Reset(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        ~Batch() { Commit(); }
        void Commit();

    private:
        friend class SaveManager;
        explicit Batch(SaveManager* owner) : owner_(owner) {}
        engine::Ref<SaveManager> owner_;
    };
    [[nodiscard]] Batch BeginBatch();

    // ---- game-wide values ----
    void SaveFileVersionId(int version);
    int LoadFileVersionId();
    void SavePathIndex(int index);
    int LoadPathIndex();
    void SaveDiamonds(int diamonds);
    int LoadDiamonds();

    void SavePathsData(const PathsList& paths);
    // One unlocked galaxy 0 left now when the tag is missing or cannot be read.
    PathsList LoadPathsData();
    void SaveAchievementsData(const AchievementData& data);
    std::shared_ptr<AchievementData> LoadAchievement();
    void SaveAchievementsExtraData(const AchievementsExtraData& data);
    // Default (also when the tag cannot be read): n fresh entries in each list.
    std::shared_ptr<AchievementsExtraData> LoadAchievementExtraData(int n);
    void SaveFinalRoomData(const FinalRoomData& data);
    std::shared_ptr<FinalRoomData> LoadFinalRoomData();
    void SaveCollectiblesByGalaxy(const CollectiblesTable& table);
    // Rebuilt from the flattened list; files older than version 6 get the final room's unlocked
    // collectibles credited to the first galaxy (needs the hub's final-room record loaded).
    CollectiblesTable LoadCollectiblesByGalaxy();
    void SaveDailyRewardData(const DailyRewardData& data);
    std::shared_ptr<DailyRewardData> LoadDailyRewardData();
    void SaveDailyRewardExtraData(const DailyRewardExtraData& data);
    std::shared_ptr<DailyRewardExtraData> LoadDailyRewardExtraData();
    void SavePurchasedMonkeys(std::vector<int> orders);
    std::vector<int> LoadPurchasedMonkeys();

    // ---- values features save themselves ----
    void SaveFinishedTutorialIndex(int index);
    int LoadFinishedTutorialIndex();
    void SaveDisabledTutorials(std::vector<int> indexes);
    std::vector<int> LoadDisabledTutorials();
    void SaveFlyingMonkeysCatched(int n);
    int LoadFlyingMonkeysCatched();
    void SaveLootoboxOpened(int n);
    int LoadLootboxOpened();
    void SaveAbsoluteStartPlayTime(engine::DateTime time);
    // Saves the local clock now under the tag when it is missing.
    engine::DateTime LoadAbsoluteStartPlayTime();
    void SaveGameLastClosedTime(engine::DateTime time);
    engine::DateTime LoadGameLastClosedTime();
    void SaveBabyMonkeysCreated(int n);
    int LoadBabyMonkeysCreated();
    void SaveHappyMonkeyUses(int n, std::string_view galaxy);
    int LoadHappyMonkeyUses(std::string_view galaxy);
    void SaveCollectiblesFoundInGalaxy(int n, std::string_view galaxy);
    int LoadCollectiblesFoundInGalaxy(std::string_view galaxy);
    void SaveLootboxChestIndex(int index, std::string_view galaxy);
    int LoadLootboxChestIndex(std::string_view galaxy);
    void SaveLootboxChestDate(engine::DateTime date);
    engine::DateTime LoadLootboxChestDate();
    bool HasLootboxChestSave();
    void SaveHasDoneFirstMission();
    bool LoadHasDoneFirstMission();

    // Counters for the analytics reports: each save adds one.
    void SavePiggyBankOpen();
    int LoadPiggyBankOpen();
    void SavePiggyBankDuplicate();
    int LoadPiggyBankDuplicate();
    void SaveFlyingMonkeyAppear();
    int LoadFlyingMonkeyAppear();
    void SaveFlyingMonkeySeenAD();
    int LoadFlyingMonkeySeenAD();
    void SaveRouletteAppear();
    int LoadRouletteAppear();
    void SaveRouletteSeenAD();
    int LoadRouletteSeenAD();

    void SaveMusic(bool on);
    bool LoadMusic();
    void SaveFX(bool on);
    bool LoadFX();
    void SaveLanguageIndex(int language);
    int LoadLanguageIndex();
    void SaveIOSPermission();
    bool LoadIOSPermission();
    // The second file.
    void SaveTesterReward();
    bool LoadClaimedTesterReward();

    // Deletes the main file (the second file stays).
    void ClearAllData();

    // Development aids that nothing calls.
    bool FileExistsInPath(const std::string& path) const;
    bool PathExists(const std::string& identifier) const;
    bool DefaultPathExists() const;
    void RenameDefaultDataPath(const std::string& oldPath);
    std::vector<std::string> GetAllFilesInFolder(const std::string& path);

private:
    struct Target {
        std::string path;
        std::optional<std::string> password;  // none: stored unencrypted
    };
    struct Pending {
        std::string path;
        SaveFormat::EncodedRecord record;
    };

    struct ScannedFile {
        std::string bytes;
        SaveFormat::SaveCodec::Salvage scan;
    };

    Target MainFile() const;
    Target DiamondsFile() const;
    SaveFormat::FileVersions Versions() const;
    bool HasDataFolder() const;

    template <class T>
    void Store(const Target& target, std::string_view tag, const T& value,
               SaveFormat::FileVersions versions = {});
    template <class T>
    std::optional<T> Fetch(const Target& target, std::string_view tag,
                           SaveFormat::FileVersions versions = {}) const;
    bool Contains(const Target& target, std::string_view tag) const;
    // The file's bytes and records; nullopt when there is none or it cannot be read.
    std::optional<ScannedFile> ReadScanned(const std::string& path) const;
    // Copies damaged bytes beside the file once; the log text naming the copy.
    std::string KeepAside(const std::string& path, std::string_view bytes) const;
    bool KeptAside(const std::string& path, std::string_view bytes) const;
    void Write(const Target& target, SaveFormat::EncodedRecord record);

    int LoadInt(const Constants::SaveKeys& key, int def);
    void SaveInt(const Constants::SaveKeys& key, int value);
    int LoadSuffixedInt(const Constants::SaveKeys& key, std::string_view galaxy, int def);
    void SaveSuffixedInt(const Constants::SaveKeys& key, std::string_view galaxy, int value);
    bool LoadBool(const Constants::SaveKeys& key, bool def);
    void SaveBool(const Constants::SaveKeys& key, bool value);
    engine::DateTime LoadDate(const Constants::SaveKeys& key);
    void SaveDate(const Constants::SaveKeys& key, engine::DateTime value);
    void Count(const Constants::SaveKeys& key);
    void EndBatch();

    bool Cleared(const std::string& path) const;

    int batchDepth_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::string> cleared_;  // files a batch deletes before its saves
    mutable std::vector<std::pair<std::size_t, std::string>> keptAside_;  // content, log text
};

}  // namespace Misc
