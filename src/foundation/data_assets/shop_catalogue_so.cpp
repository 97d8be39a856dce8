/*
 * Reads the store's monkey items and power-ups from one JSON document. ShopCatalogueSO::Parse
 * walks the two lists in document order, hands each entry to its own Parse together with a prefix
 * such as "availableMonkeyItems[2].", and refuses an id already seen in the same list. The helpers
 * at the top share the sign checks, so an error names the full path of the field. DurationAt is
 * the one piece used after loading.
 */
#include "foundation/data_assets/shop_catalogue_so.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxItems = 256;
constexpr std::size_t kMaxLevels = 64;

// The prefix already ends in a dot, so adding the field gives a path such as
// "availableMonkeyItems[2].basePrice". Zero is accepted.
double FiniteNonNegative(const nlohmann::json& j, const char* field, const std::string& file,
                         const std::string& where) {
    const double v = engine::asset::Field<double>(j, field, file, where);
    if (!std::isfinite(v) || v < 0) engine::asset::Fail(file, "bad", where + field);
    return v;
}
int NonNegative(const nlohmann::json& j, const char* field, const std::string& file,
                const std::string& where) {
    const int v = engine::asset::Field<int>(j, field, file, where);
    if (v < 0) engine::asset::Fail(file, "bad", where + field);
    return v;
}
}  // namespace

MonkeyItemSO MonkeyItemSO::Parse(const nlohmann::json& j, const std::string& file,
                                 const std::string& where) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    MonkeyItemSO m;
    m.itemID = Field<int>(j, "itemID", file, where);
    m.itemName = FieldOr<std::string>(j, "itemName", "", file, where);
    m.monkeyOrderToCreate = Field<int>(j, "monkeyOrderToCreate", file, where);
    if (m.monkeyOrderToCreate < 1) engine::asset::Fail(file, "bad", where + "monkeyOrderToCreate");
    m.basePrice = FiniteNonNegative(j, "basePrice", file, where);
    m.baseXPrice = FiniteNonNegative(j, "baseXPrice", file, where);
    // These two are optional and taken as they stand, without the sign and finiteness checks the
    // other prices get.
    m.baseYPrice = FieldOr<double>(j, "baseYPrice", 0, file, where);
    m.maxPrice = FieldOr<double>(j, "maxPrice", 0, file, where);
    m.diamondPrice = NonNegative(j, "diamondPrice", file, where);
    m.maxDiamondPrice = NonNegative(j, "maxDiamondPrice", file, where);
    m.modifier = FiniteNonNegative(j, "modifier", file, where);
    m.indexOfRoomToCreate = NonNegative(j, "indexOfRoomToCreate", file, where);
    m.monkeySprite = FieldOr<std::string>(j, "monkeySprite", "", file, where);
    return m;
}

// With three durations, level 5 gives the entry at index 2 and level -1 the one at index 0. The
// empty case has to leave first: LastLevel() would be -1, and std::clamp is undefined when its
// upper bound lies below its lower one.
int PowerUpItemSO::DurationAt(int level) const {
    if (itemDurations.empty()) return 0;
    return itemDurations[static_cast<std::size_t>(std::clamp(level, 0, LastLevel()))];
}

PowerUpItemSO PowerUpItemSO::Parse(const nlohmann::json& j, const std::string& file,
                                   const std::string& where) {
    using engine::asset::Field;
    PowerUpItemSO p;
    p.powerUpId = Field<int>(j, "powerUpId", file, where);
    p.itemName = Field<std::string>(j, "itemName", file, where);
    p.diamondsPrice = NonNegative(j, "diamondsPrice", file, where);
    const auto& durations = engine::asset::Array(j, "itemDurations", file, kMaxLevels, where);
    for (std::size_t i = 0; i < durations.size(); ++i) {
        // The type test comes first, so 30.5 and even 30.0 are refused before any conversion. The
        // range is compared as long long because 5000000000 would not fit an int; once it is known
        // to be at most 1000000, the get<int> below loses nothing.
        if (!durations[i].is_number_integer() || durations[i].get<long long>() < 0 ||
            durations[i].get<long long>() > 1'000'000)
            engine::asset::Fail(file, "bad", where + "itemDurations[" + std::to_string(i) + "]");
        p.itemDurations.push_back(durations[i].get<int>());
    }
    p.isActiveByDefault = Field<bool>(j, "isActiveByDefault", file, where);
    p.canIncreaseTime = Field<bool>(j, "canIncreaseTime", file, where);
    return p;
}

ShopCatalogueSO ShopCatalogueSO::Parse(const nlohmann::json& j, const std::string& file) {
    ShopCatalogueSO c;
    // Holds the ids met so far in the list being read; insert reports false in .second when the id
    // was already there.
    std::set<int> ids;
    const auto& items = engine::asset::Array(j, "availableMonkeyItems", file, kMaxItems);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = "availableMonkeyItems[" + std::to_string(i) + "].";
        // Built as mutable, then stored as a pointer to const: copies of the catalogue share the
        // same entries, and nobody can change them through it.
        auto item = std::make_shared<MonkeyItemSO>(MonkeyItemSO::Parse(items[i], file, where));
        if (!ids.insert(item->itemID).second)
            engine::asset::Fail(file, "repeated", where + "itemID");
        c.availableMonkeyItems.push_back(std::move(item));
    }
    // Monkey items and power-ups are numbered separately, so item 3 and power-up 3 may both exist.
    // Without the clear, the second would count as repeated.
    ids.clear();
    const auto& powerUps = engine::asset::Array(j, "availablePowerUps", file, kMaxItems);
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        const std::string where = "availablePowerUps[" + std::to_string(i) + "].";
        auto p = std::make_shared<PowerUpItemSO>(PowerUpItemSO::Parse(powerUps[i], file, where));
        if (!ids.insert(p->powerUpId).second)
            engine::asset::Fail(file, "repeated", where + "powerUpId");
        // Appended in document order, which matters because the first power-up has a fixed role.
        c.availablePowerUps.push_back(std::move(p));
    }
    // Falls back to a day when left out; 0 is valid and means no wait.
    c.waitingTimeInHours = engine::asset::FieldOr<float>(j, "waitingTimeInHours", 24, file);
    if (!std::isfinite(c.waitingTimeInHours) || c.waitingTimeInHours < 0)
        engine::asset::Fail(file, "bad", "waitingTimeInHours");
    return c;
}
