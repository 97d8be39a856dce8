/*
 * Translates between three numberings: a device language number becomes a table column, and a
 * column becomes a language tag. The column is also the index into the tag list, so the two
 * methods can be chained.
 */
#include "localization/language_column_map.hpp"

#include "localization/device_language.hpp"
#include "localization/text_row.hpp"

namespace Localization {

int LanguageColumnMap::ColumnOf(int languageNumber) {
    // Compares as int, so a number outside the enumeration just matches nothing and needs no range
    // check.
    auto is = [&](SystemLanguage l) { return languageNumber == static_cast<int>(l); };
    auto col = [](Column c) { return static_cast<int>(c); };
    if (is(SystemLanguage::English)) return col(Column::EN);
    if (is(SystemLanguage::Spanish)) return col(Column::SP);
    if (is(SystemLanguage::French)) return col(Column::FR);
    if (is(SystemLanguage::Portuguese)) return col(Column::pt_BR);
    if (is(SystemLanguage::Russian)) return col(Column::RU);
    // Chinese without a script, number 6, shares the simplified column with ChineseSimplified,
    // number 40.
    if (is(SystemLanguage::Chinese) || is(SystemLanguage::ChineseSimplified))
        return col(Column::CN_Simplified);
    if (is(SystemLanguage::ChineseTraditional)) return col(Column::CN_Taiwan);
    if (is(SystemLanguage::Japanese)) return col(Column::JPN);
    if (is(SystemLanguage::German)) return col(Column::GER);
    if (is(SystemLanguage::Italian)) return col(Column::ITA);
    if (is(SystemLanguage::Korean)) return col(Column::KOR);
    if (is(SystemLanguage::Thai)) return col(Column::THAI);
    if (is(SystemLanguage::Indonesian)) return col(Column::MY);
    // Unknown, number 42, ends here as well, so the result can always be used as a column index.
    return col(Column::EN);
}

std::string_view LanguageColumnMap::LanguageTagOf(int column) {
    // Entry n belongs to column n; a column added or moved in Column needs the same change here.
    static constexpr std::string_view kTags[kColumnCount] = {
        "en", "es", "fr", "pt-BR", "ru", "zh-Hans", "zh-Hant", "ja", "de", "it", "ko", "th", "ms"};
    return (column >= 0 && column < kColumnCount) ? kTags[column] : std::string_view{};
}

}  // namespace Localization
