#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_04, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_04RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_04_ids.inc"
#undef PV_TEXT_ROW
};

class World_04Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 4: its name, and the name and description of each of its six monkeys (orders 19 to 24).
class World_04 final : public TextTable<World_04Row, World_04RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_04& Instance();

private:
    World_04();
};

}  // namespace Localization
