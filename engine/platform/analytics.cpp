/*
 * Records custom events in two places: a list held in the current world's state, and a file that
 * gains one JSON line for each. CustomEvent adds to the list first and then hands that same entry
 * to Append, so a failed write still leaves the event in Sent(). The world supplies both the list
 * and the data folder.
 */
#include "engine/platform/analytics.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {

struct AnalyticsState final : WorldState {
    std::vector<AnalyticsEvent> sent;
    bool warned = false;
};

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

void Append(AnalyticsState& state, const std::string& folder, const AnalyticsEvent& event) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder + "/" + Analytics::kFileName, std::ios::app | std::ios::binary);
    out << AnalyticsJsonLine(event) << '\n';
    out.flush();
    // Checked after the flush, so a failed open, write or flush all end here; the warning is given
    // once per world, not for each event.
    if (out || state.warned) return;
    state.warned = true;
    Log::Warning("Analytics: could not append to " + folder + "/" + Analytics::kFileName);
}

}  // namespace

std::string AnalyticsJsonLine(const AnalyticsEvent& event) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : event.parameters) parameters[key] = ToJson(value);
    const nlohmann::json line = {{"event", event.name}, {"parameters", parameters}};
    // An indent of -1 keeps the output on one line, and line breaks inside strings are escaped;
    // invalid UTF-8 is replaced instead of making dump throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    std::ostringstream out;
    // Default stream precision is six significant digits: 2.5 gives 2.5, but 1234567.0 gives
    // 1.23457e+06.
    out << std::get<double>(value);
    return out.str();
}

void Analytics::CustomEvent(const std::string& name) {
    CustomEvent(name, {});
}

void Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    AnalyticsState& state = world.GetOrAddState<AnalyticsState>();
    state.sent.push_back({name, parameters});
    Append(state, world.dataDir(), state.sent.back());
}

const std::vector<AnalyticsEvent>& Analytics::Sent() {
    static const std::vector<AnalyticsEvent> none;
    if (!World::HasCurrent()) return none;
    return World::Current().GetOrAddState<AnalyticsState>().sent;
}

void Analytics::ClearSent() {
    // Empties the list in memory; lines already in the file stay.
    if (World::HasCurrent()) World::Current().GetOrAddState<AnalyticsState>().sent.clear();
}

}  // namespace engine
