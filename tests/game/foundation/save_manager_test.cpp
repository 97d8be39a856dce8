/*
 * Runs SaveManager against real files in the data folder of a test world and checks both the
 * values it loads and the bytes it leaves. A save puts its record, named by a tag, at the front of
 * the main file; a load finds the tag and decodes it, or falls back to a default and sets a copy
 * of an unreadable file aside. The tests therefore compare three things: loaded values, the order
 * of tags, and the copies next to the file. Much of the outcome hangs on shared state set before a
 * call: the file version held by the game-data hub, the password setting, the time zone and the
 * world's clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scoped_env.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "economy/bonus_coins_manager.hpp"
#include "engine/core/prefs.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/room_keys.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_file.hpp"
#include "foundation/save_manager.hpp"
#include "localization/device_language.hpp"
#include "save_test_support.hpp"

using engine::DateTime;
using Misc::SaveManager;
using SaveFormat::DecryptionError;
using SaveFormat::InvalidDataError;
using SaveFormat::SaveCodec;
using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;
// The password in force while the settings hold no other. Tests pass it to the codec themselves,
// so that they can build and decode records without going through SaveManager.
constexpr std::string_view kDefaultPassword = "R47WJEM83TUXD";

// A function rather than inline code because the fixture initialises its world in a member
// declaration, which takes an expression and no statements.
engine::TestWorld::Options WithDataDir() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    return o;
}

using test::ScopedEnv;

// Members are initialised in the order of declaration, so the world with its data folder exists
// before the two singletons are fetched. Keep the world first when adding members.
class SaveManagerTest : public ::testing::Test {
protected:
    engine::TestWorld tw{WithDataDir()};
    SaveManager& sm = SaveManager::Instance();
    GameDataManager& hub = GameDataManager::Instance();

    // A missing file reads as an empty string, so a test that compares bytes fails on the
    // comparison instead of dereferencing an empty optional.
    std::string FileBytes() const { return engine::ReadFile(sm.GetFileName()).value_or(""); }
    // Puts raw bytes in place of the save file, bypassing SaveManager. A failed ASSERT here ends
    // this helper but not the calling test, which would run on with the old bytes.
    void SetFileBytes(const std::string& bytes) const {
        ASSERT_TRUE(engine::WriteFileAtomic(sm.GetFileName(), bytes));
    }
    // Lists the tags in file order, front to back. As a save goes to the front, the list reads
    // newest first, the reverse of the order of the calls.
    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const auto& r : SaveCodec::ScanForRewrite(FileBytes()).records) tags.push_back(r.tag);
        return tags;
    }
};

// The order inside this test matters: the loads that must leave no file behind come first, and the
// one load that writes comes after the check that no file exists.
TEST_F(SaveManagerTest, AFreshInstallLoadsEveryDefault) {
    // The default language index is taken from the device language, so the locale is fixed here
    // for the French expected further down.
    ScopedEnv lang("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(sm.LoadFileVersionId(), 0);
    EXPECT_EQ(sm.LoadPathIndex(), 0);
    EXPECT_EQ(sm.LoadDiamonds(), 0);
    const auto paths = sm.LoadPathsData();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->PathIndex, 0);
    EXPECT_TRUE(paths[0]->PathUnlocked);
    EXPECT_EQ(paths[0]->Coins, engine::Decimal(3000));
    // Exact equality with Now() works because the world's clock stands still between the load and
    // the comparison. The other date defaults below rely on the same thing.
    EXPECT_EQ(paths[0]->ExitPathTime, DateTime::Now());
    EXPECT_TRUE(sm.LoadAchievement()->indexes.empty());
    // With no record to read, the argument sets the size of the default lists: 2 gives two monkey
    // and two path entries, 0 gives no path entries.
    const auto extra = sm.LoadAchievementExtraData(2);
    EXPECT_EQ(extra->monkeyExtraData.size(), 2u);
    EXPECT_EQ(extra->pathExtraData.size(), 2u);
    EXPECT_TRUE(sm.LoadAchievementExtraData(0)->pathExtraData.empty());
    EXPECT_EQ(sm.LoadFinalRoomData()->CollectiblesData().size(), 36u);
    // The migration reads the collectibles of the hub's final room, so the hub needs one before
    // the next load. In this new one nothing is found yet, hence one galaxy with an empty list.
    hub.finalRoomData = std::make_shared<FinalRoomData>();
    const auto collectibles = sm.LoadCollectiblesByGalaxy();  // version 0: the migration
    ASSERT_EQ(collectibles.size(), 1u);
    EXPECT_EQ(collectibles.begin()->first, "01_GalaxyOne");
    EXPECT_TRUE(collectibles.begin()->second.empty());
    EXPECT_TRUE(sm.LoadDailyRewardData()->CanClaimReward);
    EXPECT_TRUE(sm.LoadDailyRewardData()->CanShowDailyRewardNotification);
    const auto daily = sm.LoadDailyRewardExtraData();
    EXPECT_EQ(daily->LastCheckInTime, DateTime::Now());
    EXPECT_EQ(daily->nextResetTimeMonkeyStore, DateTime::Now());
    EXPECT_EQ(daily->CurrentDayOfReward, 0);
    EXPECT_TRUE(sm.LoadPurchasedMonkeys().empty());
    EXPECT_EQ(sm.LoadFinishedTutorialIndex(), -1);
    EXPECT_TRUE(sm.LoadDisabledTutorials().empty());
    EXPECT_EQ(sm.LoadFlyingMonkeysCatched(), 0);
    EXPECT_EQ(sm.LoadLootboxOpened(), 0);
    EXPECT_EQ(sm.LoadGameLastClosedTime(), DateTime::Now());
    EXPECT_EQ(sm.LoadBabyMonkeysCreated(), 0);
    EXPECT_EQ(sm.LoadHappyMonkeyUses("01_GalaxyOne"), 3);
    EXPECT_EQ(sm.LoadCollectiblesFoundInGalaxy("01_GalaxyOne"), 0);
    EXPECT_EQ(sm.LoadLootboxChestIndex("01_GalaxyOne"), 0);
    EXPECT_EQ(sm.LoadLootboxChestDate(), DateTime::Now());
    EXPECT_FALSE(sm.HasLootboxChestSave());
    EXPECT_FALSE(sm.LoadHasDoneFirstMission());
    EXPECT_EQ(sm.LoadPiggyBankOpen() + sm.LoadPiggyBankDuplicate() + sm.LoadFlyingMonkeyAppear() +
                  sm.LoadFlyingMonkeySeenAD() + sm.LoadRouletteAppear() + sm.LoadRouletteSeenAD(),
              0);
    EXPECT_TRUE(sm.LoadMusic());
    EXPECT_TRUE(sm.LoadFX());
    EXPECT_EQ(sm.LoadLanguageIndex(), static_cast<int>(SystemLanguage::French));
    EXPECT_FALSE(sm.LoadIOSPermission());
    EXPECT_FALSE(sm.LoadClaimedTesterReward());
    EXPECT_FALSE(sm.DefaultPathExists());  // no load writes...

    const DateTime start = sm.LoadAbsoluteStartPlayTime();  // ...but this one
    EXPECT_EQ(start, DateTime::Now());
    EXPECT_THAT(Tags(), ElementsAre("ABSOLUTE_START_PLAY_TIME"));
    // The clock moves on before the second load, so getting the same start again shows that the
    // stored record was read and not a new Now().
    tw.Step(10);
    EXPECT_EQ(sm.LoadAbsoluteStartPlayTime(), start);
}

// Each case pairs a save with the check of its load. Values such as false for the music or 4 for
// the reward day differ from the defaults of a fresh install, so a silent fallback would fail the
// check.
TEST_F(SaveManagerTest, EveryTagLoadsWhatWasSavedUnderIt) {
    hub.LoadedFileVersion = 6;  // as at the next start: the file now carries version tags
    auto paths = std::vector{savetest::FullPathData(0), savetest::FullPathData(1)};
    sm.SavePathsData(paths);
    const auto back = sm.LoadPathsData();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->PathIndex, 1);
    EXPECT_EQ(back[1]->ShopData().MonkeyItems.size(), 4u);

    // A date of local kind, used by three cases, so that the kind and the clock time both have to
    // survive the round trip.
    const DateTime when(2025, 8, 9, 10, 11, 12, engine::DateTimeKind::Local);
    // The lambdas capture by reference and run after the whole table is built, so whatever they
    // use, such as the date above, must outlive the two loops at the end. Values to be saved are
    // built inside the lambda for the same reason.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> cases = {
        {[&] { sm.SaveFileVersionId(6); }, [&] { EXPECT_EQ(sm.LoadFileVersionId(), 6); }},
        {[&] { sm.SavePathIndex(1); }, [&] { EXPECT_EQ(sm.LoadPathIndex(), 1); }},
        {[&] { sm.SaveDiamonds(77); }, [&] { EXPECT_EQ(sm.LoadDiamonds(), 77); }},
        {[&] {
             AchievementData a;
             a.indexes.Set("k", 4);
             sm.SaveAchievementsData(a);
         },
         [&] { EXPECT_EQ(*sm.LoadAchievement()->indexes.TryGet("k"), 4); }},
        {[&] {
             AchievementsExtraData a;
             a.totalDaysPlayed = 9;
             sm.SaveAchievementsExtraData(a);
         },
         [&] { EXPECT_EQ(sm.LoadAchievementExtraData(3)->totalDaysPlayed, 9); }},
        {[&] {
             FinalRoomData f;
             f.TrophyMonkeysData() = {3};
             sm.SaveFinalRoomData(f);
         },
         [&] { EXPECT_EQ(sm.LoadFinalRoomData()->TrophyMonkeysData(), std::vector<int>{3}); }},
        {[&] {
             DailyRewardData d(false, true);
             sm.SaveDailyRewardData(d);
         },
         [&] { EXPECT_FALSE(sm.LoadDailyRewardData()->CanClaimReward); }},
        {[&] {
             DailyRewardExtraData d;
             d.CurrentDayOfReward = 4;
             sm.SaveDailyRewardExtraData(d);
         },
         [&] { EXPECT_EQ(sm.LoadDailyRewardExtraData()->CurrentDayOfReward, 4); }},
        {[&] {
             sm.SavePurchasedMonkeys({3, 1});
         },
         [&] { EXPECT_THAT(sm.LoadPurchasedMonkeys(), ElementsAre(3, 1)); }},
        {[&] { sm.SaveFinishedTutorialIndex(2); },
         [&] { EXPECT_EQ(sm.LoadFinishedTutorialIndex(), 2); }},
        {[&] { sm.SaveDisabledTutorials({4}); },
         [&] { EXPECT_THAT(sm.LoadDisabledTutorials(), ElementsAre(4)); }},
        {[&] { sm.SaveFlyingMonkeysCatched(5); },
         [&] { EXPECT_EQ(sm.LoadFlyingMonkeysCatched(), 5); }},
        {[&] { sm.SaveLootoboxOpened(6); }, [&] { EXPECT_EQ(sm.LoadLootboxOpened(), 6); }},
        {[&] { sm.SaveAbsoluteStartPlayTime(when); },
         [&] { EXPECT_EQ(sm.LoadAbsoluteStartPlayTime(), when); }},
        {[&] { sm.SaveGameLastClosedTime(when); },
         [&] { EXPECT_EQ(sm.LoadGameLastClosedTime(), when); }},
        {[&] { sm.SaveBabyMonkeysCreated(8); }, [&] { EXPECT_EQ(sm.LoadBabyMonkeysCreated(), 8); }},
        {[&] { sm.SaveLootboxChestDate(when); },
         [&] {
             // HasLootboxChestSave is false on a fresh install and turns true through the date's
             // record, which the save just wrote.
             EXPECT_TRUE(sm.HasLootboxChestSave());
             EXPECT_EQ(sm.LoadLootboxChestDate(), when);
         }},
        {[&] { sm.SaveHasDoneFirstMission(); }, [&] { EXPECT_TRUE(sm.LoadHasDoneFirstMission()); }},
        {[&] { sm.SaveMusic(false); }, [&] { EXPECT_FALSE(sm.LoadMusic()); }},
        {[&] { sm.SaveFX(false); }, [&] { EXPECT_FALSE(sm.LoadFX()); }},
        {[&] { sm.SaveLanguageIndex(34); }, [&] { EXPECT_EQ(sm.LoadLanguageIndex(), 34); }},
        {[&] { sm.SaveIOSPermission(); }, [&] { EXPECT_TRUE(sm.LoadIOSPermission()); }},
        {[&] { sm.SaveTesterReward(); }, [&] { EXPECT_TRUE(sm.LoadClaimedTesterReward()); }},
    };
    // All saves run before the first check. Checking after each save would miss a later save that
    // drops or spoils an earlier record while rewriting the file.
    for (const auto& [save, check] : cases) save();
    for (const auto& [save, check] : cases) check();  // later saves leave earlier tags alone
    EXPECT_FALSE(SaveCodec::ScanForRewrite(FileBytes()).damaged);
    // The tester reward is saved last, so in this file it would stand in front. Finding the save
    // before it there instead proves that the flag went elsewhere.
    EXPECT_EQ(Tags().front(), "IOS_PERMISSION");  // the tester flag went to the second file
}

// These saves take no value: each reads the stored count and writes it back one higher. Raising
// every counter a different number of times also shows that no two share a tag.
TEST_F(SaveManagerTest, EachCounterAddsOnePerSave) {
    const std::vector<std::pair<std::function<void()>, std::function<int()>>> counters = {
        {[&] { sm.SavePiggyBankOpen(); }, [&] { return sm.LoadPiggyBankOpen(); }},
        {[&] { sm.SavePiggyBankDuplicate(); }, [&] { return sm.LoadPiggyBankDuplicate(); }},
        {[&] { sm.SaveFlyingMonkeyAppear(); }, [&] { return sm.LoadFlyingMonkeyAppear(); }},
        {[&] { sm.SaveFlyingMonkeySeenAD(); }, [&] { return sm.LoadFlyingMonkeySeenAD(); }},
        {[&] { sm.SaveRouletteAppear(); }, [&] { return sm.LoadRouletteAppear(); }},
        {[&] { sm.SaveRouletteSeenAD(); }, [&] { return sm.LoadRouletteSeenAD(); }},
    };
    // Counter i is raised i + 1 times.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // The bound is inclusive, so counter 0 runs once and counter 5 six times; no counter is
        // left at its default of 0, which would prove nothing.
        for (std::size_t n = 0; n <= i; ++n) counters[i].first();
    }
    for (std::size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ(counters[i].second(), static_cast<int>(i + 1)) << i;
}

// The galaxy's name is appended to the tag, which gives each galaxy its own record. A value saved
// for one galaxy leaves the others at their defaults.
TEST_F(SaveManagerTest, GalaxyTagsAreSeparateAndDefaultToTheBonusUses) {
    sm.SaveHappyMonkeyUses(1, "01_GalaxyOne");
    sm.SaveCollectiblesFoundInGalaxy(4, "02_GalaxyTwo");
    sm.SaveLootboxChestIndex(2, "01_GalaxyOne");
    EXPECT_EQ(sm.LoadHappyMonkeyUses("01_GalaxyOne"), 1);
    EXPECT_EQ(sm.LoadHappyMonkeyUses("02_GalaxyTwo"), 3);
    EXPECT_EQ(sm.LoadCollectiblesFoundInGalaxy("01_GalaxyOne"), 0);
    EXPECT_EQ(sm.LoadCollectiblesFoundInGalaxy("02_GalaxyTwo"), 4);
    EXPECT_EQ(sm.LoadLootboxChestIndex("01_GalaxyOne"), 2);
    // The saves ran as uses, collectibles, chest index, so the file lists them the other way
    // round.
    EXPECT_THAT(Tags(),
                ElementsAre("LOOTBOX_CHEST_INDEX01_GalaxyOne", "COLLECTIBLES_IN_GALAXY02_GalaxyTwo",
                            "HAPPY_MONKEY_USES01_GalaxyOne"));
    // The default number of uses is looked up at the time of the load. Without this component it
    // was 3; with it, the galaxy that has no record gets the component's 5.
    auto& bonus = engine::GameObject::Create("bonus").AddComponent<BonusCoinsManager>();
    bonus.maxHappyMonkeyUses = 5;
    EXPECT_EQ(sm.LoadHappyMonkeyUses("02_GalaxyTwo"), 5);
}

TEST_F(SaveManagerTest, EveryLoadFallsBackOnAnUnreadableRecordAndTheFileIsKeptAside) {
    // Records that decrypt but do not decode: a list count far beyond the data.
    auto garbage = [](std::string_view tag) {
        return SaveCodec::EncodeRecord(tag, 0, 0, savetest::Hex("00 ff ff ff 7f"),
                                       kDefaultPassword);
    };
    auto shortRecord = [](std::string_view tag) {
        // One byte is fewer than an int or a date's long needs, so decryption succeeds and
        // decoding runs out of data.
        return SaveCodec::EncodeRecord(tag, 0, 0, savetest::Hex("01"), kDefaultPassword);
    };
    // Five unreadable records, one for each of the five loads below. Each load must return its own
    // default and must not throw.
    SetFileBytes(garbage("PATHS_DATA") + garbage("ACHIEVEMENT_EXTRA") + garbage("FINAL_ROOM_DATA") +
                 shortRecord("BABY_MONKEYS_CREATED") + shortRecord("GAME_LAST_CLOSED_TIME"));
    // The incubator's and the game manager's loads, which once stopped their features.
    EXPECT_EQ(sm.LoadBabyMonkeysCreated(), 0);
    EXPECT_EQ(sm.LoadGameLastClosedTime(), DateTime::Now());
    const auto paths = sm.LoadPathsData();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0]->PathUnlocked);
    EXPECT_EQ(sm.LoadAchievementExtraData(2)->monkeyExtraData.size(), 2u);
    EXPECT_EQ(sm.LoadFinalRoomData()->CollectiblesData().size(), 36u);
    // The loads have not touched the file, so these are still the bytes that were set above, and
    // the copy must equal them.
    const std::string garbled = FileBytes();
    EXPECT_EQ(engine::ReadFile(sm.GetFileName() + ".damaged"), garbled);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "\"FINAL_ROOM_DATA\" cannot be read"), 1);
    // Five failed loads log the line five times, but they all met the same content and so share
    // one copy.
    EXPECT_EQ(tw.log().Count("the file is kept as " + sm.GetFileName() + ".damaged"), 5);

    // A good record in front changes the content of the file. The wrong password set next makes
    // that record unreadable too, and the new content calls for a copy of its own.
    sm.SaveDiamonds(5);
    const std::string withDiamonds = FileBytes();
    engine::Prefs::SetString(SaveManager::kPasswordSetting, "not the password");
    EXPECT_EQ(sm.LoadDiamonds(), 0);
    EXPECT_EQ(sm.LoadPathsData().size(), 1u);
    // A second content gets a second copy; the first is kept.
    EXPECT_EQ(engine::ReadFile(sm.GetFileName() + ".damaged-2"), withDiamonds);
    EXPECT_EQ(engine::ReadFile(sm.GetFileName() + ".damaged"), garbled);
    // This writes 6 to the main file under the wrong password. The second copy still yields 5
    // under the first password, so the value that could not be loaded is not lost by saving over
    // it.
    sm.SaveDiamonds(6);
    engine::Prefs::SetString(SaveManager::kPasswordSetting, std::string(kDefaultPassword));
    EXPECT_EQ(SaveFormat::SaveFile::Decode<int>(*engine::ReadFile(sm.GetFileName() + ".damaged-2"),
                                                "DIAMONDS", {}, kDefaultPassword),
              5);
}

// The table keeps the order of insertion, not of names: the second galaxy is entered first and
// must still come first after the round trip.
TEST_F(SaveManagerTest, CollectiblesOfTwoGalaxiesKeepTheirOrder) {
    using K = Save::CollectibleKeys;
    // With a version below 6 the load would build the table from the final room and ignore the
    // record saved here.
    hub.LoadedFileVersion = 6;
    SaveManager::CollectiblesTable table;
    table["02_GalaxyTwo"] = {K::Map, K::Pizza};
    table["01_GalaxyOne"] = {K::Llama};
    sm.SaveCollectiblesByGalaxy(table);
    const auto back = sm.LoadCollectiblesByGalaxy();
    EXPECT_EQ(back, table);
    EXPECT_EQ(back.begin()->first, "02_GalaxyTwo");
    EXPECT_TRUE(tw.log().Contains("AGREGANDO KEY: Pizza FOR COLLECTIBLES of galaxy: 02_GalaxyTwo"));
}

TEST_F(SaveManagerTest, FilesBeforeVersionSixCreditTheFinalRoomToTheFirstGalaxy) {
    using K = Save::CollectibleKeys;
    // TryGet gives a pointer that is dereferenced straight away, which works because a new
    // FinalRoomData already has an entry for each of these keys.
    hub.finalRoomData = std::make_shared<FinalRoomData>();
    *hub.finalRoomData->CollectiblesData().TryGet(K::Pizza) = true;
    *hub.finalRoomData->CollectiblesData().TryGet(K::ArcadeDog) = true;

    hub.LoadedFileVersion = 5;
    const auto migrated = sm.LoadCollectiblesByGalaxy();
    ASSERT_EQ(migrated.size(), 1u);
    EXPECT_EQ(migrated.begin()->first, "01_GalaxyOne");
    // Pizza was set first, yet ArcadeDog comes first, so the migrated list does not follow the
    // order in which the collectibles were found.
    EXPECT_THAT(migrated.begin()->second, ElementsAre(K::ArcadeDog, K::Pizza));
    EXPECT_TRUE(tw.log().Contains("Version del juego cargada es: 5, current: 6"));
    EXPECT_TRUE(
        tw.log().Contains("AGREGANDO KEY: ArcadeDog FOR COLLECTIBLES of galaxy: 01_GalaxyOne"));

    // The final room still holds both collectibles, but from version 6 on they are not credited
    // again. With no record saved, the result is an empty table, without even the first galaxy.
    hub.LoadedFileVersion = 6;
    EXPECT_TRUE(sm.LoadCollectiblesByGalaxy().empty());
}

// The tester flag lives in a second file, so clearing the game's progress does not let the reward
// be claimed again.
TEST_F(SaveManagerTest, ClearAllDataSparesTheSecondFile) {
    sm.SaveTesterReward();
    sm.SaveDiamonds(5);
    sm.ClearAllData();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "WARNING: Called clear all data"), 1);
    EXPECT_FALSE(sm.DefaultPathExists());
    EXPECT_EQ(sm.LoadDiamonds(), 0);
    EXPECT_TRUE(sm.LoadClaimedTesterReward());
    // Despite its name this file holds the tester flag; the diamonds sit in the main file and went
    // with it.
    EXPECT_TRUE(fs::exists(tw.dataDir() + "/SAVE_DIAMONDS_FILE.bytes"));
}

TEST_F(SaveManagerTest, ALocalDateKeepsItsWallClockAcrossADaylightSavingChange) {
    // A zone one hour ahead of universal time in winter and two in summer, changing on the last
    // Sundays of March and October. It must be set before any local date is converted.
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime summer(2024, 7, 1, 12, 0, 0, engine::DateTimeKind::Local);
    sm.SaveGameLastClosedTime(summer);
    // The stored long is the universal time (two hours earlier) with the local kind bits.
    const auto stored = SaveFormat::SaveFile::Decode<std::int64_t>(
        FileBytes(), "GAME_LAST_CLOSED_TIME", {}, kDefaultPassword);
    ASSERT_TRUE(stored);
    // The two top bits hold the kind, and 2 means local. The cast to unsigned matters: the stored
    // long is negative, so a signed shift would drag the sign along and give -2.
    EXPECT_EQ(static_cast<std::uint64_t>(*stored) >> 62, 2u);
    // The mask keeps the lower 62 bits, the ticks. Noon in July is 10:00 universal time, hence the
    // two hours taken off.
    EXPECT_EQ(*stored & ((std::int64_t{1} << 62) - 1),
              summer.Ticks() - 2 * engine::TimeSpan::kTicksPerHour);

    // The load now runs while the offset is one hour. Applying today's offset to the stored 10:00
    // would give 11:00; getting 12 shows that the offset of the date itself is used.
    tw.clock().SetUtcTicks(DateTime(2024, 12, 1, 9, 0, 0).Ticks());  // winter now
    const DateTime back = sm.LoadGameLastClosedTime();
    EXPECT_EQ(back, summer);
    EXPECT_EQ(back.Hour(), 12);
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Local);

    // The first pass of the repeated hour keeps its instant.
    const DateTime fold = DateTime(2024, 10, 27, 0, 30, 0, engine::DateTimeKind::Utc).ToLocalTime();
    // 00:30 universal time is 02:30 with the summer offset. Half an hour later the clocks go back,
    // and 02:30 comes round again at 01:30 universal time.
    ASSERT_EQ(fold.Hour(), 2);
    sm.SaveLootboxChestDate(fold);
    // Compared in universal time because both passes read 02:30 on the wall clock; a load that
    // chose the second pass would be an hour off here.
    EXPECT_EQ(sm.LoadLootboxChestDate().ToUniversalTime(), fold.ToUniversalTime());
}

TEST_F(SaveManagerTest, SavingATagAgainLeavesOneCopyInFront) {
    sm.SaveDiamonds(1);
    // The first save creates the folder for the file; the test has made none.
    EXPECT_TRUE(fs::is_directory(tw.dataDir() + "/PlumvaleSave"));
    sm.SavePathIndex(1);
    sm.SaveDiamonds(2);
    EXPECT_THAT(Tags(), ElementsAre("DIAMONDS", "PATH_INDEX"));
    EXPECT_EQ(sm.LoadDiamonds(), 2);
}

// The pause save of the game-data hub, in its order.
void PauseSave(SaveManager& sm, std::vector<std::shared_ptr<PathData>>& paths,
               FinalRoomData& finalRoom) {
    AchievementData achievements;
    achievements.indexes.Set("MERGE", 2);
    AchievementsExtraData extra;
    extra.monkeyExtraData = {std::make_shared<MonkeyExtraData>()};
    extra.pathExtraData = {std::make_shared<PathExtraData>()};
    SaveManager::CollectiblesTable collectibles;
    collectibles["01_GalaxyOne"] = {Save::CollectibleKeys::Map};
    DailyRewardData daily(true, false);
    DailyRewardExtraData dailyExtra;
    // The order of these eleven saves fixes the file: the last one ends in front and the version,
    // saved first, at index 10. The batch test checks both places, so a save added or moved here
    // changes its expectations.
    sm.SaveFileVersionId(6);
    sm.SavePathIndex(1);
    sm.SaveDiamonds(40);
    sm.SavePathsData(paths);
    sm.SaveAchievementsData(achievements);
    sm.SaveAchievementsExtraData(extra);
    sm.SaveFinalRoomData(finalRoom);
    sm.SaveCollectiblesByGalaxy(collectibles);
    sm.SaveDailyRewardData(daily);
    sm.SaveDailyRewardExtraData(dailyExtra);
    sm.SavePurchasedMonkeys({1, 2});
}

// Runs the same saves twice from the same starting bytes, once singly and once in a batch, and
// compares whole files. This holds the batch to the exact order and encoding of the single saves.
TEST_F(SaveManagerTest, ABatchLeavesTheBytesOfTheSameSavesOneByOne) {
    auto paths = std::vector{savetest::FullPathData(0), savetest::FullPathData(1)};
    FinalRoomData finalRoom;
    // The starting file already has a DIAMONDS record, so the batch must replace a record as well
    // as add new ones, and two others that it must carry over.
    sm.SaveMusic(false);
    sm.SaveDiamonds(1);
    sm.SaveFinishedTutorialIndex(3);
    const std::string before = FileBytes();

    PauseSave(sm, paths, finalRoom);
    const std::string single = FileBytes();

    SetFileBytes(before);
    {
        // The batch writes when it goes out of scope, so it needs a name; an unnamed temporary
        // would end before the first save.
        auto batch = sm.BeginBatch();
        PauseSave(sm, paths, finalRoom);
        EXPECT_EQ(FileBytes(), before);    // nothing written yet
        EXPECT_EQ(sm.LoadDiamonds(), 40);  // but loads see the gathered saves
    }
    EXPECT_EQ(FileBytes(), single);
    EXPECT_EQ(Tags().front(), "PURCHASED_MONKEYS");
    EXPECT_EQ(Tags()[10], "SAVE_FILE_VERSION");

    // Loads inside a batch build on its saves, and clearing drops what it gathered.
    auto series = [&] {
        // The second call must see the first one's count, though it may exist only in the batch.
        // The clearing then drops both, so the last call starts from 0 and leaves 1, not 3.
        sm.SaveRouletteAppear();
        sm.SaveRouletteAppear();
        sm.ClearAllData();
        sm.SaveRouletteAppear();
        sm.SaveTesterReward();
    };
    SetFileBytes(before);
    series();
    const std::string singleSeries = FileBytes();
    SetFileBytes(before);
    {
        // Locals are destroyed in reverse order, so the inner batch ends first and the write falls
        // to the outer one. Committing the inner batch merely hands its saves on.
        auto outer = sm.BeginBatch();
        auto inner = sm.BeginBatch();
        series();
        inner.Commit();
        EXPECT_EQ(FileBytes(), before);  // only the outermost batch writes
    }
    EXPECT_EQ(FileBytes(), singleSeries);
    EXPECT_EQ(sm.LoadRouletteAppear(), 1);
}

TEST_F(SaveManagerTest, ASaveOverADamagedFileKeepsACopyAndCarriesTheRestOver) {
    sm.SaveDiamonds(5);
    sm.SavePathIndex(1);
    sm.SaveMusic(false);  // file: MUSIC, PATH_INDEX, DIAMONDS
    // The junk is inserted right behind the first record, so one record lies before the damage and
    // two beyond it.
    std::string bytes = FileBytes();
    const auto first = SaveCodec::Find(bytes, "MUSIC_SAVED");
    bytes.insert(first->end, "\x01\x02\x03 not a record");
    SetFileBytes(bytes);

    EXPECT_FALSE(sm.LoadMusic());              // found before the damage
    EXPECT_EQ(sm.LoadDiamonds(), 5);           // found past it, as the save will carry it
    EXPECT_EQ(sm.LoadPathsData().size(), 1u);  // none saved: the default

    // A save rewrites the file: the new record goes in front, the others follow in their old order
    // and the junk is left out. What was there before is kept in the copy checked next.
    sm.SaveFX(false);
    EXPECT_EQ(engine::ReadFile(sm.GetFileName() + ".damaged"), bytes);
    EXPECT_THAT(Tags(), ElementsAre("FX_SAVED", "MUSIC_SAVED", "PATH_INDEX", "DIAMONDS"));
    EXPECT_EQ(sm.LoadDiamonds(), 5);
    EXPECT_EQ(sm.LoadPathIndex(), 1);
    // Several loads and a save passed over the same damage, yet it is reported once.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "is damaged"), 1);
}

TEST_F(SaveManagerTest, PasswordsComeFromSettingsAndNeverReachTheLog) {
    EXPECT_EQ(SaveManager::PASSWORD(), kDefaultPassword);
    EXPECT_EQ(SaveManager::DIAMOND_PASSWORD(), "kqDCr772RxOwPQqE");
    // The string ends in an empty tag, so callers append the tag they want, as the PathExists
    // calls in these tests do.
    EXPECT_EQ(sm.GetFileNameAndSettings(),
              sm.GetFileName() + "?encrypt=true&password=R47WJEM83TUXD&tag=");
    sm.SaveDiamonds(3);
    // From here on the file mixes records under two passwords. The path index is written and read
    // with the new one, while the diamonds stay under the first and fall back to 0.
    engine::Prefs::SetString(SaveManager::kPasswordSetting, "another secret");
    sm.SavePathIndex(2);
    EXPECT_EQ(SaveFormat::SaveFile::Decode<int>(FileBytes(), "PATH_INDEX", {}, "another secret"),
              2);
    EXPECT_EQ(sm.LoadDiamonds(), 0);  // logs a fallback
    EXPECT_EQ(sm.LoadAchievementExtraData(1)->pathExtraData.size(), 1u);
    std::string bytes = FileBytes();
    SetFileBytes(bytes.insert(0, "junk"));
    sm.SaveFX(true);  // logs the damage
    EXPECT_FALSE(sm.PathExists(sm.GetFileNameAndSettings() + "NO_SUCH_TAG"));
    // Guards the loop below, which would pass without checking anything if the log were empty.
    EXPECT_GE(tw.log().Entries().size(), 3u);
    for (const auto& e : tw.log().Entries()) {
        EXPECT_EQ(e.text.find(kDefaultPassword), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("another secret"), std::string::npos) << e.text;
    }
}

TEST_F(SaveManagerTest, TheLogLinesOfTheSaveOperations) {
    sm.SaveDiamonds(5);
    sm.SaveFinishedTutorialIndex(2);
    sm.SaveFileVersionId(6);
    // The result is dropped because this load, like the tester reward's below, is called for its
    // log line.
    sm.LoadFileVersionId();
    sm.SaveTesterReward();
    sm.LoadClaimedTesterReward();
    for (const char* line :
         {"Save diamonds, value: 5", "Save tutorial index: 2", "LOADED FILE VERSION, VERSION : 6",
          "Save tester reward", "Load tester reward, claimed? true"}) {
        EXPECT_EQ(tw.log().Count(line), 1) << line;
    }
    // Count above matches part of an entry, so it passes with or without colour. This line pins
    // the colour tags around the text.
    EXPECT_TRUE(tw.log().Contains("<color=cyan>Save diamonds, value: 5</color>"));
}

TEST_F(SaveManagerTest, TheDevelopmentAidsFindAndMoveFiles) {
    EXPECT_FALSE(sm.DefaultPathExists());
    sm.SaveDiamonds(1);
    EXPECT_TRUE(sm.DefaultPathExists());
    EXPECT_TRUE(sm.FileExistsInPath(tw.dataDir() + "/PlumvaleSave/"));
    EXPECT_TRUE(sm.PathExists(sm.GetFileNameAndSettings() + "DIAMONDS"));
    EXPECT_FALSE(sm.PathExists(sm.GetFileNameAndSettings() + "COINS"));
    EXPECT_TRUE(sm.PathExists(sm.GetFileName()));

    const std::string old = tw.dataDir() + "/old";
    // The file's whole path is appended to the old root, and RenameDefaultDataPath is given just
    // that root. The parent folders are made first because a rename creates none.
    fs::create_directories(fs::path(old + sm.GetFileName()).parent_path());
    fs::rename(sm.GetFileName(), old + sm.GetFileName());
    sm.RenameDefaultDataPath(old);
    // Nothing is left at the usual place after the rename, so loading the 1 shows that the file
    // was moved back.
    EXPECT_EQ(sm.LoadDiamonds(), 1);

    const auto names = sm.GetAllFilesInFolder(tw.dataDir() + "/");
    EXPECT_EQ(std::count(names.begin(), names.end(), "myFile.txt"), 2);  // both folders: one
    EXPECT_TRUE(sm.PathExists("myFile2.txt?tag=myTag"));
}

// Uses no fixture, since that one asks for a data folder. Without a folder a save must return
// quietly with a log line, and the load after it gives the default.
TEST(SaveManagerWithoutDataFolder, SavesNothingAndLoadsDefaults) {
    engine::TestWorld tw;
    SaveManager& sm = SaveManager::Instance();
    sm.SaveDiamonds(5);
    EXPECT_EQ(sm.LoadDiamonds(), 0);
    EXPECT_TRUE(tw.log().Contains("no data folder"));
}

TEST(RoomKeysAndSaveKeys, ConstantsCarryTheirTexts) {
    using Misc::Constants::RoomKeys;
    using Misc::Constants::SaveKeys;
    // A text may differ from the name of its constant, as here. The check pins it as it stands, so
    // tidying the spelling fails the test.
    EXPECT_EQ(SaveKeys::ACHIEVEMENTS.Value(), "ACHIEVEWMENTAS");
    EXPECT_EQ(SaveKeys::SAVE_FILE_NAME.Value(), "SAVE_FILE");
    EXPECT_EQ(SaveKeys::POWERUP_ITEM.Value(), "POWERUP_ITEM");
    EXPECT_EQ(RoomKeys::ROOM_2().ToString(), "Room 2");
    // Written with == on purpose of form: EXPECT_NE would exercise the != operator instead.
    EXPECT_FALSE(RoomKeys::ROOM_1() == RoomKeys::ROOM_2());
    EXPECT_LT(RoomKeys::ROOM_1(), RoomKeys::ROOM_2());
}

}  // namespace

namespace {

// A damaged save file: what loads, whether the file is kept aside, and what the next save leaves.
struct DamageCase {
    const char* name;
    // Gets the bytes of the intact file and returns those to be put in its place.
    std::function<std::string(const std::string&)> damage;
    std::string password = std::string(kDefaultPassword);  // SAVE_PASSWORD at the load
    // What loads: the first galaxy's coins, the diamonds, the music switch.
    int coins = 987654, diamonds = 40;
    // A case that gives just a name and a damage function takes all the defaults: everything
    // loads, and one copy is set aside.
    bool music = false;
    bool keptAside = true;
    int copies = 1;  // damaged copies once the quit has saved
};

// Bytes of the record with the tag (found in the intact file) replaced by `f(record bytes)`.
std::string EditRecord(const std::string& file, std::string_view tag,
                       const std::function<void(std::string&)>& f) {
    const auto rec = SaveCodec::Find(file, tag);
    // Throws instead of returning the file unchanged, as a misspelt tag would otherwise test an
    // intact file under the name of a damaged one.
    if (!rec) throw std::runtime_error("no such record");
    // The edit works on a cut-out copy that is then spliced back, so it may change the length:
    // clearing it removes the record, and inserting at 0 puts bytes in front of it.
    std::string bytes = file.substr(rec->begin, rec->end - rec->begin);
    f(bytes);
    return file.substr(0, rec->begin) + bytes + file.substr(rec->end);
}

}  // namespace

TEST_F(SaveManagerTest, ADamagedFileLosesNothingForGood) {
    // The file, first to last: SAVE_FILE_VERSION, DIAMONDS, PATHS_DATA, MUSIC_SAVED.
    hub.LoadedFileVersion = 6;
    // Saved in reverse of the file order given above, because each save goes to the front.
    sm.SaveMusic(false);
    auto galaxy = std::make_shared<PathData>();
    galaxy->PathUnlocked = true;
    galaxy->Coins = engine::Decimal(987654);
    std::vector paths{galaxy};
    sm.SavePathsData(paths);
    sm.SaveDiamonds(40);
    sm.SaveFileVersionId(6);
    const std::string intact = FileBytes();
    const std::string dir = fs::path(sm.GetFileName()).parent_path();

    // Flipping one bit is certain to change the byte, whatever it was, and keeps the length, so
    // the records behind it stay where they are.
    auto flipMiddle = [](std::string& r) { r[r.size() / 2] ^= 0x10; };
    const DamageCase cases[] = {
        {"intact", [](const std::string& f) { return f; }, std::string(kDefaultPassword), 987654,
         40, false, false},
        {"zero padding after the end",
         [](const std::string& f) { return f + std::string(9, '\0'); },
         std::string(kDefaultPassword), 987654, 40, false, false},
        {"a byte changed inside the galaxies",
         [&](const std::string& f) { return EditRecord(f, "PATHS_DATA", flipMiddle); },
         std::string(kDefaultPassword), 3000},
        {"a byte changed inside the diamonds",
         [&](const std::string& f) { return EditRecord(f, "DIAMONDS", flipMiddle); },
         std::string(kDefaultPassword), 987654, 0},
        {"no version record",
         [&](const std::string& f) {
             // A missing record is no damage, so no copy is expected. The version then loads as 0,
             // and the galaxies must still be readable under it.
             return EditRecord(f, "SAVE_FILE_VERSION", [](std::string& r) { r.clear(); });
         },
         std::string(kDefaultPassword), 987654, 40, false, false},
        {"a zero byte before the galaxies",
         [&](const std::string& f) {
             // The count-and-character form inserts one real zero byte; a "\0" literal would count
             // as an empty string. Unlike zero padding after the end, a zero between records
             // counts as damage.
             return EditRecord(f, "PATHS_DATA", [](std::string& r) { r.insert(0, 1, '\0'); });
         }},
        {"junk before the galaxies",
         [&](const std::string& f) {
             return EditRecord(f, "PATHS_DATA",
                               [](std::string& r) { r.insert(0, "\x13\x7E junk"); });
         }},
        {"cut inside the last record",
         [](const std::string& f) { return f.substr(0, f.size() - 5); },
         std::string(kDefaultPassword), 987654, 40, true},
        {"record length beyond the file",  // that record is lost, the copy holds it
         [&](const std::string& f) {
             // The galaxies and the music lie behind this record and are still expected to load,
             // so the search must get past a length that points beyond the end.
             return EditRecord(f, "DIAMONDS", [](std::string& r) { r[13] = '\x7f'; });
         },
         std::string(kDefaultPassword), 987654, 0},
        // The music record, still under the first password, is a second damaged content.
        {"another password", [](const std::string& f) { return f; }, "not the password", 3000, 0,
         true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies left by the case before would take the names expected here and spoil the count of
        // files at the end.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        const std::string input = c.damage(intact);
        SetFileBytes(input);
        // Set anew in each round, which also undoes a change made by an earlier case. The bytes
        // themselves were all encoded under the first password.
        engine::Prefs::SetString(SaveManager::kPasswordSetting, c.password);

        // The start: the version first, then the records.
        hub.LoadedFileVersion = sm.LoadFileVersionId();
        auto loaded = sm.LoadPathsData();
        const int diamonds = sm.LoadDiamonds();
        const bool music = sm.LoadMusic();
        // A failed load still yields one galaxy, the default with 3000 coins, so index 0 exists in
        // every case.
        EXPECT_EQ(loaded.at(0)->Coins, engine::Decimal(c.coins));
        EXPECT_EQ(diamonds, c.diamonds);
        EXPECT_EQ(music, c.music);
        // Looked at before anything is saved: it is the load that must set the file aside, byte
        // for byte as it was found.
        const auto copy = engine::ReadFile(sm.GetFileName() + ".damaged");
        EXPECT_EQ(copy.has_value(), c.keptAside);
        if (copy) {
            EXPECT_EQ(*copy, input);
        }

        // The quit: what loaded goes back; nothing that loaded is lost, and the copy stays one.
        sm.SavePathsData(loaded);
        // In the failed cases this writes the fallback over the damaged record, so from now on the
        // lost value survives in the copy alone.
        sm.SaveDiamonds(diamonds);
        sm.SaveFileVersionId(6);
        hub.LoadedFileVersion = 6;
        // The scan is given no password, so it judges the structure of the file. It therefore
        // passes for the changed password too, although the old music record cannot be decrypted.
        EXPECT_FALSE(SaveCodec::ScanForRewrite(FileBytes()).damaged);
        EXPECT_EQ(sm.LoadPathsData().at(0)->Coins, engine::Decimal(c.coins));
        EXPECT_EQ(sm.LoadDiamonds(), c.diamonds);
        EXPECT_EQ(sm.LoadMusic(), c.music);
        // Counts the main file plus the copies: 1 for the intact file, 2 for the cut one and 3 for
        // the other password, where the load of the music just above met a new unreadable content.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
                  c.keptAside ? 1 + c.copies : 1);
    }
}
