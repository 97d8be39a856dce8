/*
 * Expands the generated row lists at compile time into a count, a name array and a text array, and
 * hands both arrays to the one shared table.
 */
#include "localization/game.hpp"

namespace Localization {

namespace {

// Each row adds +1, so three rows would expand to 0 +1 +1 +1.
#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/game_ids.inc"
    ;
#undef PV_TEXT_ROW
// An array with too few initializers still compiles, with empty entries at its end; this check
// catches that for the names.
static_assert(kIdCount == Game::kRowCount, "Game must keep its 171 rows");

constexpr std::array<std::string_view, Game::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/game_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, Game::kRowCount> kTexts = {{
#include "localization/generated/game_texts.inc"
}};

}  // namespace

const Game& Game::Instance() {
    static const Game instance;
    return instance;
}

Game::Game() : TextTable("Game", kNames, kTexts) {}

}  // namespace Localization
