#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/ordered_dictionary.hpp"
#include "foundation/save/save_collectible_keys.hpp"

// The final room, shared by every galaxy: trophy monkeys, collectibles and golden containers.
// Each collection is created with its defaults on first access.
class FinalRoomData {
public:
    // The orders of the trophy monkeys owned, in the order won.
    std::vector<int>& TrophyMonkeysData();
    // Unlocked flags; created holding every collectible, in value order, each false.
    OrderedDictionary<Save::CollectibleKeys, bool>& CollectiblesData();
    // Golden containers waiting, by galaxy key; created holding the current galaxy with 0.
    OrderedDictionary<std::string, int>& GoldenContainers();

    void SetTrophyMonkeysData(std::vector<int> v) { trophyMonkeysData_ = std::move(v); }
    void SetCollectiblesData(OrderedDictionary<Save::CollectibleKeys, bool> v) {
        collectiblesData_ = std::move(v);
    }
    void SetGoldenContainers(OrderedDictionary<std::string, int> v) {
        goldenContainers_ = std::move(v);
    }

    // Adds `amount` (negative to take away) to the galaxy's golden containers, never below 0.
    void AddRemoveGoldenContainers(const std::string& galaxyKey, int amount);

    // The current galaxy's key: the catalogue entry of the game-data hub's path index.
    static std::string CurrentGalaxyKey();

private:
    std::optional<std::vector<int>> trophyMonkeysData_;
    std::optional<OrderedDictionary<Save::CollectibleKeys, bool>> collectiblesData_;
    std::optional<OrderedDictionary<std::string, int>> goldenContainers_;
};
