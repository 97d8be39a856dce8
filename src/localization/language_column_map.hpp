#pragma once
#include <string_view>

namespace Localization {

// Which table column shows a language (a device-language number): English, Spanish, French,
// Portuguese, Russian, Chinese (simplified for Chinese and ChineseSimplified, traditional for
// ChineseTraditional), Japanese, German, Italian, Korean, Thai, and the Malay column for
// Indonesian. Every other number, in range or not, reads the English column.
class LanguageColumnMap {
public:
    static int ColumnOf(int languageNumber);
    // The BCP 47 tag of a column's language ("en", "es", "fr", "pt-BR", "ru", "zh-Hans",
    // "zh-Hant", "ja", "de", "it", "ko", "th", "ms"); empty outside 0 to 12.
    static std::string_view LanguageTagOf(int column);
};

}  // namespace Localization
