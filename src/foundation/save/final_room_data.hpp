#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "foundation/save/ordered_dictionary.hpp"
#include "foundation/save/save_collectible_keys.hpp"

namespace SaveFormat {
template <class T>
struct Layout;
}  // namespace SaveFormat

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

    // Appends a trophy monkey's order unless it is owned already.
    void AddMonkeyTrophy(int monkeyOrder);
    // Sets a locked collectible's flag and raises CollectibleFlagSet; nothing when it is set.
    void UnlockCollectible(Save::CollectibleKeys key);
    // Unlocked collectibles, every galaxy together.
    int GetCurrentCollectiblesNumber();
    bool IsMonkeyTrophyUnlocked(int monkeyOrder);
    // A key missing from the table counts as locked.
    bool IsCollectibleUnlocked(Save::CollectibleKeys key);
    bool HasAllCollectibles();
    // More than 17 trophy orders inside the galaxy's range (1-18 for the first galaxy, 19-36 for
    // the second; no range for any other key).
    bool HasAllTrophyMonkeysInGalaxy(const std::string& galaxyName);

    // A collectible's flag was just set by UnlockCollectible: the final room shows its object
    // (the world listens; this record does not know it).
    static engine::Event<Save::CollectibleKeys>& CollectibleFlagSet();

    // The current galaxy's key: the catalogue entry of the game-data hub's path index.
    static std::string CurrentGalaxyKey();

private:
    template <class>
    friend struct SaveFormat::Layout;  // writes a collection not created yet as its default

    static std::vector<int> NewTrophyMonkeysData() { return {}; }
    static OrderedDictionary<Save::CollectibleKeys, bool> NewCollectiblesData();
    static OrderedDictionary<std::string, int> NewGoldenContainers();

    std::optional<std::vector<int>> trophyMonkeysData_;
    std::optional<OrderedDictionary<Save::CollectibleKeys, bool>> collectiblesData_;
    std::optional<OrderedDictionary<std::string, int>> goldenContainers_;
};
