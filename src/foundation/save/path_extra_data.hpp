#pragma once
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"

// A galaxy's statistics.
class PathExtraData {
public:
    int totalTreasuresOpened = 0;
    int totalFlyingMonkeyTapped = 0;
    engine::Decimal totalCoinsHistoric;  // never set by the game: stored as 0
    bool iGapReviewShowed = false;
    // The smallest value means never set.
    engine::DateTime LastShowNotificationResetDate = engine::DateTime::MinValue;
};
