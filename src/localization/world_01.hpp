#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_01, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_01RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_01_ids.inc"
#undef PV_TEXT_ROW
};

class World_01Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 1: its name, and the name and description of each of its six monkeys (orders 1 to 6).
class World_01 final : public TextTable<World_01Row, World_01RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_01& Instance();

private:
    World_01();
};

}  // namespace Localization
