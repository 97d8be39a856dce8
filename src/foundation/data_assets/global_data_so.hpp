#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/data_assets/monkey_so.hpp"

// The global data asset ("GlobalData_hd" / "GlobalData_sd"): the final room's music and
// backgrounds and the catalogue of every monkey.
class GlobalDataSO {
public:
    std::string finalRoomMusic;
    std::vector<std::string> FinalRoomBackgrounds;
    std::vector<std::shared_ptr<const MonkeySO>> allMonkeyList;

    // Throws std::runtime_error naming the file and the field; a repeated order is an error.
    static GlobalDataSO Parse(const nlohmann::json& j, const std::string& file);
};
