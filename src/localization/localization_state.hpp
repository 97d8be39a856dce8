#pragma once
#include <optional>

#include "engine/core/event.hpp"
#include "engine/core/subsystem.hpp"

namespace Localization {

// The language state of one world: the current languages of the three lookup families and the
// options popup's language event. Kept per world so that a test's fresh world starts from the
// defaults of a fresh run.
class LocalizationState final : public engine::WorldState {
public:
    // The current world's state; without a world, one state for the whole program.
    static LocalizationState& Current();

    // LocalizeText: the current language (0 until first taken) and whether it was taken.
    int currentLenguage = 0;
    bool updateSystemLenguage = false;
    // LocalizeTextGame: its own language, taken at the first enable of any of them in the run.
    int gameCurrentLenguage = 0;
    bool gameUpdateSystemLenguage = false;
    // LanguageWizard: overwritten at every call.
    int wizardCurrentLenguage = 0;
    bool wizardUpdateSystemLenguage = false;
    // LocalizationPackage: the language set for it; none until set (it then follows the player's).
    std::optional<int> packageLanguage;

    // Raised by the options popup after it changed the current language.
    engine::Event<> optionsLanguageChanged;
};

}  // namespace Localization
