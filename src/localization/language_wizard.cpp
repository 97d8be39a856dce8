/*
 * Reads the player's language at each lookup, records it in the shared localization state and
 * converts it to a table column. The two getters report that record and do not refresh it.
 */
#include "localization/language_wizard.hpp"

#include "localization/language_column_map.hpp"
#include "localization/localization_state.hpp"
#include "localization/player_language.hpp"

namespace Localization {

int LanguageWizard::CurrentLenguage() {
    return LocalizationState::Current().wizardCurrentLenguage;
}

bool LanguageWizard::updateSystemLenguage() {
    return LocalizationState::Current().wizardUpdateSystemLenguage;
}

int LanguageWizard::CurrentLanguageIndex() {
    LocalizationState& s = LocalizationState::Current();
    // The state keeps the language number, while the caller gets the column: for German 15 is
    // stored and the GER column returned.
    s.wizardCurrentLenguage = PlayerLanguage::Number();
    s.wizardUpdateSystemLenguage = true;
    return LanguageColumnMap::ColumnOf(s.wizardCurrentLenguage);
}

}  // namespace Localization
