/*
 * Reads one planet's definition from JSON, checking fields as it goes; a failed check ends the
 * parse, so a returned planet has a name, at least one lock entry and no negative count.
 */
#include "foundation/data_assets/planet_so.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxLockMonkeys = 16;
}  // namespace

PlanetSO PlanetSO::Parse(const nlohmann::json& j, const std::string& file) {
    using engine::asset::Field;
    PlanetSO p;
    p.name = Field<std::string>(j, "name", file);
    if (p.name.empty()) engine::asset::Fail(file, "bad", "name");
    // A planet is parsed on its own, so only the sign can be tested here; whether the index fits
    // the galaxy depends on the other planets.
    p.nextPlanetIndex = Field<int>(j, "nextPlanetIndex", file);
    if (p.nextPlanetIndex < 0) engine::asset::Fail(file, "bad", "nextPlanetIndex");
    const auto& lock = engine::asset::Array(j, "lockMonkeys", file, kMaxLockMonkeys);
    // Entry 0 is what the locked-planet popup asks for; a planet without it cannot be opened.
    if (lock.empty()) engine::asset::Fail(file, "missing", "lockMonkeys[0]");
    for (std::size_t i = 0; i < lock.size(); ++i) {
        const std::string where = "lockMonkeys[" + std::to_string(i) + "].";
        Save::Monkey m;
        m.monkeyOrder = Field<int>(lock[i], "monkeyOrder", file, where);
        m.amount = Field<int>(lock[i], "amount", file, where);
        // Optional, with 0 when left out; the order and amount have no such default.
        m.coinsPerSecond =
            engine::asset::FieldOr<double>(lock[i], "coinsPerSecond", 0, file, where);
        if (m.monkeyOrder < 1) engine::asset::Fail(file, "bad", where + "monkeyOrder");
        if (m.amount < 0) engine::asset::Fail(file, "bad", where + "amount");
        p.lockMonkeys.push_back(m);
    }
    p.maxRequiredMonkeys = Field<int>(j, "maxRequiredMonkeys", file);
    if (p.maxRequiredMonkeys < 0) engine::asset::Fail(file, "bad", "maxRequiredMonkeys");
    return p;
}
