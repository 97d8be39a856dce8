/*
 * Turns one achievement's JSON into its ladder of tiers. The kind is looked up by name, then
 * copied with the title id into each tier, so a tier can be read without its asset.
 */
#include "foundation/data_assets/achievement_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxTiers = 64;
}

AchievementSO AchievementSO::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    AchievementSO so;
    const auto type = Field<std::string>(j, "achievementType", file, "");
    bool known = false;
    for (int i = 0; i < kAchievementKeysCount; ++i) {
        // The matching index becomes the enum value, so the name table must keep the enum's order.
        if (kAchievementKeyNames[static_cast<std::size_t>(i)] == type) {
            so.achievementType = static_cast<AchievementKeys>(i);
            known = true;
        }
    }
    // Without this an unknown name would pass as the default kind, whose value is 0.
    if (!known) engine::asset::Fail(file, "bad", "achievementType");
    so.title_LocalizeID = FieldOr<std::string>(j, "title_LocalizeID", "", file, "");
    const auto& tiers = engine::asset::Array(j, "AchievementSpecifications", file, kMaxTiers);
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const std::string at = "AchievementSpecifications[" + std::to_string(i) + "].";
        ::AchievementSpecifications t;
        t.type = so.achievementType;
        t.title_LocalizeID = so.title_LocalizeID;
        t.rank_LocalizeID = FieldOr<std::string>(tiers[i], "rank_LocalizeID", "", file, at);
        // The goal is required, while absent prizes count as 0. The claimed and unlocked flags are
        // not read here and stay false.
        t.number = Field<int>(tiers[i], "number", file, at);
        t.diamondPrize = FieldOr<float>(tiers[i], "diamondPrize", 0.f, file, at);
        t.hoursOfCoins = FieldOr<float>(tiers[i], "hoursOfCoins", 0.f, file, at);
        if (t.diamondPrize < 0 || t.hoursOfCoins < 0) engine::asset::Fail(file, "bad", at);
        so.AchievementSpecifications.push_back(std::move(t));
    }
    return so;
}
