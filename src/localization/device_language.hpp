#pragma once
#include <string_view>

// The platform's language numbers, as the settings store and the save file hold them.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

// The device's language in that numbering.
class DeviceLanguage {
public:
    static SystemLanguage Current();
    static int Number() { return static_cast<int>(Current()); }
    // From a language tag ("en", "pt-BR", "zh-Hans"); Unknown when the tag names no language of
    // the list.
    static SystemLanguage FromCode(std::string_view code);
};
