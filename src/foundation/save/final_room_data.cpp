/*
 * Keeps the final room's three collections and answers questions about them. Every method goes
 * through the accessors, which create a missing collection with its defaults, so even a plain
 * query can fill one in. Unlocking a collectible also raises an event shared by all instances.
 */
#include "foundation/save/final_room_data.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/game_data_manager.hpp"

std::vector<int>& FinalRoomData::TrophyMonkeysData() {
    // Only a collection never created or set gets defaults; one that was set to an empty list
    // stays empty.
    if (!trophyMonkeysData_) trophyMonkeysData_ = NewTrophyMonkeysData();
    return *trophyMonkeysData_;
}

OrderedDictionary<Save::CollectibleKeys, bool>& FinalRoomData::CollectiblesData() {
    if (!collectiblesData_) collectiblesData_ = NewCollectiblesData();
    return *collectiblesData_;
}

OrderedDictionary<std::string, int>& FinalRoomData::GoldenContainers() {
    if (!goldenContainers_) goldenContainers_ = NewGoldenContainers();
    return *goldenContainers_;
}

OrderedDictionary<Save::CollectibleKeys, bool> FinalRoomData::NewCollectiblesData() {
    OrderedDictionary<Save::CollectibleKeys, bool> table;
    // Locked keys are stored too, so the table's size is the total that HasAllCollectibles
    // compares with.
    for (int i = 0; i < Save::kCollectibleKeysCount; ++i)
        table.Add(static_cast<Save::CollectibleKeys>(i), false);
    return table;
}

OrderedDictionary<std::string, int> FinalRoomData::NewGoldenContainers() {
    OrderedDictionary<std::string, int> table;
    table.Add(CurrentGalaxyKey(), 0);
    return table;
}

std::string FinalRoomData::CurrentGalaxyKey() {
    // With no current world the key is empty, and a golden container table created then starts
    // with an entry under the empty key.
    if (!engine::World::HasCurrent()) return {};
    const int index = GameDataManager::Instance().CurrentPathIndex;
    const auto& galaxies = GalaxyWorld::Get().GalaxyCatalogue();
    auto it = galaxies.find(index);
    if (it == galaxies.end() || !it->second) {
        engine::Log::Error("Path id: " + std::to_string(index) + " is not in the galaxy catalogue");
        return {};
    }
    return it->second->galaxy_key;
}

void FinalRoomData::AddRemoveGoldenContainers(const std::string& galaxyKey, int amount) {
    auto& containers = GoldenContainers();
    auto it = containers.find(galaxyKey);
    if (it != containers.end()) {
        // Taking 5 from 2 leaves 0, not -3.
        it->second = std::max(0, it->second + amount);
    } else {
        containers.Add(galaxyKey, std::max(0, amount));
    }
}

void FinalRoomData::AddMonkeyTrophy(int monkeyOrder) {
    auto& trophies = TrophyMonkeysData();
    if (std::find(trophies.begin(), trophies.end(), monkeyOrder) == trophies.end())
        trophies.push_back(monkeyOrder);
}

void FinalRoomData::UnlockCollectible(Save::CollectibleKeys key) {
    auto& flags = CollectiblesData();
    auto it = flags.find(key);
    // An already unlocked key returns here, so repeated calls do not raise the event again.
    if (it != flags.end() && it->second) return;
    if (it != flags.end()) {
        it->second = true;
    } else {
        flags.Add(key, true);
    }
    // Raised after the flag is stored, so a listener that asks about the key finds it unlocked.
    CollectibleFlagSet().Raise(key);
}

int FinalRoomData::GetCurrentCollectiblesNumber() {
    int n = 0;
    for (const auto& entry : CollectiblesData())
        if (entry.second) ++n;
    return n;
}

bool FinalRoomData::IsMonkeyTrophyUnlocked(int monkeyOrder) {
    const auto& trophies = TrophyMonkeysData();
    return std::find(trophies.begin(), trophies.end(), monkeyOrder) != trophies.end();
}

bool FinalRoomData::IsCollectibleUnlocked(Save::CollectibleKeys key) {
    const auto& flags = CollectiblesData();
    auto it = flags.find(key);
    return it != flags.end() && it->second;
}

bool FinalRoomData::HasAllCollectibles() {
    // Measured against the table's own size, so a table set to empty counts as complete.
    return GetCurrentCollectiblesNumber() >= static_cast<int>(CollectiblesData().size());
}

bool FinalRoomData::HasAllTrophyMonkeysInGalaxy(const std::string& galaxyName) {
    int low = 0;
    // With high below low no order fits, so an unknown galaxy counts 0 and gives false.
    int high = -1;
    if (galaxyName == "01_GalaxyOne") {
        low = 1;
        high = 18;
    } else if (galaxyName == "02_GalaxyTwo") {
        low = 19;
        high = 36;
    }
    int count = 0;
    for (int order : TrophyMonkeysData())
        if (order >= low && order <= high) ++count;
    // Each range spans 18 orders, so more than 17 means all of them, as long as the list has no
    // duplicates. AddMonkeyTrophy keeps them out, while SetTrophyMonkeysData stores its list
    // unchecked.
    return count > 17;
}

engine::Event<Save::CollectibleKeys>& FinalRoomData::CollectibleFlagSet() {
    static engine::Event<Save::CollectibleKeys> event;
    return event;
}
