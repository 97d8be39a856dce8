/*
 * Saves and loads the game's values as tagged records, nearly all of them in one main file and the
 * tester reward in a second. The typed methods go through Store, which encodes a value at once,
 * and Fetch, which yields nothing when a record is missing or unreadable, so that the loader
 * supplies a default. While a batch is open, Write gathers records in pending_ and ClearAllData
 * notes the path in cleared_; Fetch and Contains consult both before the disk, so reads see
 * changes not yet written. Ending the outermost batch does the deletions, then rewrites each file
 * once.
 */
#include "foundation/save_manager.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "economy/bonus_coins_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_file.hpp"
#include "foundation/save/save_identifier.hpp"
#include "foundation/save/save_storage.hpp"
#include "foundation/string_extentions.hpp"
#include "localization/device_language.hpp"

namespace Misc {

using Constants::SaveKeys;
using SaveFormat::FileVersions;
using SaveFormat::SaveFile;
using Utility::StringExtentions::Colors;
using Utility::StringExtentions::StringExtentions;

namespace {
namespace fs = std::filesystem;

constexpr std::string_view kDefaultPassword = "R47WJEM83TUXD";
constexpr std::string_view kDefaultDiamondPassword = "kqDCr772RxOwPQqE";
constexpr std::string_view kFolder = "/PlumvaleSave/";
constexpr std::string_view kExtension = ".bytes";

// Makes a separate tag for each galaxy by joining the two texts with no separator:
// HAPPY_MONKEY_USES and "g2" give "HAPPY_MONKEY_USESg2". Loading must use the same galaxy text as
// saving.
std::string Suffixed(const SaveKeys& key, std::string_view galaxy) {
    std::string tag(key.Value());
    tag += galaxy;
    return tag;
}

std::string_view BoolText(bool v) {
    return v ? "true" : "false";
}
}  // namespace

// ---- addresses ----

std::string SaveManager::PASSWORD() {
    return engine::Prefs::GetString(kPasswordSetting, kDefaultPassword);
}

std::string SaveManager::DIAMOND_PASSWORD() {
    return engine::Prefs::GetString(kDiamondPasswordSetting, kDefaultDiamondPassword);
}

std::string SaveManager::GetFileName() const {
    return engine::Application::persistentDataPath() + std::string(kFolder) +
           std::string(SaveKeys::SAVE_FILE_NAME.Value()) + std::string(kExtension);
}

std::string SaveManager::GetFileNameAndSettings() const {
    return GetFileName() + "?encrypt=true&password=" + PASSWORD() + "&tag=";
}

std::string SaveManager::GetDiamondsFileName() const {
    return std::string(SaveKeys::SAVE_DIAMONDS_FILE_NAME.Value()) + std::string(kExtension);
}

std::string SaveManager::GetDiamondsFileNameAndSettings() const {
    return GetDiamondsFileName() + "?encrypt=true&password=" + DIAMOND_PASSWORD() + "&tag=";
}

SaveManager::Target SaveManager::MainFile() const {
    return {GetFileName(), PASSWORD()};
}

SaveManager::Target SaveManager::DiamondsFile() const {
    // The second file's name is relative: it lies in the data folder itself.
    return {engine::Application::persistentDataPath() + "/" + GetDiamondsFileName(),
            DIAMOND_PASSWORD()};
}

// Without this test an empty data path would turn the main file's name into
// "/PlumvaleSave/SAVE_FILE.bytes", at the root of the file system. Saves, loads and clearing stop
// early on false.
bool SaveManager::HasDataFolder() const {
    return !engine::Application::persistentDataPath().empty();
}

// The current and loaded versions that structured records are encoded and decoded with. A hub that
// still has {0, 0} gives {kCurrentFileVersion, 0}: only the returned copy is corrected, and the
// loaded version passes through so that Fetch can still see a 0.
FileVersions SaveManager::Versions() const {
    const GameDataManager& hub = GameDataManager::Instance();
    FileVersions v{hub.CurrentFileVersion, hub.LoadedFileVersion};
    if (v.CurrentFileVersion < 1) {
        // Without version tags the tag-dependent fields would not read back in step.
        engine::Log::Error("CurrentFileVersion " + std::to_string(v.CurrentFileVersion) +
                           " is below 1; saving as version " +
                           std::to_string(SaveFormat::kCurrentFileVersion));
        v.CurrentFileVersion = SaveFormat::kCurrentFileVersion;
    }
    return v;
}

// ---- the file operations ----

template <class T>
void SaveManager::Store(const Target& target, std::string_view tag, const T& value,
                        FileVersions versions) {
    std::optional<std::string_view> password;
    if (target.password) password = *target.password;
    // Encoding happens now even inside a batch, so the record holds the value as it was at this
    // call, whatever the caller changes afterwards.
    Write(target, SaveFile::Encode(tag, value, versions, password));
}

void SaveManager::Write(const Target& target, SaveFormat::EncodedRecord record) {
    if (!HasDataFolder()) {
        engine::Log::Error("Save: no data folder; \"" + record.tag + "\" not saved");
        return;
    }
    if (batchDepth_ > 0) {
        pending_.push_back({target.path, std::move(record)});
        return;
    }
    SaveFormat::SaveStorage::Write(target.path, {std::move(record)});
}

// Looks in the order batch, pending deletion, disk, and returns nothing when there is no folder,
// no file, no such record or a record that will not decode. Only SaveError is handled here; other
// exceptions reach the caller, and LoadPathsData and LoadAchievementExtraData catch those derived
// from std::exception.
template <class T>
std::optional<T> SaveManager::Fetch(const Target& target, std::string_view tag,
                                    FileVersions versions) const {
    if (!HasDataFolder()) return std::nullopt;
    const std::string_view password = target.password ? *target.password : std::string_view{};
    // A batch's gathered value is what the file would hold by now.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        // The search runs from newest to oldest, since a tag may have been saved more than once:
        // after 5 and then 7 the answer is 7.
        if (it->path != target.path || it->record.tag != tag) continue;
        try {
            return SaveFile::Decode<T>(it->record.bytes, tag, versions, password);
        } catch (const SaveFormat::SaveError& e) {
            engine::Log::Error("Save data: \"" + std::string(tag) +
                               "\" as gathered cannot be read back (" + e.what() + ")");
            // Does not fall back to the disk, which could only offer a value older than the one
            // just gathered.
            return std::nullopt;
        }
    }
    // The file is still on disk until the batch ends, but its contents count as gone. This test
    // has to follow the loop above, because records gathered after the clearing do count.
    if (Cleared(target.path)) return std::nullopt;
    const auto file = ReadScanned(target.path);
    if (!file) return std::nullopt;
    const SaveFormat::RecordRef* rec = SaveFormat::SaveCodec::FindIn(file->scan, tag);
    if (!rec) return std::nullopt;
    try {
        return SaveFile::DecodeRecord<T>(file->bytes, *rec, versions, password);
    } catch (const SaveFormat::SaveError& e) {
        // Only a loaded version of 0 earns a second try: current 6 with loaded 0 is decoded again
        // as 6 and 6. A file that states its version is taken at its word.
        if (versions.LoadedFileVersion == 0 && versions.CurrentFileVersion > 0) {
            // A file that lost its version record: its records may still carry version tags.
            FileVersions own = versions;
            own.LoadedFileVersion = versions.CurrentFileVersion;
            try {
                T value = SaveFile::DecodeRecord<T>(file->bytes, *rec, own, password);
                engine::Log::Warning("Save data: \"" + std::string(tag) + "\" read as version " +
                                     std::to_string(own.LoadedFileVersion));
                return value;
            } catch (const SaveFormat::SaveError&) {
            }
        }
        // Reached when no second try was due or when it failed too. The copy is made before the
        // caller gets its default, because a later save of that default would replace the
        // unreadable record.
        const std::string copy = KeepAside(target.path, file->bytes);
        engine::Log::Warning("Save data: \"" + std::string(tag) + "\" cannot be read (" + e.what() +
                             "); loading its default; " + copy);
        return std::nullopt;
    }
}

