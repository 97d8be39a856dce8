#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Save {

// A language of the saved-index list: its name and its code.
struct LanguageInfo {
    LanguageInfo(std::string name, std::string code)
        : languageName(std::move(name)), languageCode(std::move(code)) {}
    std::string languageName;
    std::string languageCode;
};

// The list that bounds the language controller's saved index.
struct LanguageConstants {
    static constexpr std::string_view EnglishCode = "en";
    static constexpr std::string_view SpanishCode = "es";
    // ("English", "en") and ("Español", "es"); built on first use and kept.
    static const std::vector<LanguageInfo>& LanguagesInfoArray();
};

}  // namespace Save
