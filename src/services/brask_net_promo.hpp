#pragma once
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "services/net_reward.hpp"

namespace Tarnwick::Promo {

using RewardSuccessEvent = engine::Event<const NetReward&>;
using RewardFailedEvent = engine::Event<const std::string&>;

// Claims promo codes at the maker's web service: a form POST of the device's identifier and the
// normalised code; the answer lists the rewards to grant and a message.
class BraskNetPromo : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BraskNetPromo, engine::Behaviour)
public:
    static constexpr std::string_view kPath = "/api/claimV2/";
    static constexpr std::string_view kFailedText = "(=u.u=)";
    static inline engine::Ref<BraskNetPromo> instance;

    static std::string URL();
    static RewardSuccessEvent& SuccesfullPromoEvent();
    static RewardFailedEvent& FailedPromoEvent();
    // The last parsed reply and its text; initialized once a reply arrived.
    static const NetReward& root();
    static const std::string& rawJson();
    static bool initialized();

    // Starts a claim of a non-empty code (on the first enabled instance).
    static void CallPromoCode(const std::string& promoCode);
    // Lower case (culture-independent, so that a code reads the same on every device) without
    // any space character.
    static std::string SlugKey(std::string_view s);

    void OnEnable() override;

private:
    engine::Task Claim(std::string code, std::string uuid);
};

}  // namespace Tarnwick::Promo