std::optional<SaveManager::ScannedFile> SaveManager::ReadScanned(const std::string& path) const {
    std::optional<std::string> bytes;
    try {
        bytes = SaveFormat::SaveStorage::Read(path);
    } catch (const SaveFormat::SaveError& e) {
        // The next save moves it aside before writing.
        engine::Log::Warning(std::string("Save data: ") + e.what() + "; loading defaults");
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    ScannedFile file{std::move(*bytes), {}};
    file.scan = SaveFormat::SaveCodec::ScanForRewrite(file.bytes);
    if (file.scan.damaged) {
        // Asked before KeepAside, which enters the content in keptAside_ and would make the answer
        // true. Later loads of the same damaged bytes then stay quiet, provided a copy could be
        // made.
        const bool known = KeptAside(path, file.bytes);
        const std::string copy = KeepAside(path, file.bytes);
        if (!known) {
            engine::Log::Warning("Save data: " + path + " has damage (" + file.scan.error +
                                 "); loading the " + std::to_string(file.scan.records.size()) +
                                 " records that can be read; " + copy);
        }
    }
    return file;
}

namespace {
// Mixes in the path, so that equal bytes in two files count as separate contents. std::hash need
// only agree with itself within one run, which is enough for a list held in memory.
std::size_t ContentKey(const std::string& path, std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes) ^ (std::hash<std::string>{}(path) << 1);
}
}  // namespace

