#pragma once
#include "engine/sys/decimal.hpp"

namespace Save {

// One store entry's running prices.
class MonkeyItem {
public:
    int id = 0;                    // the store entry's id
    engine::Decimal currentPrice;  // coins
    int currentDiamondPrice = 0;
    engine::Decimal currentXGrowth;
    int maxDiamondPrice = 0;   // not saved: from the store's data
    engine::Decimal modifier;  // not saved: from the store's data
};

}  // namespace Save
