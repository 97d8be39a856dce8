/*
 * Builds a MonkeySO from one JSON entry of the catalogue. Fields are checked as they are read, so
 * the first bad one ends the parse and no half-filled monkey is handed back. Pair serves both the
 * tap rewards and the trigger offset; the sign and sum rules for tap rewards stay in Parse, since
 * an offset may be negative.
 */
#include "foundation/data_assets/monkey_so.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"

namespace {
constexpr std::size_t kMaxTapRewards = 16;

// The array and size tests come before the index reads, because indexing a const JSON array past
// its end is undefined.
engine::Vector2 Pair(const nlohmann::json& j, const std::string& file, const std::string& name) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        engine::asset::Fail(file, "bad", name);
    const auto x = j[0].get<double>();
    const auto y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) engine::asset::Fail(file, "bad", name);
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

MonkeySO MonkeySO::Parse(const nlohmann::json& j, const std::string& file, std::string_view where) {
    using engine::asset::Field;
    using engine::asset::FieldOr;
    // Copied because a std::string_view cannot be joined to a literal with +, which the field
    // names below need.
    const std::string at(where);
    MonkeySO m;
    m.order = Field<int>(j, "order", file, at);
    if (m.order < 1) engine::asset::Fail(file, "bad", at + "order");
    m.coinsPerSecond = Field<double>(j, "coinsPerSecond", file, at);
    if (!std::isfinite(m.coinsPerSecond) || m.coinsPerSecond < 0)
        engine::asset::Fail(file, "bad", at + "coinsPerSecond");

    const auto& taps = engine::asset::Array(j, "coinTapProb", file, kMaxTapRewards, at);
    // The y values were already rounded to float, so 33.3 + 33.3 + 33.4 may miss 100 by a few
    // millionths and still passes; three times 33.33 gives 99.99 and is refused.
    double total = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const std::string name = at + "coinTapProb[" + std::to_string(i) + "]";
        const engine::Vector2 p = Pair(taps[i], file, name);
        if (p.x < 0 || p.y < 0) engine::asset::Fail(file, "bad", name);
        m.coinTapProb.push_back(p);
        total += p.y;
    }
    // Percentages are small whole or decimal numbers: their sum is exact well within this.
    if (taps.empty() || std::abs(total - 100.0) > 1e-4)
        engine::asset::Fail(file, "chances not adding up to 100 in", at + "coinTapProb");

    m.special = Field<bool>(j, "special", file, at);
    m.monkeyName = Field<std::string>(j, "monkeyName", file, at);
    m.monkeyDescription = FieldOr<std::string>(j, "monkeyDescription", {}, file, at);
    // Left out, the offset keeps MonkeySO's default; present, it must be a valid pair, so null is
    // refused.
    if (j.contains("triggerOffset"))
        m.triggerOffset = Pair(j["triggerOffset"], file, at + "triggerOffset");
    m.galaxyId = Field<int>(j, "galaxyId", file, at);
    m.sprite = Field<std::string>(j, "sprite", file, at);
    m.portraitImage = Field<std::string>(j, "portraitImage", file, at);
    m.coinIcon = Field<std::string>(j, "coinIcon", file, at);
    m.planetIcon = Field<std::string>(j, "planetIcon", file, at);
    m.cardImage = Field<std::string>(j, "cardImage", file, at);
    return m;
}