bool SaveManager::KeptAside(const std::string& path, std::string_view bytes) const {
    const std::size_t key = ContentKey(path, bytes);
    return std::any_of(keptAside_.begin(), keptAside_.end(),
                       [&](const auto& entry) { return entry.first == key; });
}

std::string SaveManager::KeepAside(const std::string& path, std::string_view bytes) const {
    // Once per damaged content: every later load of the same bytes names the same copy.
    const std::size_t key = ContentKey(path, bytes);
    for (const auto& [k, text] : keptAside_) {
        if (k == key) return text;
    }
    const auto copy = SaveFormat::SaveStorage::KeepAside(path, bytes);
    // A failure is not recorded, so the next load of the same content tries again.
    if (!copy) return "no copy of the file could be kept";
    keptAside_.emplace_back(key, "the file is kept as " + *copy);
    return keptAside_.back().second;
}

bool SaveManager::Cleared(const std::string& path) const {
    return std::find(cleared_.begin(), cleared_.end(), path) != cleared_.end();
}

// Tests for a record in the same order as Fetch but without decoding it, so it can say true where
// Fetch then finds the record unreadable. It needs no password for the same reason.
bool SaveManager::Contains(const Target& target, std::string_view tag) const {
    if (!HasDataFolder()) return false;
    for (const auto& p : pending_) {
        if (p.path == target.path && p.record.tag == tag) return true;
    }
    if (Cleared(target.path)) return false;
    const auto file = ReadScanned(target.path);
    return file && SaveFormat::SaveCodec::FindIn(file->scan, tag) != nullptr;
}

// ---- batches ----

SaveManager::Batch SaveManager::BeginBatch() {
    // Batches nest: each one adds a level, and records are held back until the last level ends.
    ++batchDepth_;
    return Batch(this);
}

void SaveManager::Batch::Commit() {
    SaveManager* owner = owner_.get();
    // Lets go of the owner before ending the batch, so a second Commit finds none and cannot take
    // off another level.
    owner_.Reset();
    if (owner) owner->EndBatch();
}

void SaveManager::EndBatch() {
    // Inner batches only lower the count: with two open, the first end goes from 2 to 1 and
    // returns, the second reaches 0 and writes. An end without a begin is ignored, which keeps the
    // count from going below 0.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    // Deletions come before the writes. ClearAllData has already dropped the records gathered
    // before it, so what is left for that file was saved afterwards and must survive in the new
    // one.
    for (const std::string& path : cleared_) SaveFormat::SaveStorage::Delete(path);
    cleared_.clear();
    // One rewrite per file, each with its saves in the order they were made.
    while (!pending.empty()) {
        // Each pass writes all records that share the front record's path. For main, diamonds,
        // main the first pass writes two and leaves one for the second. The front record goes each
        // time, so the loop ends.
        const std::string path = pending.front().path;
        std::vector<SaveFormat::EncodedRecord> records;
        std::vector<Pending> rest;
        for (auto& p : pending) {
            if (p.path == path) {
                records.push_back(std::move(p.record));
            } else {
                rest.push_back(std::move(p));
            }
        }
        SaveFormat::SaveStorage::Write(path, records);
        pending = std::move(rest);
    }
}

// ---- typed helpers ----

int SaveManager::LoadInt(const SaveKeys& key, int def) {
    return Fetch<int>(MainFile(), key.Value()).value_or(def);
}

void SaveManager::SaveInt(const SaveKeys& key, int value) {
    Store(MainFile(), key.Value(), value);
}

int SaveManager::LoadSuffixedInt(const SaveKeys& key, std::string_view galaxy, int def) {
    return Fetch<int>(MainFile(), Suffixed(key, galaxy)).value_or(def);
}

void SaveManager::SaveSuffixedInt(const SaveKeys& key, std::string_view galaxy, int value) {
    Store(MainFile(), Suffixed(key, galaxy), value);
}

bool SaveManager::LoadBool(const SaveKeys& key, bool def) {
    return Fetch<bool>(MainFile(), key.Value()).value_or(def);
}

