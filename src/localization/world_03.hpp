#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of World_03, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class World_03RowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/world_03_ids.inc"
#undef PV_TEXT_ROW
};

class World_03Row final : public TextRow {
public:
    using TextRow::TextRow;
};

// Planet 3: its name, and the name and description of each of its six monkeys (orders 13 to 18).
class World_03 final : public TextTable<World_03Row, World_03RowId, 13> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const World_03& Instance();

private:
    World_03();
};

}  // namespace Localization
