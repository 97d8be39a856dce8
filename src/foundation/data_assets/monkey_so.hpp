#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

// One monkey of the catalogue (an entry of the global data asset's allMonkeyList).
class MonkeySO {
public:
    int order = 0;  // the monkey's level, from 1; unique in the catalogue
    double coinsPerSecond = 0;
    // Tap reward: x coins with a y percent chance; the y values add up to exactly 100.
    std::vector<engine::Vector2> coinTapProb;
    bool special = false;  // two special monkeys of one order fuse into a rocket
    std::string monkeyName;
    std::string monkeyDescription;
    engine::Vector2 triggerOffset{0, 0.2f};
    int galaxyId = 0;
    // Picture names.
    std::string sprite;
    std::string portraitImage;
    std::string coinIcon;
    std::string planetIcon;
    std::string cardImage;

    // `where` prefixes field names in errors ("allMonkeyList[3]."). Throws std::runtime_error
    // naming the file and the field.
    static MonkeySO Parse(const nlohmann::json& j, const std::string& file,
                          std::string_view where = {});
};
