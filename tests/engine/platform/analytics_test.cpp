/*
 * Checks that custom events are held in memory for the current world and, when it has a data
 * folder, also appended to a file as one JSON object a line. Two worlds run in turn over one
 * folder show that the list starts afresh while the file grows. Events sent without a world or
 * without a folder are covered too.
 */
#include "engine/platform/analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/testing/test_world.hpp"
#include "support/data_folder.hpp"

namespace {

// A file that cannot be opened reads as an empty string, so the caller's comparison fails with a
// plain difference.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Analytics, EventsAreKeptInOrderAndAppendedAsJsonLinesAcrossStarts) {
    test::DataFolder folder("analytics");
    const std::string file = folder.str() + "/" + engine::Analytics::kFileName;
    for (int start = 0; start < 2; ++start) {
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        engine::TestWorld w(o);
        engine::Analytics::CustomEvent("Banners Promo Show");
        engine::Analytics::CustomEvent(
            "Mixed \"quoted\"\n", {{"i", 7}, {"d", 2.5}, {"b", true}, {"s", std::string("a\"b")}});
        ASSERT_EQ(engine::Analytics::Sent().size(), 2u) << "each start keeps its own events";
        EXPECT_EQ(engine::Analytics::Sent()[0].name, "Banners Promo Show");
        EXPECT_EQ(engine::AnalyticsValueText(engine::Analytics::Sent()[1].parameters.at("b")),
                  "true");
    }
    // Parameters come out in key order, b d i s, not in the order given. The newline in the name
    // is escaped, which keeps each event on one line.
    const std::string once =
        "{\"event\":\"Banners Promo Show\",\"parameters\":{}}\n"
        "{\"event\":\"Mixed \\\"quoted\\\"\\n\",\"parameters\":"
        "{\"b\":true,\"d\":2.5,\"i\":7,\"s\":\"a\\\"b\"}}\n";
    EXPECT_EQ(FileText(file), once + once);
}

TEST(Analytics, ValuesAsTextAndNoWorldNoFolder) {
    const std::pair<engine::AnalyticsValue, std::string> cases[] = {
        {5, "5"}, {-12, "-12"}, {2.5, "2.5"}, {false, "false"}, {std::string("x y"), "x y"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::AnalyticsValueText(value), text);

    engine::Analytics::CustomEvent("nowhere");  // no world: dropped quietly
    EXPECT_TRUE(engine::Analytics::Sent().empty());
    engine::TestWorld w;  // no data folder: kept in memory only
    engine::Analytics::CustomEvent("kept", {{"n", 1}});
    ASSERT_EQ(engine::Analytics::Sent().size(), 1u);
    engine::Analytics::ClearSent();
    EXPECT_TRUE(engine::Analytics::Sent().empty());
}

}  // namespace
