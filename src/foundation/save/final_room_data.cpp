#include "foundation/save/final_room_data.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/game_data_manager.hpp"

std::vector<int>& FinalRoomData::TrophyMonkeysData() {
    if (!trophyMonkeysData_) trophyMonkeysData_.emplace();
    return *trophyMonkeysData_;
}

OrderedDictionary<Save::CollectibleKeys, bool>& FinalRoomData::CollectiblesData() {
    if (!collectiblesData_) {
        collectiblesData_.emplace();
        for (int i = 0; i < Save::kCollectibleKeysCount; ++i)
            collectiblesData_->Add(static_cast<Save::CollectibleKeys>(i), false);
    }
    return *collectiblesData_;
}

OrderedDictionary<std::string, int>& FinalRoomData::GoldenContainers() {
    if (!goldenContainers_) {
        goldenContainers_.emplace();
        goldenContainers_->Add(CurrentGalaxyKey(), 0);
    }
    return *goldenContainers_;
}

std::string FinalRoomData::CurrentGalaxyKey() {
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
        it->second = std::max(0, it->second + amount);
    } else {
        containers.Add(galaxyKey, std::max(0, amount));
    }
}
