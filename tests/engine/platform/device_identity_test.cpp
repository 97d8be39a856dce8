/*
 * Checks that the identifier is the same throughout a run, is kept in the data folder and differs
 * between folders. Each IdIn call builds a world and ends it on return, so two calls on one folder
 * act as two starts.
 */
#include "engine/platform/device_identity.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/test_world.hpp"
#include "support/data_folder.hpp"

namespace {

std::string IdIn(const std::string& dataDir) {
    engine::TestWorld::Options o;
    o.dataDir = dataDir;
    engine::TestWorld w(o);
    const std::string id = engine::DeviceIdentity::UniqueIdentifier();
    EXPECT_EQ(id, engine::DeviceIdentity::UniqueIdentifier());
    return id;
}

TEST(DeviceIdentity, MadeOncePerInstallAndKept) {
    test::DataFolder a("id-a"), b("id-b");
    const std::string first = IdIn(a.str());
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(IdIn(a.str()), first);  // a second start reads it back
    EXPECT_NE(IdIn(b.str()), first);  // another install has its own

    // Content that is no identifier is replaced, and the last check shows the replacement was
    // stored.
    std::ofstream(a.str() + "/" + engine::DeviceIdentity::kFileName) << "not an id; rm -rf /";
    const std::string remade = IdIn(a.str());
    EXPECT_EQ(remade.size(), 36u);
    EXPECT_NE(remade, first);
    EXPECT_EQ(IdIn(a.str()), remade);
}

}  // namespace
