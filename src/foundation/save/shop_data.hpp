#pragma once
#include <memory>
#include <vector>

#include "foundation/save/save_monkey_item.hpp"
#include "foundation/save/save_power_up_item.hpp"

class ShopData {
public:
    std::vector<std::shared_ptr<Save::MonkeyItem>> MonkeyItems;    // one per store entry
    std::vector<std::shared_ptr<Save::PowerUpItem>> PowerUpItems;  // one per power-up
};
