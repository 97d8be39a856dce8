#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// One store entry: the monkey it sells, where the box lands and how its prices grow.
class MonkeyItemSO {
public:
    int itemID = 0;  // the id of its saved price entry
    std::string itemName;
    int monkeyOrderToCreate = 1;
    double basePrice = 0;     // coins
    double baseXPrice = 0;    // seeds the stored growth value
    double baseYPrice = 0;    // not used
    double maxPrice = 0;      // not used
    int diamondPrice = 0;     // base diamond price
    int maxDiamondPrice = 0;  // the diamond price's cap
    double modifier = 1;      // coin price factor per purchase
    int indexOfRoomToCreate = 0;
    std::string monkeySprite;

    // Throws std::runtime_error naming the file and the field.
    static MonkeyItemSO Parse(const nlohmann::json& j, const std::string& file,
                              const std::string& where);
};
