/*
 * Reads a galaxy's asset into plain values. Pictures, sounds and animators stay as names, with no
 * check here that they exist. Single fields go through Field, while the two lists are walked
 * element by element so that a bad entry is reported with its index.
 */
#include "foundation/data_assets/galaxy_data_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxRooms = 8;
constexpr std::size_t kMaxStoreItems = 64;
}  // namespace

GalaxyDataSO GalaxyDataSO::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    GalaxyDataSO g;
    g.galaxyIcon = Field<std::string>(j, "galaxyIcon", file);
    g.minMonkeyOrder = Field<int>(j, "minMonkeyOrder", file);
    // Monkey orders count from 1, so zero and negative values are refused.
    if (g.minMonkeyOrder < 1) engine::asset::Fail(file, "bad", "minMonkeyOrder");
    g.galaxyMusic = Field<std::string>(j, "galaxyMusic", file);
    const auto& rooms = engine::asset::Array(j, "RoomBackgrounds", file, kMaxRooms);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!rooms[i].is_string())
            engine::asset::Fail(file, "bad", "RoomBackgrounds[" + std::to_string(i) + "]");
        // Appended in file order, because a background's position is its room.
        g.RoomBackgrounds.push_back(rooms[i].get<std::string>());
    }
    g.BabyContainerAnimator = Field<std::string>(j, "BabyContainerAnimator", file);
    g.CoinPerSecondAnimator = Field<std::string>(j, "CoinPerSecondAnimator", file);
    g.CoinTapAnimator = Field<std::string>(j, "CoinTapAnimator", file);
    g.CoinCompleteMissionAnimator = Field<std::string>(j, "CoinCompleteMissionAnimator", file);
    g.MonkeyTapperOn = Field<std::string>(j, "MonkeyTapperOn", file);
    g.MonkeyTapperOff = Field<std::string>(j, "MonkeyTapperOff", file);
    g.UICoinSprite = Field<std::string>(j, "UICoinSprite", file);
    g.HappyCoinSprite = Field<std::string>(j, "HappyCoinSprite", file);
    const auto& store = engine::asset::Array(j, "MonkeyStoreItems", file, kMaxStoreItems);
    for (std::size_t i = 0; i < store.size(); ++i) {
        // The type test must come first, since reading a number from a string would throw. The
        // value is read as long long so that one too big for int, such as 3000000000, is compared
        // with the limit before it is narrowed. A fraction such as 1.5 fails the type test.
        if (!store[i].is_number_integer() || store[i].get<long long>() < 1 ||
            store[i].get<long long>() > 1'000'000)
            engine::asset::Fail(file, "bad", "MonkeyStoreItems[" + std::to_string(i) + "]");
        // Cannot overflow after the check above. Order is kept and repeats are not filtered out.
        g.MonkeyStoreItems.push_back(store[i].get<int>());
    }
    return g;
}
