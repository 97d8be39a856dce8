#pragma once
#include <string_view>

namespace Localization {

// The language the player wants: the one chosen in the options, else the device's.
class PlayerLanguage {
public:
    // Settings-store key of the chosen language (a device-language number).
    static constexpr std::string_view kForcedLanguageKey = "FORCEDLANGUAGE";

    // "FORCEDLANGUAGE" when the store has it, else the device language number, read now.
    static int Number();
};

}  // namespace Localization
