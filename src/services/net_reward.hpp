#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwick::Promo {

struct NetRewardBundle {
    std::string reward_type;
    int quantity = 0;
    // "GEMS" in any letter case: diamonds; anything else: coins.
    bool IsGems() const;
};

// The web service's answer to a promo-code claim.
struct NetReward {
    std::string slug;
    std::string gane;
    std::string token;
    std::string status;
    std::string created;
    std::string reply;
    std::vector<NetRewardBundle> bundles;

    // nullopt when the text is not a JSON object; missing or mistyped fields keep defaults.
    static std::optional<NetReward> Parse(std::string_view text);
};

}  // namespace Tarnwick::Promo
