#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of Game, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class GameRowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/game_ids.inc"
#undef PV_TEXT_ROW
};

class GameRow final : public TextRow {
public:
    using TextRow::TextRow;
};

// Interface texts, notification texts and time units.
class Game final : public TextTable<GameRow, GameRowId, 171> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const Game& Instance();

private:
    Game();
};

}  // namespace Localization
