/*
 * Loads assets by name from a folder on disk and checks what comes back: parsed JSON data, assets
 * that read their own file, and the choice of the root folder. The fixture points the static root
 * of Resources at a temporary folder named after the process, the tests write files below it, and
 * the outcome is read from the returned pointer and from the error lines in the world's log. An
 * asynchronous request needs a world step before its result can be checked.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"
#include "support/scoped_env.hpp"

namespace {

namespace fs = std::filesystem;

// The level must be present while the name falls back to "none", so {"level": 7} parses to 7 and
// "none". The file is passed along so that an error can tell which asset was bad.
struct Sample {
    int level = 0;
    std::string name;
    static Sample Parse(const nlohmann::json& j, const std::string& file) {
        Sample s;
        s.level = engine::asset::Field<int>(j, "level", file);
        s.name = engine::asset::FieldOr<std::string>(j, "name", "none", file);
        return s;
    }
};

// An asset that keeps its own folder and reads its own file, counting the reads.
struct Shape {
    static constexpr const char* kAssetFolder = "shapes";
    // Shared by all tests in the process, so a test that counts reads sets it to 0 first.
    static inline int reads = 0;
    std::string text;
    static std::shared_ptr<const Shape> Load(const std::string& path) {
        // Counted before the file is opened, so a failed try counts as a read too.
        ++reads;
        std::ifstream in(path);
        std::string line;
        // False for an empty file as well as for a missing one; both end in one error line and
        // null. From a longer file only the first line is kept.
        if (!std::getline(in, line)) {
            engine::Log::Error("Shape '" + path + "': the file can't be read");
            return nullptr;
        }
        return std::make_shared<const Shape>(Shape{line});
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    // The world is declared before the root path, so it already exists when this body runs.
    ResourcesTest() {
        const char* base = std::getenv("PV_TEST_TMP");
        // The process id keeps test programs running at the same time out of each other's files:
        // process 4242 works in "resources-4242".
        root_ = fs::path(base ? base : fs::temp_directory_path().string()) /
                ("resources-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "data");
        engine::Resources::SetAssetsRoot(root_.string());
    }
    // The root is static and would outlive the fixture, so it is cleared for the tests that
    // follow. The removal takes an error code because an exception leaving a destructor would end
    // the program.
    ~ResourcesTest() override {
        engine::Resources::ClearAssetsRoot();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before anything loads it.
        std::ofstream(root_ / "data" / (name + ".json")) << text;
    }
    engine::TestWorld tw;
    fs::path root_;
};

TEST_F(ResourcesTest, AnAsyncLoadFinishesInTheNextFrameWithTheParsedAsset) {
    Write("Good", R"({"level": 7})");
    auto request = engine::Resources::LoadAsync<Sample>("Good");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    tw.Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->asset(), nullptr);
    EXPECT_EQ(request->asset()->level, 7);
    EXPECT_EQ(request->asset()->name, "none");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesTest, ABadAssetIsOneErrorNamingTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* expected;
    };
    const Case cases[] = {
        {"Missing", nullptr, "Missing.json': missing"},
        {"Broken", "{\"level\": ", "Broken.json': [json.exception.parse_error"},
        {"NoLevel", "{\"name\": \"x\"}", "NoLevel.json': missing level"},
        {"BadLevel", "{\"level\": \"high\"}", "BadLevel.json': bad level"},
        {"BadName", "{\"level\": 1, \"name\": 3}", "BadName.json': bad name"},
        {"NotObject", "[1, 2]", "NotObject.json': not an object"},
        {"../Escape", nullptr, "not a valid asset name"},
        {"", nullptr, "not a valid asset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) Write(c.name, c.text);
        // Each case starts with an empty log; otherwise the counts below would include the errors
        // of earlier cases.
        tw.log().Clear();
        auto request = engine::Resources::LoadAsync<Sample>(c.name);
        tw.Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
        // Together with the total of 1 above, this proves that the only error is the expected one.
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, c.expected), 1);
    }
}

TEST_F(ResourcesTest, AnOversizedFileIsRefusedUnread) {
    // One byte past the limit. Spaces alone are no valid JSON either, so the "too large" message
    // shows that the size was judged before any parsing.
    Write("Huge", std::string(engine::Resources::kMaxAssetBytes + 1, ' '));
    EXPECT_EQ(engine::Resources::Load<Sample>("Huge"), nullptr);
    EXPECT_TRUE(tw.log().Contains("Huge.json': too large"));
}

// One rule for the assets folder: the one the program set, else the environment's, else the
// folder built in.
TEST(AssetsRoot, TheProgramsFolderThenTheEnvironmentsThenTheBuiltInOne) {
    const std::string builtIn = [] {
        test::ScopedEnv none("PLUMVALE_ASSETS_DIR", nullptr);
        // The result is built before `none` is destroyed, so the root is read with the override
        // still in place.
        return engine::Resources::AssetsRoot();
    }();
    EXPECT_TRUE(fs::exists(fs::path(builtIn) / "data")) << builtIn;
    {
        test::ScopedEnv env("PLUMVALE_ASSETS_DIR", "/from/env");
        // These folders need not exist: the paths are only put together and compared, nothing is
        // opened.
        EXPECT_EQ(engine::Resources::AssetsRoot(), "/from/env");
        engine::Resources::SetAssetsRoot("/from/option");
        EXPECT_EQ(engine::Resources::AssetsRoot(), "/from/option");
        EXPECT_EQ(engine::Resources::DataAssetPath("X"), "/from/option/data/X.json");
        EXPECT_EQ(engine::Resources::AssetPath<Shape>("ring"), "/from/option/shapes/ring.json");
        engine::Resources::ClearAssetsRoot();
        EXPECT_EQ(engine::Resources::AssetsRoot(), "/from/env");
        // Overrides the variable a second time, inside the first override; an empty value counts
        // as no value.
        test::ScopedEnv empty("PLUMVALE_ASSETS_DIR", "");
        EXPECT_EQ(engine::Resources::AssetsRoot(), builtIn);
    }
}

// A type with its own folder loads by name; users of one name share one copy while any holds it.
TEST_F(ResourcesTest, FolderAssetsLoadByNameAndAreSharedWhileHeld) {
    fs::create_directories(root_ / "shapes");
    std::ofstream(root_ / "shapes" / "ring.json") << "round";
    Shape::reads = 0;
    auto first = engine::Resources::Load<Shape>("ring");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "round");
    // Compares pointers, not contents: the second load must hand back the very same object.
    EXPECT_EQ(engine::Resources::Load<Shape>("ring"), first);
    EXPECT_EQ(Shape::reads, 1);
    // This was the last holder, so the next load must go to the disk and find the new text.
    first.reset();
    std::ofstream(root_ / "shapes" / "ring.json") << "changed";
    EXPECT_EQ(engine::Resources::Load<Shape>("ring")->text, "changed");  // none held: read again
    EXPECT_EQ(Shape::reads, 2);

    // A missing file is one line per try and nothing kept; a name that is a path is refused.
    EXPECT_EQ(engine::Resources::Load<Shape>("none"), nullptr);
    EXPECT_EQ(engine::Resources::Load<Shape>("none"), nullptr);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "none.json"), 2);
    EXPECT_EQ(engine::Resources::Load<Shape>("../data/x"), nullptr);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "not a valid asset name"), 1);
    // The two tries for "none" took the count from 2 to 4; the refused path added nothing, as it
    // was turned away before Shape::Load.
    EXPECT_EQ(Shape::reads, 4);
}

}  // namespace
