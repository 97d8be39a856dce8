#pragma once
#include "localization/text_table.hpp"

namespace Localization {

// The row ids of Trophy, numbered from 0 in row order. Data and code store these numbers, so rows
// are only ever appended: never reorder or remove one.
enum class TrophyRowId : int {
#define PV_TEXT_ROW(name) name,
#include "localization/generated/trophy_ids.inc"
#undef PV_TEXT_ROW
};

class TrophyRow final : public TextRow {
public:
    using TextRow::TextRow;
};

// The names of the final room's collectibles.
class Trophy final : public TextTable<TrophyRow, TrophyRowId, 36> {
public:
    // Built on first use, once (also when first used from two threads at once), kept for the run.
    static const Trophy& Instance();

private:
    Trophy();
};

}  // namespace Localization