void SaveManager::SaveBool(const SaveKeys& key, bool value) {
    Store(MainFile(), key.Value(), value);
}

engine::DateTime SaveManager::LoadDate(const SaveKeys& key) {
    // Dates are kept as the 64-bit number from ToBinary. A missing or invalid one loads as the
    // present time without being saved, so the answer moves on with each call until SaveDate is
    // used.
    auto stored = Fetch<std::int64_t>(MainFile(), key.Value());
    if (!stored) return engine::DateTime::Now();
    auto date = engine::DateTime::FromBinary(*stored);
    if (!date) {
        engine::Log::Warning("Save data: \"" + std::string(key.Value()) +
                             "\" does not hold a date; loading the time now");
        return engine::DateTime::Now();
    }
    return *date;
}

void SaveManager::SaveDate(const SaveKeys& key, engine::DateTime value) {
    std::int64_t binary = value.ToBinary();
    Store(MainFile(), key.Value(), binary);
}

// Adds one to a stored counter by loading and saving it. A first call writes 1; at 2147483647 the
// value stays put instead of overflowing. Two calls in one batch add 2, since LoadInt sees the
// gathered record.
void SaveManager::Count(const SaveKeys& key) {
    const int n = LoadInt(key, 0);
    SaveInt(key, n == std::numeric_limits<int>::max() ? n : n + 1);
}

// ---- game-wide values ----

void SaveManager::SaveFileVersionId(int version) {
    SaveInt(SaveKeys::SAVE_FILE_VERSION, version);
}

int SaveManager::LoadFileVersionId() {
    const int v = LoadInt(SaveKeys::SAVE_FILE_VERSION, 0);
    engine::Log::Info(StringExtentions::SetColor(
        "LOADED FILE VERSION, VERSION : " + std::to_string(v), Colors::yellow));
    return v;
}

void SaveManager::SavePathIndex(int index) {
    SaveInt(SaveKeys::PATH_INDEX, index);
}
int SaveManager::LoadPathIndex() {
    return LoadInt(SaveKeys::PATH_INDEX, 0);
}

void SaveManager::SaveDiamonds(int diamonds) {
    engine::Log::Info(StringExtentions::SetColor(
        "Save diamonds, value: " + std::to_string(diamonds), Colors::cyan));
    SaveInt(SaveKeys::DIAMONDS, diamonds);
}
int SaveManager::LoadDiamonds() {
    return LoadInt(SaveKeys::DIAMONDS, 0);
}

void SaveManager::SavePathsData(const PathsList& paths) {
    Store(MainFile(), SaveKeys::PATHS_DATA.Value(), paths, Versions());
}

// Falls back to a list with one unlocked galaxy, index 0, which is not saved here. The wide catch
// covers exceptions that Fetch lets through. A stored list is returned as it is, even an empty
// one.
SaveManager::PathsList SaveManager::LoadPathsData() {
    try {
        if (auto paths = Fetch<PathsList>(MainFile(), SaveKeys::PATHS_DATA.Value(), Versions()))
            return std::move(*paths);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Save data: \"PATHS_DATA\" cannot be read (") + e.what() +
                             "); starting from the first galaxy");
    }
    auto first = std::make_shared<PathData>();
    first->PathIndex = 0;
    first->PathUnlocked = true;
    first->ExitPathTime = engine::DateTime::Now();
    return {first};
}

void SaveManager::SaveAchievementsData(const AchievementData& data) {
    Store(MainFile(), SaveKeys::ACHIEVEMENTS.Value(), data, Versions());
}

std::shared_ptr<AchievementData> SaveManager::LoadAchievement() {
    auto v = Fetch<std::shared_ptr<AchievementData>>(MainFile(), SaveKeys::ACHIEVEMENTS.Value(),
                                                     Versions());
    return v ? *v : std::make_shared<AchievementData>();
}

void SaveManager::SaveAchievementsExtraData(const AchievementsExtraData& data) {
    Store(MainFile(), SaveKeys::ACHIEVEMENT_EXTRA.Value(), data, Versions());
}

// The count n matters only when starting afresh: both lists then get n blank entries, so 3 gives
// three of each and 0 none. A stored record keeps its own lengths even if n has grown since.
std::shared_ptr<AchievementsExtraData> SaveManager::LoadAchievementExtraData(int n) {
    try {
        if (auto v = Fetch<std::shared_ptr<AchievementsExtraData>>(
                MainFile(), SaveKeys::ACHIEVEMENT_EXTRA.Value(), Versions()))
            return *v;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Save data: \"ACHIEVEMENT_EXTRA\" cannot be read (") +
                             e.what() + "); starting the statistics afresh");
    }
    auto data = std::make_shared<AchievementsExtraData>();
    for (int i = 0; i < n; ++i) {
        data->monkeyExtraData.push_back(std::make_shared<MonkeyExtraData>());
        data->pathExtraData.push_back(std::make_shared<PathExtraData>());
    }
    return data;
}

