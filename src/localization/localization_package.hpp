#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "localization/text_row.hpp"

namespace Localization {

// The key-to-text facility of the platform: the tutorial's dialog texts, kept in their own
// resource file (assets/localization/dialog.csv: a header "key" and the 13 column codes, one
// key per line), not in the game's text tables. Read once, on first use.
//
// Its current language is the one set for it (the current language of the localized texts sets
// it), and until one is set the player's: the language chosen in the options, else the device's.
class LocalizationPackage {
public:
    using Texts = std::array<std::string, kColumnCount>;
    using Table = std::map<std::string, Texts, std::less<>>;

    // The text of the key in the current language; the English text where that language has
    // none; empty for an empty key, and for a key the resource does not hold (with a log line).
    static std::string GetText(std::string_view key);
    static bool HasKey(std::string_view key);

    static void SetLanguage(int languageNumber);
    // The current language (a device-language number).
    static int CurrentLanguage();

    // Whether the resource file was read and understood (reading it when not tried yet).
    static bool IsLoaded();
    static const Table& AllTexts();
    static std::string ResourcePath();

    // The resource's rows: false, with the reason in `error`, for text that is not a well-formed
    // table of keys and 13 texts.
    static bool Parse(std::string_view csv, Table& out, std::string& error);

private:
    struct Resource;
    static const Resource& Get();
};

}  // namespace Localization
