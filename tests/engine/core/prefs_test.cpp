#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/prefs.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"

using engine::Prefs;
using engine::TestWorld;

namespace {

TestWorld::Options InFolder(const std::string& dir) {
    TestWorld::Options o;
    o.dataDir = dir;
    return o;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("PV_TEST_TMP");
        dir = (std::filesystem::path(base ? base : "/tmp") /
               ("prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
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
        Prefs::SetString("gone", "x");
        Prefs::DeleteKey("gone");
        Prefs::Save();
    }
    TestWorld tw(InFolder(dir));
    EXPECT_EQ(Prefs::GetInt("TutorialFinished"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("FORCEDLANGUAGE"), "10");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, PauseAndQuitSave) {
    {
        TestWorld tw(InFolder(dir));
        Prefs::SetInt("PopUpActivated", 1);
        tw.Pause();
        EXPECT_TRUE(std::filesystem::exists(file));
        Prefs::SetInt("PopUpActivated", 0);
        tw.Quit();
    }
    TestWorld tw(InFolder(dir));
    EXPECT_EQ(Prefs::GetInt("PopUpActivated", 5), 0);
}

TEST_F(PrefsTest, DamagedOrEmptyFileReadsEmptyWithOneLogLineAndIsKeptUntilTheNextSave) {
    for (std::string content :
         {std::string(""), std::string("{not json"),
          std::string("{\"ints\":{\"a\":\"text\"},\"floats\":{},\"strings\":{}}"),
          std::string("\x00\xff\xfe", 3)}) {
        SCOPED_TRACE(content);
        { std::ofstream(file, std::ios::binary) << content; }
        TestWorld tw(InFolder(dir));
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "Settings:"), 1);
        tw.Quit();  // nothing changed: the damaged file stays for inspection
        EXPECT_EQ(*engine::ReadFile(file), content);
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
    ASSERT_TRUE(engine::WriteFileAtomic(nested, std::string("abc\0def", 7)));
    EXPECT_EQ(engine::ReadFile(nested)->size(), 7u);
    EXPECT_FALSE(std::filesystem::exists(nested + ".tmp"));
    EXPECT_FALSE(engine::ReadFile(dir + "/none").has_value());
}

}  // namespace