void SaveManager::SaveFinalRoomData(const FinalRoomData& data) {
    Store(MainFile(), SaveKeys::FINAL_ROOM_DATA.Value(), data, Versions());
}

std::shared_ptr<FinalRoomData> SaveManager::LoadFinalRoomData() {
    auto v = Fetch<std::shared_ptr<FinalRoomData>>(MainFile(), SaveKeys::FINAL_ROOM_DATA.Value(),
                                                   Versions());
    return v ? *v : std::make_shared<FinalRoomData>();
}

// Flattens the table to pairs: g1 with keys a and b and g2 with c become (g1, a), (g1, b), (g2,
// c). A galaxy with an empty list leaves no pair and so is missing after a load.
void SaveManager::SaveCollectiblesByGalaxy(const CollectiblesTable& table) {
    std::vector<Save::CollectibleGalaxy> flat;
    for (const auto& [galaxy, keys] : table) {
        for (Save::CollectibleKeys key : keys) flat.emplace_back(galaxy, key);
    }
    Store(MainFile(), SaveKeys::COLLECTIBLES_BY_GALAXY.Value(), flat, Versions());
}

// Rebuilds the table from the saved pairs, or for older files credits the final room's unlocked
// collectibles to the first galaxy. That path needs the galaxy catalogue and the hub's
// finalRoomData in place beforehand, so the final room must be loaded first. The result is not
// saved here.
SaveManager::CollectiblesTable SaveManager::LoadCollectiblesByGalaxy() {
    auto added = [](std::string_view galaxy, Save::CollectibleKeys key) {
        engine::Log::Info("AGREGANDO KEY: " + Save::ToString(key) +
                          " FOR COLLECTIBLES of galaxy: " + std::string(galaxy));
    };
    const FileVersions versions = Versions();
    CollectiblesTable table;
    if (auto flat = Fetch<std::vector<Save::CollectibleGalaxy>>(
            MainFile(), SaveKeys::COLLECTIBLES_BY_GALAXY.Value(), versions)) {
        for (const auto& entry : *flat) {
            added(entry.galaxyId, entry.collectibleKey);
            table[entry.galaxyId].push_back(entry.collectibleKey);
        }
        return table;
    }
    // From version 6 on, having no usable record simply yields an empty table. Loaded versions
    // below 6, 0 included, go on to the conversion.
    if (versions.LoadedFileVersion >= 6) return table;

    // Files from before the table: what the final room holds was won in the first galaxy.
    engine::Log::Info(
        "Version del juego cargada es: " + std::to_string(versions.LoadedFileVersion) +
        ", current: " + std::to_string(versions.CurrentFileVersion));
    const auto& galaxies = GalaxyWorld::Get().Galaxies();
    if (galaxies.empty() || !galaxies.front()) {
        engine::Log::Error(
            "The galaxy catalogue is empty: no galaxy to credit the collectibles to");
        return table;
    }
    const std::string& first = galaxies.front()->galaxy_key;
    // Makes the first galaxy's entry at once, so it is present with an empty list even if nothing
    // turns out to be unlocked.
    auto& list = table[first];
    std::shared_ptr<FinalRoomData> finalRoom = GameDataManager::Instance().finalRoomData;
    if (!finalRoom) {
        engine::Log::Error("The final-room record is not loaded yet: no collectibles to credit");
        return table;
    }
    for (const auto& [key, unlocked] : finalRoom->CollectiblesData()) {
        if (!unlocked) continue;
        added(first, key);
        list.push_back(key);
    }
    return table;
}

void SaveManager::SaveDailyRewardData(const DailyRewardData& data) {
    Store(MainFile(), SaveKeys::DAILY_REWARD_DATA.Value(), data, Versions());
}

std::shared_ptr<DailyRewardData> SaveManager::LoadDailyRewardData() {
    auto v = Fetch<std::shared_ptr<DailyRewardData>>(
        MainFile(), SaveKeys::DAILY_REWARD_DATA.Value(), Versions());
    return v ? *v : std::make_shared<DailyRewardData>(true, true);
}

void SaveManager::SaveDailyRewardExtraData(const DailyRewardExtraData& data) {
    Store(MainFile(), SaveKeys::DAILY_REWARD_EXTRA_DATA.Value(), data, Versions());
}

