/*
 * Reads a reward list from JSON into RewardStructs, keeping the document's order. Identifiers and
 * types are stored as text and turned into enumerators by ByName, which takes a name's position in
 * its table as the enumerator's value. Amounts go from text straight to Decimal, without passing
 * through a double.
 */
#include "foundation/data_assets/rewards_data.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/data/resources.hpp"
#include "engine/sys/culture.hpp"

namespace {
constexpr std::size_t kMaxRewards = 256;
// The order must follow RewardsEnum: "Coins_10K" sits at index 3 and so becomes the enumerator
// with value 3. A name inserted in the middle would shift those after it.
constexpr std::array<std::string_view, kRewardsEnumCount> kRewardNames = {
    "Diamond_1", "Diamonds_5", "Coins_1K",   "Coins_10K",  "Coins_20K", "Coins_50K",
    "Coins_75K", "Coins_100K", "Coins_250K", "Coins_500K", "Coins_1Mi", "Coins_5Mi"};
constexpr std::array<std::string_view, kRewardTypeCount> kTypeNames = {"Diamond", "Coins",
                                                                       "Monkey"};

// Exact, case-sensitive match. Nothing is returned after the loop, so this relies on Fail not
// coming back.
template <class E, std::size_t N>
E ByName(const std::array<std::string_view, N>& names, const std::string& text,
         const std::string& file, const std::string& field) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<E>(i);
    engine::asset::Fail(file, "bad", field);
}
}  // namespace

RewardsData RewardsData::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    RewardsData data;
    const auto& list = engine::asset::Array(j, "possibleRewards", file, kMaxRewards);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "possibleRewards[" + std::to_string(i) + "].";
        RewardStruct r;
        r.rewardId = ByName<RewardsEnum>(
            kRewardNames, Field<std::string>(list[i], "rewardId", file, at), file, at + "rewardId");
        r.type = ByName<RewardType>(kTypeNames, Field<std::string>(list[i], "type", file, at), file,
                                    at + "type");
        // The invariant culture keeps the decimal separator the same on machines with different
        // regional settings.
        auto value = engine::Decimal::Parse(Field<std::string>(list[i], "value", file, at),
                                            engine::Culture::Invariant());
        if (!value) engine::asset::Fail(file, "bad", at + "value");
        r.value = *value;
        r.OnlyAfterSixFlyingMonkeys =
            engine::asset::FieldOr<bool>(list[i], "OnlyAfterSixFlyingMonkeys", false, file, at);
        data.possibleRewards.push_back(r);
    }
    return data;
}
