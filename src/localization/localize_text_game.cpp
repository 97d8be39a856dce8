/*
 * Draws a prefixed Game row in a language kept apart from LocalizeText's. OnEnable fills the
 * shared number on its first run in a world and redraws on each run. No language event is
 * subscribed to here, so a label changes only when UpdateText runs again.
 */
#include "localization/localize_text_game.hpp"

#include "localization/language_column_map.hpp"
#include "localization/localization_state.hpp"
#include "localization/localized_label.hpp"
#include "localization/player_language.hpp"
#include "localization/row_text.hpp"

namespace Localization {

ENGINE_METHODS(LocalizeTextGame, ENGINE_M(UpdateText))

int LocalizeTextGame::CurrentLenguage() {
    return LocalizationState::Current().gameCurrentLenguage;
}

bool LocalizeTextGame::updateSystemLenguage() {
    return LocalizationState::Current().gameUpdateSystemLenguage;
}

std::string LocalizeTextGame::GetTextOnRow(GameRowId id) {
    return detail::RowText(id, LanguageColumnMap::ColumnOf(CurrentLenguage()));
}

void LocalizeTextGame::OnEnable() {
    LocalizationState& s = LocalizationState::Current();
    // The flag decides, not the number: 0 is the field's start value and may also be a number the
    // player's setting holds.
    if (!s.gameUpdateSystemLenguage) {
        s.gameCurrentLenguage = PlayerLanguage::Number();
        s.gameUpdateSystemLenguage = true;
    }
    UpdateText();
}

void LocalizeTextGame::UpdateText() {
    detail::WritePrefixed(*this, uiText, LanguageColumnMap::ColumnOf(CurrentLenguage()), preString,
                          GetTextOnRow(Row));
}

}  // namespace Localization
