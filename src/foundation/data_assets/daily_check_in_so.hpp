#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One day of the check-in table.
struct DailyCost {
    std::string localizationKey;  // not read
    int ProductValue = 0;         // diamonds for that day
};

// A data asset: the check-in's table of seven days.
class DailyCheckInSO {
public:
    static constexpr std::size_t kDays = 7;
    std::vector<DailyCost> SaleProducts;

    // Throws std::runtime_error naming the file and the field.
    static DailyCheckInSO Parse(const nlohmann::json& j, const std::string& file);
};
