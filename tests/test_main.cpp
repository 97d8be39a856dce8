#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests read the game's assets from the source tree, whatever folder they run in.
    setenv("PLUMVALE_ASSETS_DIR", PV_TEST_ASSETS_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
