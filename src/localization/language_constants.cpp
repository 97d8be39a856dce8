/*
 * Holds the languages in index order, 0 for English and 1 for Spanish; the controller's toggle
 * wraps at the list's size.
 */
#include "localization/language_constants.hpp"

namespace Save {

const std::vector<LanguageInfo>& LanguageConstants::LanguagesInfoArray() {
    static const std::vector<LanguageInfo> list = {
        LanguageInfo("English", std::string(EnglishCode)),
        LanguageInfo("Español", std::string(SpanishCode)),
    };
    return list;
}

}  // namespace Save
