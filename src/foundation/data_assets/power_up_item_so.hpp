#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One power-up: its levels' durations (for "Miracle Of Life" the spawn intervals) and price.
class PowerUpItemSO {
public:
    int powerUpId = 0;
    std::string itemName;            // "Happy Monkey", "Miracle Of Life", "The Safe" or "Speedster"
    int diamondsPrice = 0;           // every level after level 0
    std::vector<int> itemDurations;  // one per level, index 0 for level 0
    bool isActiveByDefault = false;
    bool canIncreaseTime = false;

    // Index of the last level; -1 without durations.
    int LastLevel() const { return static_cast<int>(itemDurations.size()) - 1; }
    // The duration of a level, clamped to the levels there are; 0 without durations.
    int DurationAt(int level) const;

    // Throws std::runtime_error naming the file and the field.
    static PowerUpItemSO Parse(const nlohmann::json& j, const std::string& file,
                               const std::string& where);
};
