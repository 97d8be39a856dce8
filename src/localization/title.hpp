#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of Title, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class TitleRowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/title_ids.inc"
#undef PV_TEXT_ROW
};

class TitleRow final : public TextRow {
public:
    using TextRow::TextRow;
};

// The game's title.
class Title final : public TextTable<TitleRow, TitleRowId, 1> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const Title& Instance();

private:
    Title();
};

}  // namespace Localization
