/*
 * Provides a weighted random pick and a step towards a target that stops there.
 */
#include "foundation/maths.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.hpp"

namespace Misc::Operations {

float Maths::ChooseWith(const std::vector<engine::Vector2>& entries, float r) {
    float total = 0;
    for (const auto& e : entries) total += e.y;
    // The comparison is exact, so weights whose float sum misses 100 slightly are refused. An
    // empty list totals 0 and throws too, so back() below has an entry.
    if (total != 100.0f) throw std::runtime_error("Total probability is not 100%");
    for (const auto& e : entries) {
        // With (1, 30) and (2, 70), a draw of 45 fails against 30, becomes 15, and picks value 2.
        if (r < e.y) return e.x;
        r -= e.y;
    }
    // Reached when the draw is used up, such as r = 100.
    return entries.back().x;
}

float Maths::Choose(const std::vector<engine::Vector2>& entries) {
    float total = 0;
    for (const auto& e : entries) total += e.y;
    // Checked before drawing, so a bad table does not consume a random number.
    if (total != 100.0f) throw std::runtime_error("Total probability is not 100%");
    return ChooseWith(entries, engine::Random::value() * 100.0f);
}

float Maths::Approach(float from, float to, float amount) {
    if (from < to) return std::min(from + amount, to);
    return std::max(from - amount, to);
}

}  // namespace Misc::Operations
