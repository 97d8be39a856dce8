#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_05, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_05RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_05_ids.inc"
#undef PV_TEXT_ROW
};

class World_05Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 5: its name, and the name and description of each of its six monkeys (orders 25 to 30).
class World_05 final : public TextTable<World_05Row, World_05RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_05& Instance();

private:
    World_05();
};

}  // namespace Localization
