#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_06, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_06RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_06_ids.inc"
#undef PV_TEXT_ROW
};

class World_06Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 6: its name, and the name and description of each of its six monkeys (orders 31 to 36).
class World_06 final : public TextTable<World_06Row, World_06RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_06& Instance();

private:
    World_06();
};

}  // namespace Localization
