/*
 * Checks how command-line arguments and environment variables become options. The tests go through
 * Parse, which swaps the real environment for a map, so the results do not depend on the machine.
 * They cover accepted values and defaults, the order of data folder fallbacks, and the errors for
 * bad input.
 */
#include <gtest/gtest.h>

#include <map>

#include "options.hpp"

namespace {

// A name absent from the map gives null, as getenv does. The returned pointers belong to env,
// which lives until the parsing ends.
app::ParseResult Parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    return app::ParseOptions(args, [&](const char* k) -> const char* {
        auto it = env.find(k);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(Options, GoodCommandLines) {
    auto r = Parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/pv",
                    "--screenshot", "out.png", "--assets-dir", "/opt/pv/assets", "--frame-times",
                    "--full-redraw"});
    // Stops the test on a parse error, before the optional frames and seed are dereferenced below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(Parse({}).options.screenshot, "");
    EXPECT_EQ(*r.options.frames, 120);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/pv");
    EXPECT_EQ(r.options.assetsDir, "/opt/pv/assets");
    EXPECT_EQ(Parse({}).options.assetsDir, "");  // the engine's own rule decides
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(r.options.frameTimes);
    EXPECT_FALSE(Parse({}).options.frameTimes);
    EXPECT_TRUE(r.options.fullRedraw);
    EXPECT_FALSE(Parse({}).options.fullRedraw);
}

// The dedicated variable is used as it stands, while the other two get a subfolder added. The
// first two rows also set a lower choice, to prove which one wins.
TEST(Options, DataFolderFallsBackThroughTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    } cases[] = {
        {{{"PLUMVALE_DATA_DIR", "/data/pv"}, {"XDG_DATA_HOME", "/x"}}, "/data/pv"},
        {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/u"}}, "/x/plumvale"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/plumvale"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse({}, c.env).options.dataDir, c.expected);
}

// Covers missing values, empty values, text that is not wholly a number ("1x"), a negative count
// and an unknown option.
TEST(Options, BadCommandLinesGiveOneLine) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"},
                                         {"--frames", "ten"},
                                         {"--frames", "-3"},
                                         {"--seed", "1x"},
                                         {"--data-dir", ""},
                                         {"--assets-dir"},
                                         {"--assets-dir", ""},
                                         {"--screenshot"},
                                         {"--screenshot", ""},
                                         {"--fullscreen"}}) {
        auto r = Parse(bad);
        EXPECT_FALSE(r.error.empty()) << bad[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
