/*
 * Turns the language code reported by the system into a SystemLanguage number. The two Chinese
 * script tags are matched whole; other tags are cut to the part before the first hyphen and looked
 * up in a table.
 */
#include "localization/device_language.hpp"

#include <array>
#include <utility>

#include "engine/sys/culture.hpp"

SystemLanguage DeviceLanguage::Current() {
    return FromCode(engine::Culture::SystemLanguageCode());
}

SystemLanguage DeviceLanguage::FromCode(std::string_view code) {
    using L = SystemLanguage;
    // These must come before the cut below, which would reduce both to "zh" and lose the script.
    if (code == "zh-Hans") return L::ChineseSimplified;
    if (code == "zh-Hant") return L::ChineseTraditional;
    // "pt-BR" becomes "pt"; without a hyphen find returns npos and the whole tag stays.
    const std::string_view lang = code.substr(0, code.find('-'));
    // Several codes may share a language, such as "he" and "iw". The size must equal the number of
    // entries: a spare slot would hold an empty code with number 0, Afrikaans, and an empty tag
    // would match it.
    static constexpr std::array<std::pair<std::string_view, L>, 46> kLanguages = {{
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
        {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
        {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
        {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
        {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
        {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
        {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
        {"lt", L::Lithuanian},    {"nb", L::Norwegian},     {"nn", L::Norwegian},
        {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian},
        {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"sk", L::Slovak},
        {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
        {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},
        {"vi", L::Vietnamese},
    }};
    for (const auto& [c, l] : kLanguages) {
        // The comparison is exact, so "EN" in capitals finds nothing and ends as Unknown.
        if (c == lang) return l;
    }
    return L::Unknown;
}
