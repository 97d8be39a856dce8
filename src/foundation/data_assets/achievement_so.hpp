#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The twelve achievement kinds, saved and compared by value. A member whose name holds an
// upper-case "L" counts per galaxy; the others count for the whole game.
enum class AchievementKeys : int {
    L_MonkeyEvolutions = 0,
    L_IncubatorMonkeys = 1,
    L_MonkeyMerges = 2,
    L_StoreMonkeys = 3,
    L_TapsToMonkeys = 4,
    W_DiscoveredGalaxies = 5,
    L_TapsToIncubator = 6,
    L_SpaceshipsSent = 7,
    W_DaysPlayed = 8,
    W_DaysPlayedInRow = 9,
    L_TreasuresOpended = 10,
    L_FlyingMonkeysTapped = 11,
};
inline constexpr int kAchievementKeysCount = 12;

inline constexpr std::array<std::string_view, kAchievementKeysCount> kAchievementKeyNames = {
    "L_MonkeyEvolutions", "L_IncubatorMonkeys",   "L_MonkeyMerges",     "L_StoreMonkeys",
    "L_TapsToMonkeys",    "W_DiscoveredGalaxies", "L_TapsToIncubator",  "L_SpaceshipsSent",
    "W_DaysPlayed",       "W_DaysPlayedInRow",    "L_TreasuresOpended", "L_FlyingMonkeysTapped"};

// The member's name; empty for a value out of range.
constexpr std::string_view AchievementKeyName(AchievementKeys key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kAchievementKeysCount ? kAchievementKeyNames[static_cast<std::size_t>(i)]
                                               : std::string_view{};
}
constexpr bool IsPerGalaxy(AchievementKeys key) {
    return AchievementKeyName(key).find('L') != std::string_view::npos;
}

// One tier of an achievement's ladder.
struct AchievementSpecifications {
    AchievementKeys type = AchievementKeys::L_MonkeyEvolutions;
    std::string title_LocalizeID;
    bool claimed = false;
    bool unlocked = false;
    std::string rank_LocalizeID;  // not read
    int number = 0;               // the goal
    float diamondPrize = 0;       // diamonds paid: the whole part
    float hoursOfCoins = 0;       // hours of the galaxy's income paid in coins
};

// A data asset: one achievement's ladder, tiers in ascending order.
class AchievementSO {
public:
    AchievementKeys achievementType = AchievementKeys::L_MonkeyEvolutions;
    std::string title_LocalizeID;
    std::vector<::AchievementSpecifications> AchievementSpecifications;

    // Throws std::runtime_error naming the file and the field.
    static AchievementSO Parse(const nlohmann::json& j, const std::string& file);
};
