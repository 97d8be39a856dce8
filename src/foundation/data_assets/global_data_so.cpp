/*
 * Builds the global catalogue from JSON: the final room's music and backgrounds, then the monkeys,
 * each parsed by MonkeySO::Parse. Monkey orders must be unique over the whole list.
 */
#include "foundation/data_assets/global_data_so.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxMonkeys = 1024;
constexpr std::size_t kMaxBackgrounds = 64;
}  // namespace

GlobalDataSO GlobalDataSO::Parse(const nlohmann::json& j, const std::string& file) {
    GlobalDataSO g;
    g.finalRoomMusic = engine::asset::Field<std::string>(j, "finalRoomMusic", file);
    const auto& backgrounds =
        engine::asset::Array(j, "FinalRoomBackgrounds", file, kMaxBackgrounds);
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        if (!backgrounds[i].is_string())
            engine::asset::Fail(file, "bad", "FinalRoomBackgrounds[" + std::to_string(i) + "]");
        g.FinalRoomBackgrounds.push_back(backgrounds[i].get<std::string>());
    }
    const auto& monkeys = engine::asset::Array(j, "allMonkeyList", file, kMaxMonkeys);
    std::set<int> orders;
    for (std::size_t i = 0; i < monkeys.size(); ++i) {
        const std::string where = "allMonkeyList[" + std::to_string(i) + "].";
        // Shared and const: a holder may keep a monkey longer than this asset lives, but cannot
        // change it through the pointer.
        auto m = std::make_shared<const MonkeySO>(MonkeySO::Parse(monkeys[i], file, where));
        // Insertion fails for an order already seen. If entries 0 and 5 share one, the error names
        // entry 5.
        if (!orders.insert(m->order).second) engine::asset::Fail(file, "repeated", where + "order");
        g.allMonkeyList.push_back(std::move(m));
    }
    return g;
}
