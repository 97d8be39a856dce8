// Writes a data folder, through the game's own save code, in which nothing on screen moves: a
// player past every part of the tutorial, the first room full of unopened containers (so the
// incubator shows "full" and stands still) and the second room, empty, on screen. With
// --rewards-waiting the chest and the happy-monkey bonus are left ready to claim, and their
// buttons shake to say so; otherwise both were just taken and only their countdowns tick, once a
// second. Measurements of the window start the game on it (`plumvale --data-dir DIR`).
#include <cstdio>
#include <filesystem>
#include <string>

#include "economy/bonus_coins_manager.hpp"
#include "economy/loot_box_manager.hpp"
#include "engine/sys/clock.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "scenes/game_scene.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

namespace {

// The worlds below keep the wall clock's time, so the game started later finds only the time
// since this tool ran away (and no long absence to make up for).
engine::TestWorld::Options At(const std::string& dir) {
    engine::TestWorld::Options o;
    o.dataDir = dir;
    o.frameDelta = 1.0 / 60;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const bool rewardsWaiting = argc == 3 && std::string(argv[2]) == "--rewards-waiting";
    if ((argc != 2 && !rewardsWaiting) || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: still_room_save DATA_DIR [--rewards-waiting]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    const engine::Clock wall;
    {
        engine::TestWorld tw(At(dir));
        tw.clock().SetUtcTicks(wall.UtcNowTicks());
        tw.Load([] {});
        Misc::SaveManager::Instance().SaveFinishedTutorialIndex(
            TutorialManager::GALAXY_DISCCOUNT_TUTORIAL);
    }
    engine::TestWorld tw(At(dir));
    tw.clock().SetUtcTicks(wall.UtcNowTicks());
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    RoomsManager& rooms = RoomsManager::Instance();
    Room* first = rooms.GetRoomByIndex(0);
    Room* second = rooms.GetRoomByIndex(1);
    if (!GameDataManager::Instance().LoadedPathData || !first || !second) {
        std::fprintf(stderr, "the game scene did not load its galaxy\n");
        return 1;
    }
    // The incubator places one container per interval until the room is full.
    for (int i = 0; i < 600 && !first->IsAtMaxCapacity(); ++i) tw.Advance(1);
    if (!rewardsWaiting) {
        // The chest was just opened: the next one waits its time.
        if (LootBoxManager* chests = LootBoxManager::instance.get())
            chests->UpdateLootboxChestIndex();
        // Every free use of the bonus was spent: its refill timer runs.
        if (BonusCoinsManager* bonus = BonusCoinsManager::instance.get()) {
            bonus->currentRemainingUses = 0;
            Misc::SaveManager::Instance().SaveHappyMonkeyUses(0, bonus->currentGalaxyName);
            GameDataManager::Instance().PathData()->BonusCoinsRemainingTime = bonus->timeForBonus;
        }
    }
    second->SetIsUnlocked(true);
    rooms.UpdateCurrentRoom(1);
    tw.Advance(2);
    const bool full = first->IsAtMaxCapacity();
    tw.clock().SetUtcTicks(wall.UtcNowTicks());
    tw.Quit();
    if (!full) {
        std::fprintf(stderr, "the first room did not fill up\n");
        return 1;
    }
    std::printf("%s: the first room full, the second room on screen\n", dir.c_str());
    return 0;
}
