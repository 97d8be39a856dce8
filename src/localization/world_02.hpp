#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_02, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_02RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_02_ids.inc"
#undef PV_TEXT_ROW
};

class World_02Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 2: its name, and the name and description of each of its six monkeys (orders 7 to 12).
class World_02 final : public TextTable<World_02Row, World_02RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_02& Instance();

private:
    World_02();
};

}  // namespace Localization
