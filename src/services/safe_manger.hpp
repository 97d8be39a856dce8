#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/net_reward.hpp"

namespace Tarnwick::Promo {

// The promo-code panel. Codes of its short local list are handled on the device (each once, in
// list order); every other code is claimed at the web service, whose rewards it grants.
class SafeManger : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SafeManger, engine::Behaviour)
public:
    enum class BasementKeyStatus { GoodCall = 0, BadCall = 1, Redeemed = 2, WrongOrder = 3 };
    static constexpr std::string_view kKeyPrefix = "BASEMENTKEY_";
    static constexpr std::string_view kLastIdKey = "BASEMENTKEY_LASTID";
    static constexpr std::string_view kRedeemedText = "(=u.u=)";
    static constexpr std::string_view kEmptyReplyText = "(=n.n=)";
    static constexpr std::string_view kIdleText = "...";
    // The most a single reward of a reply may grant; a larger or negative one is refused.
    static constexpr int kMaxQuantity = 1000000;

    engine::Ref<engine::InputField> field;
    std::vector<std::string> BasementKeys{"banana", "rocket"};
    // Where the reward effects fly; the planet bar's rectangle when not set.
    engine::Ref<engine::RectTransform> planetBarRect;

    void OnEnable() override;
    void Start() override;
    void TryReward();
    BasementKeyStatus CompareWithBasementKeys(std::string_view typed);
    void AddReward(const NetReward& reward);
    void FailedReward(const std::string& response);

private:
    void SetField(std::string_view text);
    void Effect(bool diamonds);
    engine::Connection success_;
    engine::Connection failed_;
};

}  // namespace Tarnwick::Promo
