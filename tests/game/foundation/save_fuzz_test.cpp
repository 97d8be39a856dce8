// The file reader against hostile bytes: seeded mutations of real files and of every record's
// plaintext. Any outcome but a value or a SaveError (a crash, an overrun under the sanitizers, a
// stray exception type, a rewrite that leaves a damaged file) fails.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/save_errors.hpp"
#include "foundation/save/save_file.hpp"
#include "foundation/save_manager.hpp"
#include "save_test_support.hpp"

using SaveFormat::FileVersions;
using SaveFormat::SaveCodec;
using SaveFormat::SaveError;
using SaveFormat::SaveFile;

namespace {

constexpr std::string_view kPassword = "R47WJEM83TUXD";
using Paths = std::vector<std::shared_ptr<PathData>>;

// Drops the value, as only the way out matters. A SaveError is an accepted answer; any other
// exception passes through and fails the test.
template <class T>
void TryDecode(std::string_view file, std::string_view tag, FileVersions v) {
    try {
        SaveFile::Decode<T>(file, tag, v, kPassword);
    } catch (const SaveError&) {
    }
}

// One input to the file reader: every tag the game loads, then a rewrite over it.
void FuzzFile(std::string_view file) {
    // The versions decide how records are read, so the same bytes land in different fields under
    // the two pairs and reach more of the readers.
    for (FileVersions v : {FileVersions{6, 6}, FileVersions{6, 0}}) {
        TryDecode<Paths>(file, "PATHS_DATA", v);
        TryDecode<std::shared_ptr<FinalRoomData>>(file, "FINAL_ROOM_DATA", v);
        TryDecode<std::shared_ptr<AchievementsExtraData>>(file, "ACHIEVEMENT_EXTRA", v);
        TryDecode<std::vector<Save::CollectibleGalaxy>>(file, "COLLECTIBLES_BY_GALAXY", v);
    }
    TryDecode<int>(file, "DIAMONDS", {});
    TryDecode<std::vector<int>>(file, "PURCHASED_MONKEYS", {});
    TryDecode<std::int64_t>(file, "GAME_LAST_CLOSED_TIME", {});
    // Must cope with any input without throwing. The records it finds whole are the ones the
    // rewrite has to keep.
    const auto scan = SaveCodec::ScanForRewrite(file);
    int diamonds = 1;
    const auto saved = SaveFile::Encode("DIAMONDS", diamonds, {}, kPassword);
    const std::string rewritten = SaveCodec::Rewrite(file, scan.records, {saved});
    const auto again = SaveCodec::ScanForRewrite(rewritten);
    ASSERT_FALSE(again.damaged) << again.error;
    // The new record replaces every older DIAMONDS, and there can be several because a mutation
    // may copy part of the file. Four records with one DIAMONDS among them stay four: 4 + 1 - 1.
    ASSERT_EQ(again.records.size(), scan.records.size() + 1 -
                                        std::count_if(scan.records.begin(), scan.records.end(),
                                                      [](auto& r) { return r.tag == "DIAMONDS"; }));
    // The value just saved must be readable whatever the input looked like, so damage must not
    // survive in front of it.
    ASSERT_EQ(SaveFile::Decode<int>(rewritten, "DIAMONDS", {}, kPassword), 1);
}

// Skips framing and encryption. In a whole file most changes to the ciphertext would end as a
// decryption error and never reach the field readers.
template <class T>
void TryPlain(std::string_view plain) {
    for (FileVersions v : {FileVersions{6, 6}, FileVersions{6, 0}}) {
        try {
            SaveFormat::DecodePayload<T>(plain, v);
        } catch (const SaveError&) {
        }
    }
}

// One input to every record reader, as the plaintext of a decrypted record.
void FuzzPlain(std::string_view plain) {
    // The plaintext belongs to one type at most, so the other readers get bytes laid out for
    // something else, which is a test in itself.
    TryPlain<Paths>(plain);
    TryPlain<std::shared_ptr<PathData>>(plain);
    TryPlain<std::shared_ptr<FinalRoomData>>(plain);
    TryPlain<std::shared_ptr<AchievementData>>(plain);
    TryPlain<std::shared_ptr<AchievementsExtraData>>(plain);
    TryPlain<std::shared_ptr<DailyRewardExtraData>>(plain);
    TryPlain<std::vector<Save::CollectibleGalaxy>>(plain);
}

// Turns a valid input into a slightly broken one. The generator is seeded and carries on from call
// to call, so a run with the same library gives the same sequence of inputs. A failure can then be
// repeated.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // Takes a copy, so the caller's original stays intact and mutations do not pile up from one
    // input to the next. Up to four edits leave most of a large input valid, which lets readers
    // get deep into it.
    std::string operator()(std::string s) {
        const int edits = Pick(1, 4);
        for (int e = 0; e < edits; ++e) Edit(s);
        return s;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Both bounds of Pick are inclusive, hence the - 1. An empty string is handled apart because a
    // range from 0 to -1 is not allowed.
    std::size_t At(const std::string& s) {
        return s.empty() ? 0 : static_cast<std::size_t>(Pick(0, static_cast<int>(s.size()) - 1));
    }
    void Edit(std::string& s) {
        // Includes bytes with a meaning in the format, such as the record marker 7E, the
        // terminator 7B, the header byte 7F and the list kind 53. Random bytes would seldom hit
        // them.
        static constexpr std::uint8_t kBytes[] = {0x00, 0x01, 0x7B, 0x7E, 0x7F, 0x79,
                                                  0x52, 0x53, 0x64, 0x80, 0xFF};
        // Values for length and count fields: both ends of the int range, -1, and 15, 16, 17
        // around the cipher block size.
        static constexpr std::int32_t kInts[] = {
            0, 1, -1, 15, 16, 17, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000), 4096};
        // An earlier edit in the same call can cut the string to nothing. The cases below index
        // into it, so an empty one only grows by a byte here.
        if (s.empty()) {
            s.push_back(static_cast<char>(Pick(0, 255)));
            return;
        }
        switch (Pick(0, 6)) {
            case 0:
                s[At(s)] ^= static_cast<char>(1 << Pick(0, 7));
                break;
            case 1:
                s[At(s)] = static_cast<char>(kBytes[Pick(0, std::size(kBytes) - 1)]);
                break;
            case 2: {
                const std::int32_t v = kInts[Pick(0, std::size(kInts) - 1)];
                const std::size_t at = At(s);
                // Writes low byte first, as the format stores its ints, and stops at the end of
                // the string, so near the end only part of the value is written.
                for (int i = 0; i < 4 && at + i < s.size(); ++i)
                    s[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
                break;
            }
            case 3:
                // The new length is an index into the string, so this cuts off at least one byte
                // and may leave none.
                s.resize(At(s));
                break;
            case 4:
                // erase limits the count to what is left, so a position near the end needs no
                // check.
                s.erase(At(s), static_cast<std::size_t>(Pick(1, 16)));
                break;
            case 5: {
                const std::size_t at = At(s);
                // Copies up to 64 bytes from one place to another. substr makes its own copy
                // first, so inserting into the same string does not disturb the source.
                s.insert(at, s.substr(At(s), static_cast<std::size_t>(Pick(1, 64))));
                break;
            }
            default:
                s.insert(At(s), 1, static_cast<char>(Pick(0, 255)));
                break;
        }
    }
    std::mt19937 rng_;
};

// Stops at whichever limit comes first. On a slow machine or under sanitizers the time budget
// decides, so the number of inputs differs between runs but their order does not.
template <class F>
void RunFor(std::chrono::milliseconds budget, int iterations, F&& f) {
    const auto end = std::chrono::steady_clock::now() + budget;
    for (int i = 0; i < iterations && std::chrono::steady_clock::now() < end; ++i) f(i);
}

TEST(SaveFuzz, TheFileReaderSurvivesMutatedFiles) {
    engine::TestWorld tw;
    Paths paths{savetest::FullPathData(0), savetest::FullPathData(1)};
    FinalRoomData finalRoom;
    std::vector<int> bought{1, 2, 3};
    int diamonds = 40;
    const FileVersions v{6, 6};
    std::string file;
    // Records are self-contained, so joining their bytes gives a valid file without a header or an
    // index.
    for (auto rec : {SaveFile::Encode("PATHS_DATA", paths, v, kPassword),
                     SaveFile::Encode("FINAL_ROOM_DATA", finalRoom, v, kPassword),
                     SaveFile::Encode("PURCHASED_MONKEYS", bought, v, kPassword),
                     SaveFile::Encode("DIAMONDS", diamonds, v, kPassword)})
        file += rec.bytes;
    Mutator mutate(20240601);
    RunFor(std::chrono::milliseconds(2000), 5000, [&](int) {
        const std::string input = mutate(file);
        FuzzFile(input);
        // An ASSERT inside FuzzFile only returns from FuzzFile. The check here notices it and adds
        // the input in hex, so the failure can be replayed.
        if (::testing::Test::HasFatalFailure()) FAIL() << savetest::ToHex(input);
    });
}

TEST(SaveFuzz, EveryRecordReaderSurvivesMutatedPlaintext) {
    engine::TestWorld tw;
    Paths paths{savetest::FullPathData(0), savetest::FullPathData(1)};
    FinalRoomData finalRoom;
    // Gives the list real entries, so that mutations can hit its elements and not just its count.
    finalRoom.TrophyMonkeysData() = {4, 19};
    AchievementsExtraData extra;
    extra.pathExtraData = {std::make_shared<PathExtraData>()};
    std::vector<Save::CollectibleGalaxy> found{{"01_GalaxyOne", Save::CollectibleKeys::Map}};
    const std::vector<std::string> corpus = {
        savetest::Bytes(paths, {6, 6}), savetest::Bytes(finalRoom, {6, 6}),
        savetest::Bytes(extra, {6, 6}), savetest::Bytes(found, {6, 6})};
    Mutator mutate(7);
    // Takes the four plaintexts in turn, so each gets an equal share even when the time runs out
    // early.
    RunFor(std::chrono::milliseconds(2000), 20000,
           [&](int i) { FuzzPlain(mutate(corpus[static_cast<std::size_t>(i) % corpus.size()])); });
}

}  // namespace

