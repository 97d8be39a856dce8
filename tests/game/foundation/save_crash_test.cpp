// A save killed at any moment leaves the file as it was before that save or as after it: a
// child process saves without pause and is killed at random times, and the file must load
// every time, consistent with some whole number of completed saves.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save_manager.hpp"
#include "save_test_support.hpp"

using Misc::SaveManager;

namespace {

// Step i saves DIAMONDS = i and then the galaxies with i coins in galaxy 0 (every third step
// both in one batch), so the file always holds coins == diamonds or diamonds - 1.
void SaveSteps(SaveManager& sm, std::vector<std::shared_ptr<PathData>>& paths) {
    int i = sm.LoadDiamonds();
    paths[0]->Coins = i;
    sm.SavePathsData(paths);
    for (++i;; ++i) {
        paths[0]->Coins = i;
        if (i % 3 == 0) {
            auto batch = sm.BeginBatch();
            sm.SaveDiamonds(i);
            sm.SavePathsData(paths);
        } else {
            sm.SaveDiamonds(i);
            sm.SavePathsData(paths);
        }
    }
}

// The child never returns into the test framework, whatever happens.
[[noreturn]] void SaveForever(SaveManager& sm, std::vector<std::shared_ptr<PathData>>& paths) {
    try {
        SaveSteps(sm, paths);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "saving child: %s\n", e.what());
    }
    std::_Exit(3);
}

TEST(SaveCrashSafety, AKilledSaveLeavesTheFileAsBeforeOrAsAfter) {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    engine::TestWorld tw(o);
    SaveManager& sm = SaveManager::Instance();
    GameDataManager::Instance().LoadedFileVersion = 6;
    std::vector<std::shared_ptr<PathData>> paths{savetest::FullPathData(0),
                                                 savetest::FullPathData(1)};
    sm.SaveDiamonds(0);
    paths[0]->Coins = 0;
    sm.SavePathsData(paths);

    std::mt19937 rng(99);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    int reached = 0;
    int kills = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(sm, paths);
        if (round % 4 == 3) {
            // Now and then wait for a completed save first, so the run surely gets somewhere
            // however slow the disk is today.
            for (int waited = 0; waited < 5000 && sm.LoadDiamonds() <= reached; ++waited)
                ::usleep(1000);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
        } else {
            ADD_FAILURE() << "round " << round << ": the child ended by itself, status " << status;
        }

        const std::string bytes = engine::ReadFile(sm.GetFileName()).value_or("");
        const auto scan = SaveFormat::SaveCodec::ScanForRewrite(bytes);
        ASSERT_FALSE(scan.damaged) << "round " << round << ": " << scan.error;
        ASSERT_EQ(scan.records.size(), 2u);
        const int diamonds = sm.LoadDiamonds();
        const auto loaded = sm.LoadPathsData();
        ASSERT_EQ(loaded.size(), 2u) << "round " << round;  // not the fallback
        const int coins = loaded[0]->Coins.ToInt32();
        EXPECT_TRUE(coins == diamonds || coins == diamonds - 1)
            << "round " << round << ": " << diamonds << " diamonds, " << coins << " coins";
        EXPECT_GE(diamonds, reached);
        reached = diamonds;
    }
    EXPECT_EQ(kills, 40);
    EXPECT_GE(reached, 10);  // the children did get saves done
    EXPECT_FALSE(std::filesystem::exists(sm.GetFileName() + ".damaged"));
}

}  // namespace
