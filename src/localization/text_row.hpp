#pragma once
#include <array>
#include <string>
#include <string_view>

#include "localization/gen_row.hpp"

namespace Localization {

// The 13 language columns of every text table, in column order.
enum class Column : int {
    EN,
    SP,
    FR,
    pt_BR,
    RU,
    CN_Simplified,
    CN_Taiwan,
    JPN,
    GER,
    ITA,
    KOR,
    THAI,
    MY
};

inline constexpr int kColumnCount = 13;
inline constexpr std::array<std::string_view, kColumnCount> kColumnCodes = {
    "EN",  "SP",  "FR",  "pt_BR", "RU", "CN_Simplified", "CN_Taiwan", "JPN",
    "GER", "ITA", "KOR", "THAI",  "MY"};

using RowTexts = std::array<std::string_view, kColumnCount>;

// The text without the white space (Unicode White_Space, the no-break spaces included) at either
// end; white space inside the text stays.
std::string_view TrimWhiteSpace(std::string_view text);

// One row of a text table: a text per language column. Rows never change once built.
class TextRow : public IGenRow {
public:
    // Stores every text trimmed at both ends.
    explicit TextRow(const RowTexts& texts);

    static constexpr int Length() { return kColumnCount; }

    // Column 0 to 12; any other index gives the empty text.
    const std::string& operator[](int column) const { return GetStringDataByIndex(column); }
    const std::string& GetStringDataByIndex(int column) const;
    const std::string& Get(Column column) const { return texts_[static_cast<int>(column)]; }
    // By column code, matched exactly (letter case included); an unknown code gives the empty text.
    const std::string& GetStringData(std::string_view code) const override;
    // "{EN : text} {SP : text} ... " (every column, each followed by a blank).
    std::string ToString() const override;

    // The column index of a code, or -1.
    static int ColumnOfCode(std::string_view code);

private:
    std::array<std::string, kColumnCount> texts_;
};

}  // namespace Localization
