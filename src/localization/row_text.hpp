#pragma once
#include <string>

#include "localization/text_placeholders.hpp"
#include "localization/text_tables.hpp"

namespace Localization::detail {

// The text of a row in a column, with its tokens resolved; the empty text when the table yields
// no row (the table logs the miss) or the column is outside 0 to 12.
template <TextRowId Id>
std::string RowText(Id id, int column) {
    const auto* row = TableOf<Id>::type::Instance().GetRow(id);
    if (!row) return {};
    return TextPlaceholders::Resolve(row->GetStringDataByIndex(column));
}

}  // namespace Localization::detail
