#pragma once
// A data folder whose player has finished the first tutorial part, as every player who has
// played once has: the game then keeps the save at start and plays without the first part.
#include <string>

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

}  // namespace test
