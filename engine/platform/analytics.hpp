#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A value of an analytics event's parameter.
using AnalyticsValue = std::variant<int, double, bool, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
};

// The analytics service: named custom events, each with an optional table of parameters, fire
// and forget. This machine has no service behind it, so every event is appended as one JSON
// line to the file "analytics.jsonl" of the data folder and kept, in order, for the current
// world. Without a data folder the events are only kept; without a world they go nowhere.
struct Analytics {
    static constexpr const char* kFileName = "analytics.jsonl";

    static void CustomEvent(const std::string& name);
    static void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);

    // The events sent in the current world, oldest first.
    static const std::vector<AnalyticsEvent>& Sent();
    static void ClearSent();
};

// One event as the JSON line written to the file (no line end).
std::string AnalyticsJsonLine(const AnalyticsEvent& event);
// A value as plain text: 5, 2.5, true, or the string itself.
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace engine