namespace {

// The values the start loads from a file, as the game reads them.
struct Loaded {
    int version = 0, pathIndex = 0, diamonds = 0;
    // Bytes and not objects, because comparing vectors of shared_ptr would compare addresses, and
    // two loads never return the same ones.
    std::string paths, finalRoom;  // the records' bytes as they would be saved again
    std::vector<int> bought;
    bool operator==(const Loaded&) const = default;
};

Loaded LoadAll(Misc::SaveManager& sm) {
    Loaded l;
    // Must come before the record loads, because the loaded version decides how they are read.
    GameDataManager::Instance().LoadedFileVersion = l.version = sm.LoadFileVersionId();
    l.pathIndex = sm.LoadPathIndex();
    l.diamonds = sm.LoadDiamonds();
    auto paths = sm.LoadPathsData();
    l.paths = savetest::Bytes(paths);
    auto finalRoom = sm.LoadFinalRoomData();
    l.finalRoom = savetest::Bytes(finalRoom);
    l.bought = sm.LoadPurchasedMonkeys();
    return l;
}

}  // namespace

// Whole mutated files through the game's own load and save: no load throws, the save leaves a
// file without damage, and what loaded before the save loads the same after it.
TEST(SaveFuzz, TheLoadsAndTheSaveOfAMutatedFileLoseNothingThatLoaded) {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    engine::TestWorld tw(std::move(o));
    Misc::SaveManager& sm = Misc::SaveManager::Instance();
    Paths paths{savetest::FullPathData(0), savetest::FullPathData(1)};
    FinalRoomData finalRoom;
    finalRoom.TrophyMonkeysData() = {4, 19};
    // Set before the first save, so that the starting file is written and later read with the same
    // version.
    GameDataManager::Instance().LoadedFileVersion = 6;
    sm.SavePathsData(paths);
    sm.SaveFinalRoomData(finalRoom);
    sm.SavePurchasedMonkeys({1, 2, 3});
    sm.SaveDiamonds(40);
    sm.SavePathIndex(1);
    sm.SaveFileVersionId(6);
    const std::string file = engine::ReadFile(sm.GetFileName()).value();
    Mutator mutate(991);
    for (int i = 0; i < 100; ++i) {
        const std::string input = mutate(file);
        ASSERT_TRUE(engine::WriteFileAtomic(sm.GetFileName(), input));
        // Declared outside the macro, which wraps its statement in a block of its own; the value
        // is needed after it.
        Loaded before;
        ASSERT_NO_THROW(before = LoadAll(sm)) << savetest::ToHex(input);
        // Saves the number just loaded, so the file is rewritten but no value changes. Anything
        // that differs afterwards was lost or altered by the rewrite.
        sm.SaveDiamonds(before.diamonds);  // the quit rewrites the file
        const auto after = SaveCodec::ScanForRewrite(engine::ReadFile(sm.GetFileName()).value());
        ASSERT_FALSE(after.damaged) << after.error << "\n" << savetest::ToHex(input);
        // Covers values that fell back to a default too: what could not be read before must not
        // turn into something else after the save.
        ASSERT_EQ(LoadAll(sm), before) << savetest::ToHex(input);
        // Broken inputs log errors as they load; clearing them keeps one input's errors from
        // carrying over to the next.
        tw.log().Clear();
    }
}
