#pragma once
// A data folder whose player has finished the first tutorial part, as every player who has
// played once has: the game then keeps the save at start and plays without the first part.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/testing/test_world.hpp"
#include "foundation/save_manager.hpp"

namespace test {

inline void FinishFirstTutorialPart(const std::string& dataDir) {
    engine::TestWorld::Options o;
    o.dataDir = dataDir;
    engine::TestWorld tw(o);
    tw.Load([] {});
    Misc::SaveManager::Instance().SaveFinishedTutorialIndex(0);
}

// A fresh data folder of such a player, for tests that look at the game past its first part.
inline std::string ReturningPlayerFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pv_returning_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FinishFirstTutorialPart(folder.string());
    return folder.string();
}

}  // namespace test
