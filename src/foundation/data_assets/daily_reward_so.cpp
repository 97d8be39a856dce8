/*
 * Parses two related assets: a mission template with its requirements, and the pool that names
 * templates. The pool keeps names only and does not check that they exist, so finding the
 * templates is left to its user. Requirements are validated one by one before they are appended.
 */
#include "foundation/data_assets/daily_reward_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxRequirements = 8;  // the window's rows
// The upper bound for monkeyOrder, which counts within one galaxy: 18 passes, 19 is rejected.
constexpr int kOrdersPerGalaxy = 18;
constexpr std::size_t kMaxTemplates = 256;
}  // namespace

DailyRewardSO DailyRewardSO::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    DailyRewardSO so;
    so.id = Field<int>(j, "id", file, "");
    so.timeToComplete = Field<float>(j, "timeToComplete", file, "");
    so.diamondsReward = Field<int>(j, "diamondsReward", file, "");
    // Written as a negated comparison so that NaN fails too; `timeToComplete <= 0` would let it
    // through. A final prize of zero is allowed.
    if (!(so.timeToComplete > 0) || so.diamondsReward < 0)
        engine::asset::Fail(file, "bad", "prize");
    const auto& list = engine::asset::Array(j, "requiredMonkeys", file, kMaxRequirements);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "requiredMonkeys[" + std::to_string(i) + "].";
        Save::MonkeyForDailyMission m;
        // An entry without an id takes its position in the list, so the third one gets 2.
        m.id = FieldOr<int>(list[i], "id", static_cast<int>(i), file, at);
        m.monkeyOrder = Field<int>(list[i], "monkeyOrder", file, at);
        m.amount = Field<int>(list[i], "amount", file, at);
        m.diamondReward = Field<int>(list[i], "diamondReward", file, at);
        m.isComplete = FieldOr<bool>(list[i], "isComplete", false, file, at);
        if (m.monkeyOrder < 1 || m.monkeyOrder > kOrdersPerGalaxy)
            engine::asset::Fail(file, "bad", at + "monkeyOrder");
        if (m.amount < 0 || m.diamondReward < 0) engine::asset::Fail(file, "bad", at + "amount");
        so.requiredMonkeys.push_back(m);
    }
    return so;
}

DailyMissionPoolSO DailyMissionPoolSO::Parse(const nlohmann::json& j, const std::string& file) {
    DailyMissionPoolSO pool;
    pool.firstDailyMission = engine::asset::Field<std::string>(j, "firstDailyMission", file, "");
    const auto& list = engine::asset::Array(j, "availableRewards", file, kMaxTemplates);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Tested before the conversion so that a wrong type is reported with its index, not as the
        // JSON library's own type error.
        if (!list[i].is_string())
            engine::asset::Fail(file, "bad", "availableRewards[" + std::to_string(i) + "]");
        pool.availableRewards.push_back(list[i].get<std::string>());
    }
    return pool;
}