std::shared_ptr<DailyRewardExtraData> SaveManager::LoadDailyRewardExtraData() {
    auto v = Fetch<std::shared_ptr<DailyRewardExtraData>>(
        MainFile(), SaveKeys::DAILY_REWARD_EXTRA_DATA.Value(), Versions());
    if (v) return *v;
    auto data = std::make_shared<DailyRewardExtraData>();
    const engine::DateTime now = engine::DateTime::Now();
    data->LastCheckInTime = now;
    data->lastResetTimeMonkeyStore = now;
    data->nextResetTimeMonkeyStore = now;
    data->CurrentDayOfReward = 0;
    return data;
}

void SaveManager::SavePurchasedMonkeys(std::vector<int> orders) {
    Store(MainFile(), SaveKeys::PURCHASED_MONKEYS.Value(), orders);
}

std::vector<int> SaveManager::LoadPurchasedMonkeys() {
    return Fetch<std::vector<int>>(MainFile(), SaveKeys::PURCHASED_MONKEYS.Value())
        .value_or(std::vector<int>{});
}

// ---- values features save themselves ----

void SaveManager::SaveFinishedTutorialIndex(int index) {
    engine::Log::Info(
        StringExtentions::SetColor("Save tutorial index: " + std::to_string(index), Colors::lime));
    SaveInt(SaveKeys::FINISHED_TUTORIAL_INDEX, index);
}
int SaveManager::LoadFinishedTutorialIndex() {
    // The default of -1 tells a player who has finished no tutorial from one who has finished
    // number 0.
    return LoadInt(SaveKeys::FINISHED_TUTORIAL_INDEX, -1);
}

void SaveManager::SaveDisabledTutorials(std::vector<int> indexes) {
    Store(MainFile(), SaveKeys::DISABLED_TUTORIAL_INDEXES.Value(), indexes);
}

std::vector<int> SaveManager::LoadDisabledTutorials() {
    return Fetch<std::vector<int>>(MainFile(), SaveKeys::DISABLED_TUTORIAL_INDEXES.Value())
        .value_or(std::vector<int>{});
}

void SaveManager::SaveFlyingMonkeysCatched(int n) {
    SaveInt(SaveKeys::FLYING_MONKEYS_CATCHED, n);
}
int SaveManager::LoadFlyingMonkeysCatched() {
    return LoadInt(SaveKeys::FLYING_MONKEYS_CATCHED, 0);
}
void SaveManager::SaveLootoboxOpened(int n) {
    SaveInt(SaveKeys::LOOTBOX_OPENED, n);
}
int SaveManager::LoadLootboxOpened() {
    return LoadInt(SaveKeys::LOOTBOX_OPENED, 0);
}

void SaveManager::SaveAbsoluteStartPlayTime(engine::DateTime time) {
    SaveDate(SaveKeys::ABSOLUTE_START_PLAY_TIME, time);
}

// The first call saves the start time, and later calls return that moment. Contains has to be
// asked, since LoadDate answers a missing record with the present time and does not store it. With
// no data folder, each call gives the time now.
engine::DateTime SaveManager::LoadAbsoluteStartPlayTime() {
    if (!Contains(MainFile(), SaveKeys::ABSOLUTE_START_PLAY_TIME.Value())) {
        SaveAbsoluteStartPlayTime(engine::DateTime::Now());
        return engine::DateTime::Now();
    }
    return LoadDate(SaveKeys::ABSOLUTE_START_PLAY_TIME);
}

void SaveManager::SaveGameLastClosedTime(engine::DateTime time) {
    SaveDate(SaveKeys::GAME_LAST_CLOSED_TIME, time);
}
engine::DateTime SaveManager::LoadGameLastClosedTime() {
    return LoadDate(SaveKeys::GAME_LAST_CLOSED_TIME);
}

void SaveManager::SaveBabyMonkeysCreated(int n) {
    SaveInt(SaveKeys::BABY_MONKEYS_CREATED, n);
}
int SaveManager::LoadBabyMonkeysCreated() {
    return LoadInt(SaveKeys::BABY_MONKEYS_CREATED, 0);
}

void SaveManager::SaveHappyMonkeyUses(int n, std::string_view galaxy) {
    SaveSuffixedInt(SaveKeys::HAPPY_MONKEY_USES, galaxy, n);
}
// A galaxy without a record starts with MaxHappyMonkeyUses(), where the other per-galaxy values
// start at 0.
int SaveManager::LoadHappyMonkeyUses(std::string_view galaxy) {
    return LoadSuffixedInt(SaveKeys::HAPPY_MONKEY_USES, galaxy,
                           BonusCoinsManager::MaxHappyMonkeyUses());
}

