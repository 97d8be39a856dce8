/*
 * Reads the check-in table from JSON and accepts it only with exactly seven entries, none of them
 * negative.
 */
#include "foundation/data_assets/daily_check_in_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

DailyCheckInSO DailyCheckInSO::Parse(const nlohmann::json& j, const std::string& file) {
    DailyCheckInSO so;
    const auto& list = engine::asset::Array(j, "SaleProducts", file, kDays);
    // Code that indexes the table by day can rely on all seven entries, 0 to 6, being there.
    if (list.size() != kDays) engine::asset::Fail(file, "not seven days:", "SaleProducts");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "SaleProducts[" + std::to_string(i) + "].";
        DailyCost day;
        day.localizationKey =
            engine::asset::FieldOr<std::string>(list[i], "localizationKey", "", file, at);
        day.ProductValue = engine::asset::Field<int>(list[i], "ProductValue", file, at);
        // Zero is accepted: a day may pay nothing.
        if (day.ProductValue < 0) engine::asset::Fail(file, "bad", at + "ProductValue");
        so.SaleProducts.push_back(day);
    }
    return so;
}
