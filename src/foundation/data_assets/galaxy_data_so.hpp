#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A galaxy's data asset, loaded in the background whenever the galaxy is entered. Pictures,
// sounds and animator controllers are named; the parts that show them look them up.
class GalaxyDataSO {
public:
    std::string galaxyIcon;
    int minMonkeyOrder = 1;  // the galaxy's lowest monkey order (1, 19, ...)
    std::string galaxyMusic;
    std::vector<std::string> RoomBackgrounds;  // by room
    std::string BabyContainerAnimator;
    std::string CoinPerSecondAnimator;
    std::string CoinTapAnimator;
    std::string CoinCompleteMissionAnimator;
    std::string MonkeyTapperOn;
    std::string MonkeyTapperOff;
    std::string UICoinSprite;
    std::string HappyCoinSprite;
    // The store's entries in button order, as monkey orders of the global catalogue.
    std::vector<int> MonkeyStoreItems;

    // Throws std::runtime_error naming the file and the field.
    static GalaxyDataSO Parse(const nlohmann::json& j, const std::string& file);
};