void SaveManager::SaveCollectiblesFoundInGalaxy(int n, std::string_view galaxy) {
    SaveSuffixedInt(SaveKeys::COLLECTIBLES_IN_GALAXY, galaxy, n);
}
int SaveManager::LoadCollectiblesFoundInGalaxy(std::string_view galaxy) {
    return LoadSuffixedInt(SaveKeys::COLLECTIBLES_IN_GALAXY, galaxy, 0);
}

void SaveManager::SaveLootboxChestIndex(int index, std::string_view galaxy) {
    SaveSuffixedInt(SaveKeys::LOOTBOX_CHEST_INDEX, galaxy, index);
}
int SaveManager::LoadLootboxChestIndex(std::string_view galaxy) {
    return LoadSuffixedInt(SaveKeys::LOOTBOX_CHEST_INDEX, galaxy, 0);
}

void SaveManager::SaveLootboxChestDate(engine::DateTime date) {
    SaveDate(SaveKeys::LOOTBOX_CHEST_DATE, date);
}
engine::DateTime SaveManager::LoadLootboxChestDate() {
    return LoadDate(SaveKeys::LOOTBOX_CHEST_DATE);
}
// Lets a caller tell a saved date from the present time that LoadLootboxChestDate returns when
// there is none.
bool SaveManager::HasLootboxChestSave() {
    return Contains(MainFile(), SaveKeys::LOOTBOX_CHEST_DATE.Value());
}

// Writes only true, so clearing the main file is what brings LoadHasDoneFirstMission back to
// false.
void SaveManager::SaveHasDoneFirstMission() {
    SaveBool(SaveKeys::HAS_DONE_FIRST_MISSION, true);
}
bool SaveManager::LoadHasDoneFirstMission() {
    return LoadBool(SaveKeys::HAS_DONE_FIRST_MISSION, false);
}

void SaveManager::SavePiggyBankOpen() {
    Count(SaveKeys::PIGGY_BANK_OPEN);
}
int SaveManager::LoadPiggyBankOpen() {
    return LoadInt(SaveKeys::PIGGY_BANK_OPEN, 0);
}
void SaveManager::SavePiggyBankDuplicate() {
    Count(SaveKeys::PIGGY_BANK_DUPLICATE);
}
int SaveManager::LoadPiggyBankDuplicate() {
    return LoadInt(SaveKeys::PIGGY_BANK_DUPLICATE, 0);
}
void SaveManager::SaveFlyingMonkeyAppear() {
    Count(SaveKeys::FLYING_MONKEY_APPEAR);
}
int SaveManager::LoadFlyingMonkeyAppear() {
    return LoadInt(SaveKeys::FLYING_MONKEY_APPEAR, 0);
}
void SaveManager::SaveFlyingMonkeySeenAD() {
    Count(SaveKeys::FLYING_MONKEY_SEEN_AD);
}
int SaveManager::LoadFlyingMonkeySeenAD() {
    return LoadInt(SaveKeys::FLYING_MONKEY_SEEN_AD, 0);
}
void SaveManager::SaveRouletteAppear() {
    Count(SaveKeys::ROULETTE_APPEAR);
}
int SaveManager::LoadRouletteAppear() {
    return LoadInt(SaveKeys::ROULETTE_APPEAR, 0);
}
void SaveManager::SaveRouletteSeenAD() {
    Count(SaveKeys::ROULETTE_SEEN_AD);
}
int SaveManager::LoadRouletteSeenAD() {
    return LoadInt(SaveKeys::ROULETTE_SEEN_AD, 0);
}

void SaveManager::SaveMusic(bool on) {
    SaveBool(SaveKeys::MUSIC_SAVED, on);
}
bool SaveManager::LoadMusic() {
    return LoadBool(SaveKeys::MUSIC_SAVED, true);
}
void SaveManager::SaveFX(bool on) {
    SaveBool(SaveKeys::FX_SAVED, on);
}
bool SaveManager::LoadFX() {
    return LoadBool(SaveKeys::FX_SAVED, true);
}

void SaveManager::SaveLanguageIndex(int language) {
    SaveInt(SaveKeys::LANGUAGED_SAVED, language);
}
int SaveManager::LoadLanguageIndex() {
    // The device's language serves until one is saved; as it is not stored here, a change of
    // device language still shows.
    return LoadInt(SaveKeys::LANGUAGED_SAVED, DeviceLanguage::Number());
}

