#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/data_assets/monkey_item_so.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"

// The store entries of every galaxy and the power-ups ("ShopCatalogue"). "The Safe" comes first
// among the power-ups: the galaxy popup reads its duration from the first saved entry.
class ShopCatalogueSO {
public:
    std::vector<std::shared_ptr<const MonkeyItemSO>> availableMonkeyItems;
    std::vector<std::shared_ptr<const PowerUpItemSO>> availablePowerUps;
    float waitingTimeInHours = 24;  // the upgrade badge's cool-down

    // Throws std::runtime_error naming the file and the field; a repeated id is an error.
    static ShopCatalogueSO Parse(const nlohmann::json& j, const std::string& file);
};
