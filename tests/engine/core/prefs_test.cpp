/*
 * Checks the settings store from both sides: through the static Prefs calls inside a TestWorld,
 * and through PrefsStore objects opened directly on a path. A test prepares settings.json in a
 * folder of its own, starts a world on that folder and looks at what loaded. Where persistence
 * matters, it ends that world and starts another on the same folder, so that the values can only
 * have come from the disk. For that reason the first world sits in its own block and is gone
 * before the second one starts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "engine/core/prefs.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"

using engine::Prefs;
using engine::TestWorld;

namespace {

// Two worlds given the same folder share one settings file, which is how a test imitates a restart
// of the game.
TestWorld::Options InFolder(const std::string& dir) {
    TestWorld::Options o;
    o.dataDir = dir;
    return o;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PV_TEST_TMP moves the files elsewhere. The process id and the test name in the folder
        // name keep tests that run side by side from deleting each other's files.
        const char* base = std::getenv("PV_TEST_TMP");
        dir = (std::filesystem::path(base ? base : "/tmp") /
               ("prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // A process id can come round again, so leftovers of an interrupted run are removed before
        // the folder is made; the store must start with no file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir + "/settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir, file;
};

TEST_F(PrefsTest, ValuesPersistThroughSaveAndAKeyHoldsOneType) {
    {
        TestWorld tw(InFolder(dir));
        Prefs::SetInt("TutorialFinished", 1);
        Prefs::SetFloat("volume", 0.5f);
        Prefs::SetString("FORCEDLANGUAGE", "10");
        EXPECT_EQ(Prefs::GetString("TutorialFinished", "none"), "none");  // an int, not a string
        // Set and deleted before the save, so this key must not show up after the restart.
        Prefs::SetString("gone", "x");
        Prefs::DeleteKey("gone");
        Prefs::Save();
    }
    TestWorld tw(InFolder(dir));
    EXPECT_EQ(Prefs::GetInt("TutorialFinished"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("FORCEDLANGUAGE"), "10");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // The explicit default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    // Takes effect in memory at once: the check below runs with no save in between.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, PauseAndQuitSave) {
    {
        TestWorld tw(InFolder(dir));
        Prefs::SetInt("PopUpActivated", 1);
        // There is no Prefs::Save in this test, so the file can exist only because pausing wrote
        // it.
        tw.Pause();
        EXPECT_TRUE(std::filesystem::exists(file));
        // Differs from the value saved by the pause. Reading 0 after the restart therefore proves
        // that quitting wrote again, and the default of 5 there would betray a missing key.
        Prefs::SetInt("PopUpActivated", 0);
        tw.Quit();
    }
    TestWorld tw(InFolder(dir));
    EXPECT_EQ(Prefs::GetInt("PopUpActivated", 5), 0);
}

TEST_F(PrefsTest, DamagedOrEmptyFileReadsEmptyWithOneLogLineAndIsKeptUntilTheNextSave) {
    // The third text is valid JSON with a string among the ints, so the damage lies in the type
    // and not in the syntax. The last one gives its length of 3, because a string built from the
    // bare literal would end at the leading zero byte.
    for (std::string content :
         {std::string(""), std::string("{not json"),
          std::string("{\"ints\":{\"a\":\"text\"},\"floats\":{},\"strings\":{}}"),
          std::string("\x00\xff\xfe", 3)}) {
        SCOPED_TRACE(content);
        { std::ofstream(file, std::ios::binary) << content; }
        TestWorld tw(InFolder(dir));
        EXPECT_FALSE(Prefs::HasKey("a"));
        // One warning per load, whatever kind of damage was found.
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "Settings:"), 1);
        tw.Quit();  // nothing changed: the damaged file stays for inspection
        EXPECT_EQ(*engine::ReadFile(file), content);
        // From here the store has a change of its own to write, so the save replaces the damaged
        // content.
        Prefs::SetInt("a", 2);
        Prefs::Save();
        EXPECT_NE(*engine::ReadFile(file), content);
    }
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStore) {
    TestWorld tw(InFolder(dir));
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_EQ(tw.log().Count("no file at"), 1);
}

TEST_F(PrefsTest, AtomicWriteLeavesNoTemporaryAndCreatesFolders) {
    std::string nested = dir + "/a/b/file.bin";
    // The string is 3 + 1 + 3 = 7 bytes with a zero byte inside, so the size check below shows
    // that writing and reading go by length. Neither a nor b exists yet.
    ASSERT_TRUE(engine::WriteFileAtomic(nested, std::string("abc\0def", 7)));
    EXPECT_EQ(engine::ReadFile(nested)->size(), 7u);
    EXPECT_FALSE(std::filesystem::exists(nested + ".tmp"));
    EXPECT_FALSE(engine::ReadFile(dir + "/none").has_value());
}

// A damaged or hostile settings file: what loads, what is kept aside, what the next save writes.
TEST_F(PrefsTest, ADamagedSettingsFileLosesOnlyWhatCannotBeRead) {
    // Each case runs on a fresh folder, and `make` is a function because the input can be created
    // only after that folder has been emptied.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> loads;  // keys that load (with the values of `kGood`)
        bool keptAside;
    };
    const std::string good =
        "{\"ints\":{\"FORCEDLANGUAGE\":22},\"floats\":{\"volume\":0.5},"
        "\"strings\":{\"name\":\"x\"}}";
    // The text is captured by value, since the returned function runs long after this call has
    // ended.
    auto write = [&](std::string text) {
        return [this, text] { std::ofstream(file, std::ios::binary) << text; };
    };
    const std::vector<std::string> all{"FORCEDLANGUAGE", "volume", "name"};
    // "cut short" drops the last three characters and so leaves the string x unclosed. 1e20 is
    // beyond int's 2147483647 and 1e40 beyond float's limit of about 3.4e38; such entries are lost
    // alone, yet the file still counts as damaged. A missing section is no damage. The last two
    // are not regular files: a plain read to the end would wait for a writer on the FIFO and would
    // not finish on /dev/zero, so they must load nothing and leave no copy.
    const Case cases[] = {
        {"intact", write(good), all, false},
        {"cut short", write(good.substr(0, good.size() - 3)), {}, true},
        {"an int beyond int's range",
         write("{\"ints\":{\"FORCEDLANGUAGE\":22,\"big\":1e20},\"floats\":{\"volume\":0.5},"
               "\"strings\":{\"name\":\"x\"}}"),
         all, true},
        {"a float beyond float's range and a null",
         write("{\"ints\":{\"FORCEDLANGUAGE\":22},\"floats\":{\"volume\":0.5,\"huge\":1e40,"
               "\"gone\":null},\"strings\":{\"name\":\"x\"}}"),
         all, true},
        {"a string where an int belongs",
         write("{\"ints\":{\"FORCEDLANGUAGE\":\"22\"},\"floats\":{\"volume\":0.5},"
               "\"strings\":{\"name\":\"x\"}}"),
         {"volume", "name"},
         true},
        {"a section missing",
         write("{\"ints\":{\"FORCEDLANGUAGE\":22}}"),
         {"FORCEDLANGUAGE"},
         false},
        {"not an object", write("[1,2]"), {}, true},
        {"a FIFO", [this] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, {}, false},
        {"a link to /dev/zero",
         [this] { std::filesystem::create_symlink("/dev/zero", file); },
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the FIFO or link and the .damaged copy of the previous case. For a link,
        // only the link itself goes.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make();
        // Read before the world starts, because loading may move the file. Anything but a regular
        // file is left unread here, as reading it could block.
        const std::string input =
            std::filesystem::is_regular_file(file) ? engine::ReadFile(file).value() : "";
        {
            TestWorld tw(InFolder(dir));
            for (const auto& key : all) {
                const bool loads = std::count(c.loads.begin(), c.loads.end(), key) > 0;
                EXPECT_EQ(Prefs::HasKey(key), loads) << key;
            }
            if (Prefs::HasKey("FORCEDLANGUAGE")) {
                EXPECT_EQ(Prefs::GetInt("FORCEDLANGUAGE"), 22);
            }
            if (Prefs::HasKey("volume")) {
                EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
            }
            EXPECT_EQ(std::filesystem::exists(file + ".damaged"), c.keptAside);
            if (c.keptAside) {
                EXPECT_EQ(engine::ReadFile(file + ".damaged"), input);
            }
            // Gives the store something to write on quitting. It must succeed even where the path
            // held a FIFO or a link, as the second start expects to find this value.
            Prefs::SetInt("saved", 1);
            tw.Quit();
        }
        // The next start reads every value the first one loaded, and the copy is still one.
        TestWorld tw(InFolder(dir));
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "Settings:"), 0);
        EXPECT_EQ(Prefs::GetInt("saved"), 1);
        for (const auto& key : c.loads) EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
    }
}

TEST_F(PrefsTest, AValueThatCannotBeWrittenLosesOnlyItselfAndALargeFileIsMovedAside) {
    {
        // One byte more than 1 MiB, 1048577 in all. The temporary stream closes at the end of this
        // statement, so the whole file is on disk before the world opens it.
        std::ofstream(file, std::ios::binary) << std::string((1 << 20) + 1, ' ');
        TestWorld tw(InFolder(dir));
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "larger than 1 MiB"), 1);
        EXPECT_EQ(std::filesystem::file_size(file + ".damaged"), (1u << 20) + 1);
        // JSON has no way to write infinity or NaN. These two keys must drop out of the file
        // without spoiling the finite values set after them.
        Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
        Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        Prefs::SetFloat("max", std::numeric_limits<float>::max());
        Prefs::SetInt("min", std::numeric_limits<int>::min());
        Prefs::SetString("FORCEDLANGUAGE", "22");
        tw.Quit();
    }
    TestWorld tw(InFolder(dir));
    EXPECT_FALSE(Prefs::HasKey("inf"));
    EXPECT_FALSE(Prefs::HasKey("nan"));
    // Compared exactly, not nearly: the largest float must survive its trip through text.
    EXPECT_EQ(Prefs::GetFloat("max"), std::numeric_limits<float>::max());
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetString("FORCEDLANGUAGE"), "22");
}

// Seeded byte mutations of a settings file: a load never fails, a damaged file is kept aside as
// it was, and what loaded reads back the same after a save.
TEST_F(PrefsTest, MutatedSettingsFilesLoadWhatTheyCanAndSaveItBack) {
    const std::string good =
        "{\"ints\":{\"FORCEDLANGUAGE\":22,\"PopUpActivated\":1},\"floats\":{\"volume\":0.5},"
        "\"strings\":{\"SAVE_PASSWORD\":\"abc\"}}";
    const std::vector<std::string> keys{"FORCEDLANGUAGE", "PopUpActivated", "volume",
                                        "SAVE_PASSWORD"};
    // The fixed seed makes a failing input come up again on the next run.
    std::mt19937 rng(4242);
    // The upper bound is included: pick(2) gives 0, 1 or 2, and an index into n items needs pick(n
    // - 1).
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(rng);
    };
    // Characters that carry meaning in JSON or in its numbers, plus a zero byte and 0xff, which
    // cannot occur in valid UTF-8.
    static constexpr char kBytes[] = {'{', '}', '"', ':', ',',  '0',
                                      '9', 'e', '-', '.', '\0', '\xff'};
    for (int i = 0; i < 300; ++i) {
        std::string text = good;
        for (int e = 0; e < 3; ++e) {
            const std::size_t at = pick(text.size() - 1);
            switch (pick(2)) {
                case 0:
                    text[at] = kBytes[pick(std::size(kBytes) - 1)];
                    break;
                case 1:
                    // The length may be 0, which removes nothing, and erase stops at the end of
                    // the text when fewer bytes remain.
                    text.erase(at, pick(4));
                    break;
                default:
                    text.insert(at, 1, kBytes[pick(std::size(kBytes) - 1)]);
                    break;
            }
            // Keeps text.size() - 1 from wrapping round to a huge index in the next pass.
            if (text.empty()) text = "{";
        }
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(file, std::ios::binary) << text; }
        engine::PrefsStore first(file);
        // Not each mutation does damage: turning 0.5 into 0.9 still gives a valid file. The copy
        // is therefore compared only when there is one.
        const bool damaged = std::filesystem::exists(file + ".damaged");
        if (damaged) {
            ASSERT_EQ(engine::ReadFile(file + ".damaged"), text) << text;
        }
        first.SetInt("saved", 1);
        ASSERT_TRUE(first.Save());
        engine::PrefsStore again(file);
        for (const auto& k : keys) {
            // The second store must agree with the first, not with the original text, since a
            // mutation may have changed a value or renamed a key. A key that is absent, or held as
            // another type, yields the same default from both.
            ASSERT_EQ(again.HasKey(k), first.HasKey(k)) << text;
            ASSERT_EQ(again.GetInt(k, -7), first.GetInt(k, -7)) << text;
            ASSERT_EQ(again.GetString(k, "-"), first.GetString(k, "-")) << text;
            const float a = again.GetFloat(k, -7), b = first.GetFloat(k, -7);
            // NaN differs from itself, so two NaNs are accepted as equal explicitly.
            ASSERT_TRUE(a == b || (a != a && b != b)) << text;
        }
    }
}

}  // namespace
