/*
 * Finds row positions by name and words the log lines of failed lookups. RowNameIndex sorts its
 * name and position pairs once, so that Find can search by halves. It stores views, so the
 * characters of the names must outlive the index.
 */
#include "localization/text_table.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace Localization::detail {

RowNameIndex::RowNameIndex(std::span<const std::string_view> names) {
    sorted_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        sorted_.emplace_back(names[i], static_cast<int>(i));
    // Pairs compare by name, then by position, so a repeated name would be found at its lowest
    // position.
    std::sort(sorted_.begin(), sorted_.end());
}

int RowNameIndex::Find(std::string_view name) const {
    // The search yields the first entry not less than the name, which may be another name or the
    // end, hence the test below. Names B, A sort to (A, 1), (B, 0), so finding "B" gives 0.
    auto it =
        std::lower_bound(sorted_.begin(), sorted_.end(), name,
                         [](const auto& entry, std::string_view n) { return entry.first < n; });
    return (it != sorted_.end() && it->first == name) ? it->second : -1;
}

void LogIdNotFound(std::string_view table, int id, int rowCount) {
    engine::Log::Error(std::to_string(id) + " not found: " + std::string(table) +
                       " has rows 0 to " + std::to_string(rowCount - 1));
}

void LogNameNotFound(std::string_view name) {
    // Names come from data and callers; keep a runaway one from flooding the log.
    constexpr std::size_t kMaxShown = 200;
    std::string shown(name.substr(0, kMaxShown));
    if (name.size() > kMaxShown) shown += "...";
    engine::Log::Error(shown + " is not a member of the rowIds enumeration.");
}

}  // namespace Localization::detail