void SaveManager::SaveIOSPermission() {
    SaveBool(SaveKeys::IOS_PERMISSION, true);
}
bool SaveManager::LoadIOSPermission() {
    return LoadBool(SaveKeys::IOS_PERMISSION, false);
}

// Kept in the diamonds file, which ClearAllData leaves alone, so the claim outlasts a reset of the
// main file.
void SaveManager::SaveTesterReward() {
    engine::Log::Info(StringExtentions::SetColor("Save tester reward", Colors::magenta));
    bool claimed = true;
    Store(DiamondsFile(), SaveKeys::HAS_CLAIMED_TESTER_REWARD.Value(), claimed);
}

bool SaveManager::LoadClaimedTesterReward() {
    const bool claimed =
        Fetch<bool>(DiamondsFile(), SaveKeys::HAS_CLAIMED_TESTER_REWARD.Value()).value_or(false);
    engine::Log::Info(StringExtentions::SetColor(
        "Load tester reward, claimed? " + std::string(BoolText(claimed)), Colors::magenta));
    return claimed;
}

// Deletes the main file, at once or at the end of an open batch. It touches storage only: objects
// already loaded keep their values and can be saved again.
void SaveManager::ClearAllData() {
    engine::Log::Warning("WARNING: Called clear all data");
    if (!HasDataFolder()) return;
    const std::string path = MainFile().path;
    if (batchDepth_ > 0) {
        // What the batch gathered for the file goes with it; the deletion waits for the commit.
        std::erase_if(pending_, [&](const Pending& p) { return p.path == path; });
        // Listed once however often the batch clears. Saves made from here on are gathered again
        // and written after the deletion.
        if (!Cleared(path)) cleared_.push_back(path);
        return;
    }
    SaveFormat::SaveStorage::Delete(path);
}

// ---- development aids ----

bool SaveManager::FileExistsInPath(const std::string& path) const {
    // The path must end in a separator, because the file name is joined straight on. The
    // error_code overload makes a failed look-up read as false instead of throwing.
    std::error_code ec;
    return fs::exists(
        path + std::string(SaveKeys::SAVE_FILE_NAME.Value()) + std::string(kExtension), ec);
}

// With a tag it asks for that record, without one for the file itself. No password is passed, as
// Contains does not decode.
bool SaveManager::PathExists(const std::string& identifier) const {
    const auto id =
        SaveFormat::SaveIdentifier::Parse(identifier, engine::Application::persistentDataPath());
    if (id.tag.empty()) {
        std::error_code ec;
        return fs::exists(id.path, ec);
    }
    try {
        return Contains({id.path, std::nullopt}, id.tag);
    } catch (const SaveFormat::SaveError& e) {
        engine::Log::Warning("Save data: " + id.Describe() + " cannot be read (" + e.what() + ")");
        return false;
    }
}

bool SaveManager::DefaultPathExists() const {
    std::error_code ec;
    return fs::exists(GetFileName(), ec);
}

// Puts oldPath in front of the entire main file path: "/old" with
// "/data/PlumvaleSave/SAVE_FILE.bytes" moves "/old/data/PlumvaleSave/SAVE_FILE.bytes". The target
// folder is made first because rename does not create it.
void SaveManager::RenameDefaultDataPath(const std::string& oldPath) {
    const std::string target = GetFileName();
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    fs::rename(oldPath + target, target, ec);
    if (ec) engine::Log::Warning("Save: could not move " + oldPath + target + " to " + target);
}

// Writes before it lists: two sample numbers are saved, then the names in both path and the data
// folder are gathered into one list. Subfolders are named but not entered, and a name found in
// both places appears twice. A folder that cannot be opened adds nothing.
std::vector<std::string> SaveManager::GetAllFilesInFolder(const std::string& path) {
    const std::string dataFolder = engine::Application::persistentDataPath();
    auto save = [&](std::string_view identifier, int value) {
        const auto id = SaveFormat::SaveIdentifier::Parse(identifier, dataFolder);
        Target target{id.path, std::nullopt};
        if (id.encrypt) target.password = id.password;
        Store(target, id.tag, value);
    };
    save("myFile.txt?tag=myTag", 123);
    save(path + "myFile2.txt?tag=myTag", 321);
    std::vector<std::string> names;
    for (const std::string& folder : {path, dataFolder}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder.empty() ? "." : folder, ec))
            names.push_back(e.path().filename().string());
    }
    return names;
}

}  // namespace Misc
