/*
 * Pins the stored bytes of the save records. A test either writes a record with Bytes and compares
 * the hex with bytes spelled out by hand, or feeds such bytes to Read and checks the fields that
 * come out. RoundTrip joins both directions: it writes, reads back, writes again and returns the
 * copy for checks on single fields. The FileVersions handed along decide whether records carry
 * four-byte tags, so one record can have a tagged and an untagged form. A changed expectation here
 * means a changed file format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_file.hpp"
#include "save_test_support.hpp"

using SaveFormat::FileVersions;
using savetest::Bytes;
using savetest::Hex;
using savetest::Read;
using savetest::ToHex;

namespace {

// Under these versions a record starts with its layout tag as a little-endian int, such as
// 01000000 or 02000000.
constexpr FileVersions kTagged{6, 6};
// Under these versions the tags are left out: MonkeyExtraData takes 20 bytes here, its five ints,
// against 24 with a tag.
constexpr FileVersions kUntagged{0, 0};

// Written (from a const record: writing changes nothing), read back and written again: the
// second bytes equal the first.
template <class T>
std::shared_ptr<T> RoundTrip(const T& record, FileVersions v = kTagged) {
    // The record is written by value but read as a shared_ptr below. That works because the
    // pointer adds no byte of its own to the layout.
    const std::string bytes = Bytes(record, v);
    auto back = Read<std::shared_ptr<T>>(bytes, v);
    // Equal bytes prove nothing about a field that is never written, so callers check the fields
    // they care about on the returned copy. Comparing hex keeps a failure readable.
    EXPECT_EQ(ToHex(Bytes(*back, v)), ToHex(bytes));
    return back;
}

TEST(PathDataLayout, AFreshRecordIsWrittenWithAllSixPartsEmpty) {
    engine::TestWorld tw;
    PathData fresh;
    EXPECT_EQ(fresh.Coins, engine::Decimal(3000));
    EXPECT_EQ(fresh.Coins.Scale(), 0);
    // Compares the time taken at construction with a new reading of the clock, so it holds only
    // while both readings are equal.
    EXPECT_EQ(fresh.ExitPathTime, engine::DateTime::Now());
    // A fixed time makes the expected bytes predictable. It is stored as a little-endian 64-bit
    // count of 100 ns ticks since year 1: 80c0bf7a3f0bdc08 is 638397614450000000.
    fresh.ExitPathTime = engine::DateTime(2024, 1, 2, 3, 4, 5);
    const std::string expected =
        Hex("01000000"                                           // PathData, tag 1
            "01000000  01000000 00 00000000  00000000 00000000"  // MonkeysData, UnlockedMonkeys
            "01000000 00000000  01000000 00 00000000"            // RoomsData, UnlockedRooms
            "01000000  01000000 00 00000000"                     // PlanetsData, UnlockedPlanets
            "02000000 00 00000000 00 00000000 00000000"          // RocketsData, tag 2
            "01000000 00000000  01000000 00000000 00000000 00000000 00 00000000"  // missions
            "01000000 00 00000000 00 00000000"                                    // ShopData
            "00000000 00 80c0bf7a3f0bdc08"         // index, unlocked, exit time
            "b80b0000 00000000 00000000 00000000"  // 3000 coins
            "00000000 00000000");                  // the two timers
    EXPECT_EQ(ToHex(Bytes(fresh, kTagged)), ToHex(expected));

    // Under its own tag the list names PathData as its entry type.
    std::vector<std::shared_ptr<PathData>> list{std::make_shared<PathData>()};
    // The slice starts after the marker (1), the tag length (1), the ten letters of PATHS_DATA and
    // the record length (4), which makes 16. From there follow 7F, the list kind 53, FF and the
    // hash of "PathData", 0x6163405C, low byte first.
    const auto record = SaveFormat::SaveFile::Encode("PATHS_DATA", list, kTagged, "pw").bytes;
    EXPECT_EQ(record.substr(16, 7), Hex("7F 53 FF 5c406361"));
}

TEST(PathDataLayout, AFullGalaxyRoundTripsAndUnsavedFieldsReadBackEmpty) {
    auto p = savetest::FullPathData(1);
    // This and the next four assignments give values other than the defaults to fields that are
    // not stored. If one of them were written by mistake, the checks at the end would find it
    // instead of 0 or false.
    p->coinsPerSecond = 77;
    p->BabySpawnerRemainingTime = 5;
    p->RocketsData().LaunchedRockets[0]->isFirstRocketPlanet = true;
    p->ShopData().MonkeyItems[0]->maxDiamondPrice = 9;
    p->ShopData().MonkeyItems[0]->modifier = engine::Decimal(2);
    auto back = RoundTrip(*p);

    EXPECT_EQ(back->PathIndex, 1);
    EXPECT_EQ(back->Coins, p->Coins);
    // The scale is part of the stored decimal, so an amount keeps its two decimal places and is
    // not normalised.
    EXPECT_EQ(back->Coins.Scale(), 2);
    EXPECT_EQ(back->ExitPathTime, p->ExitPathTime);
    EXPECT_EQ(back->RoomsData().UnlockedRooms().roomReferences[2]->monkeyBoxes,
              p->RoomsData().UnlockedRooms().roomReferences[2]->monkeyBoxes);
    EXPECT_EQ(back->RocketsData().SentRockets, 42);
    EXPECT_EQ(back->RocketsData().QueuedRockets[0]->rocketId, 9);
    EXPECT_EQ(back->ShopData().PowerUpItems[3]->currentLevel, 4);
    EXPECT_EQ(back->ShopData().MonkeyItems[1]->currentDiamondPrice, 11);
    EXPECT_EQ(back->coinsPerSecond, 0);
    EXPECT_EQ(back->BabySpawnerRemainingTime, 0);
    EXPECT_FALSE(back->RocketsData().LaunchedRockets[0]->isFirstRocketPlanet);
    EXPECT_EQ(back->ShopData().MonkeyItems[0]->maxDiamondPrice, 0);
    EXPECT_EQ(back->ShopData().MonkeyItems[0]->modifier, engine::Decimal(0));
}

// Records stored before a field existed: tag 1 where the layout is now at 2.
TEST(RecordLayouts, OlderTagsLeaveTheNewerFieldsAtTheirDefaults) {
    // After the room's tag comes a list of one monkey, which has its own tag 1, then 3, 2 and the
    // double 1.5 (000000000000f83f). The 04000000 further on is the index. Nothing in these bytes
    // stands for monkeyBoxes, so it must stay empty.
    const auto room = Read<std::shared_ptr<Save::Room>>(
        Hex("01000000  00 01000000 01000000 03000000 02000000 000000000000f83f"
            "00 00000000  04000000 01 00"),
        kTagged);
    EXPECT_TRUE(room->monkeyBoxes.empty());
    EXPECT_EQ(room->index, 4);
    EXPECT_EQ(room->monkeyReferences, (std::vector<Save::Monkey>{{3, 2, 1.5}}));

    // The tag is followed by the int 2, the float 10.0 (00002041) and one flag. There are no bytes
    // for rocketId.
    const auto rocket =
        Read<std::shared_ptr<RocketStructure>>(Hex("01000000 02000000 00002041 01"), kTagged);
    EXPECT_EQ(rocket->rocketId, 0);
    EXPECT_EQ(rocket->timeRemaining, 10.0f);

    // Two empty lists and nothing more. The current layout, with tag 2, has four further bytes for
    // the count of sent rockets.
    const auto rockets =
        Read<std::shared_ptr<RocketsData>>(Hex("01000000 00 00000000 00 00000000"), kTagged);
    EXPECT_EQ(rockets->SentRockets, 0);

    // 3c000000 is the duration 60 and 0000f041 the remaining time 30.0. The bytes end there, so
    // currentLevel keeps its default.
    const auto power = Read<std::shared_ptr<Save::PowerUpItem>>(
        Hex("01000000 01000000 00000000 00000000 3c000000 0000003f 0000f041"), kTagged);
    EXPECT_EQ(power->currentDuration, 60);
    EXPECT_EQ(power->currentRemainingTime, 30.0f);
    EXPECT_EQ(power->currentLevel, 0);
}

TEST(RecordLayouts, AtLoadedVersionZeroNoTagIsRead) {
    // The first int is the id 5 itself and must not be taken for a tag. Each decimal has four
    // words, the last one with the scale: dc050000 is 1500, and 73000000 with 00000200 is 115 at
    // scale 2, so 1.15. The diamond price has no bytes and reads as 0.
    const auto item = Read<std::shared_ptr<Save::MonkeyItem>>(
        Hex("05000000  dc050000 00000000 00000000 00000000  73000000 00000000 00000000 00000200"),
        kUntagged);
    EXPECT_EQ(item->id, 5);
    EXPECT_EQ(item->currentPrice, engine::Decimal(1500));
    EXPECT_EQ(item->currentDiamondPrice, 0);
    EXPECT_EQ(item->currentXGrowth, engine::Decimal(115, 0, 0, false, 2));

    // Records without tag-dependent fields round trip without any tags.
    MonkeyExtraData counters;
    counters.totalMonkeyTaps = 4;
    EXPECT_EQ(Bytes(counters, kUntagged).size(), 20u);
    EXPECT_EQ(RoundTrip(counters, kUntagged)->totalMonkeyTaps, 4);
    DailyRewardData flags(true, false);
    EXPECT_EQ(ToHex(Bytes(flags, kUntagged)), "01 00");
    std::vector<Save::CollectibleGalaxy> found{{"g", Save::CollectibleKeys::Llama}};
    // List prefix 00, count 1, the collectible as 6, then the string length 1 and "g" (67). The
    // collectible is stored before the name, although the struct is initialised with the name
    // first.
    EXPECT_EQ(ToHex(Bytes(found, kUntagged)), ToHex(Hex("00 01000000 06000000 01 67")));
    PlanetsData planets;
    planets.UnlockedPlanets().planetReferences.push_back(std::make_shared<Save::Planet>());
    planets.UnlockedPlanets().planetReferences[0]->queueMonkeys = 3;
    EXPECT_EQ(RoundTrip(planets, kUntagged)->UnlockedPlanets().planetReferences[0]->queueMonkeys,
              3);
    MissionsData missions;
    // The mission and its monkey are records inside a record, so this shows that the nested ones
    // drop their tags as well.
    missions.CurrentMission = std::make_shared<DailyRewardStructure>();
    missions.CurrentMission->requiredMonkeys.push_back(
        std::make_shared<Save::MonkeyForDailyMission>(1, 2, 3, 4, true, 0, true));
    EXPECT_TRUE(RoundTrip(missions, kUntagged)->CurrentMission->requiredMonkeys[0]->isComplete);
    DailyRewardExtraData daily;
    daily.CurrentDayOfReward = 2;
    EXPECT_EQ(RoundTrip(daily, kUntagged)->CurrentDayOfReward, 2);
}

// The game's save gives a galaxy its empty mission before writing (GameDataHub's tests); the
// writer itself leaves the record as it was.
TEST(RecordLayouts, AMissingMissionIsWrittenAndReadBackEmpty) {
    MissionsData missions;
    missions.MissionsRemainingTime = 2;
    // 00000040 is the float 2.0. What follows is a complete nested mission with its own tag, zeros
    // and an empty list, written although the pointer is null.
    EXPECT_EQ(ToHex(Bytes(missions)),
              ToHex(Hex("01000000 00000040  01000000 00000000 00000000 00000000 00 00000000")));
    EXPECT_EQ(missions.CurrentMission, nullptr);
    // A null mission and an empty one give the same bytes, so the byte comparison in RoundTrip
    // passes even though the copy holds an object where the original holds null.
    const auto back = RoundTrip(missions);
    ASSERT_NE(back->CurrentMission, nullptr);
    EXPECT_EQ(back->CurrentMission->id, 0);
}

TEST(RecordLayouts, TheStoredMissionFlagWinsOverTheComputedOne) {
    // The record is built so that the two answers differ: IsComplete() says true while the field
    // isComplete is false. Reading must keep the stored false and not work it out again from the
    // counts.
    Save::MonkeyForDailyMission m(1, 2, 3, 4, false, 5, false);
    EXPECT_TRUE(m.IsComplete());
    EXPECT_EQ(ToHex(Bytes(m)), ToHex(Hex("01000000 01 01000000 02000000 03000000 04000000"
                                         " 00 05000000 00")));
    const auto back = RoundTrip(m);
    EXPECT_FALSE(back->isComplete);
    EXPECT_EQ(back->currentMonkeys, 5);
}

TEST(RecordLayouts, StatisticsAreStoredInTheirOwnOrder) {
    MonkeyExtraData m;
    // Each counter gets its own number, so two swapped fields would show. The bytes run 1, 3, 2,
    // 4, 5: bought comes before merged, unlike the order of these calls.
    m.SetTotalMonkeysBornFromIncubator(1);
    m.SetTotalMonkeysMerged(2);
    m.SetTotalMonkeysBought(3);
    m.SetTotalMonkeyTaps(4);
    m.SetTotalSpawnerTaps(5);
    EXPECT_EQ(ToHex(Bytes(m)), ToHex(Hex("01000000 01000000 03000000 02000000 04000000 05000000")));
    const auto mb = RoundTrip(m);
    EXPECT_EQ(mb->TotalMonkeysMerged(), 2);
    EXPECT_EQ(mb->TotalMonkeysBought(), 3);

    PathExtraData p;
    p.totalTreasuresOpened = 7;
    p.totalFlyingMonkeyTapped = 9;
    EXPECT_EQ(p.LastShowNotificationResetDate, engine::DateTime::MinValue);
    // Skips the four-byte tag. The flying monkey counter (9) is stored before the treasure counter
    // (7).
    EXPECT_EQ(Bytes(p).substr(4, 8), Hex("09000000 07000000"));
    const auto pb = RoundTrip(p);
    EXPECT_EQ(pb->totalTreasuresOpened, 7);
    EXPECT_EQ(pb->totalFlyingMonkeyTapped, 9);
    EXPECT_EQ(pb->LastShowNotificationResetDate, engine::DateTime::MinValue);
}

TEST(RecordLayouts, GameWideRecordsRoundTripInInsertionOrder) {
    AchievementData achievements;
    // The keys go in out of alphabetical order on purpose: a sorted map would give back buy_a
    // first and fail the check below.
    achievements.indexes.Set("merge_b", 2);
    achievements.indexes.Set("buy_a", 1);
    achievements.indexes.Set("tap_c", 3);
    auto a = RoundTrip(achievements);
    std::vector<std::string> keys;
    for (const auto& [k, v] : a->indexes) keys.push_back(k);
    EXPECT_THAT(keys, ::testing::ElementsAre("merge_b", "buy_a", "tap_c"));

    AchievementsExtraData extra;
    extra.totalDaysPlayed = 3;
    extra.totalDaysPlayeInARow = 2;
    for (int i = 0; i < 2; ++i) {
        extra.monkeyExtraData.push_back(std::make_shared<MonkeyExtraData>());
        extra.pathExtraData.push_back(std::make_shared<PathExtraData>());
    }
    // Only the second entry is changed, so a reader that mixed up the entries or read one of them
    // twice would fail.
    extra.pathExtraData[1]->iGapReviewShowed = true;
    extra.pathExtraData[1]->LastShowNotificationResetDate = engine::DateTime(2023, 3, 4);
    auto e = RoundTrip(extra);
    EXPECT_TRUE(e->pathExtraData[1]->iGapReviewShowed);
    EXPECT_EQ(e->totalDaysPlayeInARow, 2);

    DailyRewardExtraData daily;
    daily.LastCheckInTime = engine::DateTime(2024, 2, 29, 23, 59, 59);
    daily.CurrentDayOfReward = 6;
    daily.nextResetTimeMonkeyStore = engine::DateTime(2024, 3, 4);
    auto d = RoundTrip(daily);
    EXPECT_EQ(d->LastCheckInTime, daily.LastCheckInTime);
    EXPECT_EQ(d->CurrentDayOfReward, 6);

    DailyRewardData flags(false, true);
    EXPECT_TRUE(RoundTrip(flags)->CanShowDailyRewardNotification);
}

TEST(FinalRoomDataLayout, AFreshRecordHoldsEveryCollectibleAndTheCurrentGalaxy) {
    engine::TestWorld tw;
    FinalRoomData fresh;
    // Tag, an empty list, then the table of collectibles with two prefix bytes and its count, 0x24
    // = 36.
    std::string expected = Hex("01000000 00 00000000  00 00 24000000");
    // One entry per collectible, keys 0 to 35 in ascending order: the key as a four-byte int, then
    // a false flag. The brace initialiser keeps the zero bytes, which a C string would end at.
    for (int i = 0; i < 36; ++i) expected += std::string{static_cast<char>(i), 0, 0, 0, 0};
    expected += Hex("00 00 01000000 0c") + "01_GalaxyOne" + Hex("00000000");
    EXPECT_EQ(ToHex(Bytes(fresh)), ToHex(expected));

    // A stored table that lacks collectibles stays without them.
    FinalRoomData partial;
    // One entry in place of the 36 a fresh record has. Reading must replace the default table and
    // not merge into it, hence the size of 1 below.
    partial.SetCollectiblesData({{Save::CollectibleKeys::Map, true}});
    // The second galaxy goes in first, so that the check on begin() tells stored order from sorted
    // order.
    partial.SetGoldenContainers({{"02_GalaxyTwo", 3}, {"01_GalaxyOne", 1}});
    partial.TrophyMonkeysData() = {19, 4};
    auto back = RoundTrip(partial);
    EXPECT_EQ(back->CollectiblesData().size(), 1u);
    EXPECT_TRUE(*back->CollectiblesData().TryGet(Save::CollectibleKeys::Map));
    EXPECT_EQ(back->GoldenContainers().begin()->first, "02_GalaxyTwo");
    EXPECT_EQ(back->TrophyMonkeysData(), (std::vector<int>{19, 4}));
}

TEST(CollectibleGalaxyLayout, OnlyTheNestedCollectibleCarriesATag) {
    std::vector<Save::CollectibleGalaxy> found{{"01_GalaxyOne", Save::CollectibleKeys::Map}};
    // The entry itself starts right after the count. The 01000000 belongs to the collectible,
    // whose value 8 follows it, then the name with its length 0c = 12.
    EXPECT_EQ(ToHex(Bytes(found)),
              ToHex(Hex("00 01000000  01000000 08000000 0c") + "01_GalaxyOne"));
    EXPECT_EQ(Read<std::vector<Save::CollectibleGalaxy>>(Bytes(found), kTagged), found);
}

}  // namespace
