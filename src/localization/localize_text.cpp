/*
 * Draws a label from a table row and holds the write path of the current language. Start
 * subscribes to the options event and runs UpdateLanguage, which takes the player's language if
 * none was taken yet and then redraws; LanguageChanged redraws without taking one. The number
 * itself lives in LocalizationState, so the labels of one world share it, and it is turned into a
 * column only when a text is read.
 */
#include "localization/localize_text.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localization_package.hpp"
#include "localization/localization_state.hpp"
#include "localization/localized_label.hpp"
#include "localization/player_language.hpp"

namespace Localization {

ENGINE_METHODS(LocalizeText, ENGINE_M(UpdateLanguage), ENGINE_M(LanguageChanged),
               ENGINE_M(UpdateText))

int LocalizeText::CurrentLenguage() {
    return LocalizationState::Current().currentLenguage;
}

void LocalizeText::SetCurrentLenguage(int language) {
    LocalizationState::Current().currentLenguage = language;
    // The dialog texts and every text widget that names no language of its own follow it.
    LocalizationPackage::SetLanguage(language);
    // Without a world (a test of the tables alone) there are no texts to tell.
    if (engine::World::HasCurrent())
        engine::Text::SetDefaultLanguage(
            std::string(LanguageColumnMap::LanguageTagOf(LanguageColumnMap::ColumnOf(language))));
}

bool LocalizeText::updateSystemLenguage() {
    return LocalizationState::Current().updateSystemLenguage;
}

int LocalizeText::CurrentLanguageIndex() {
    return LanguageColumnMap::ColumnOf(CurrentLenguage());
}

void LocalizeText::TakeCurrentLanguage() {
    LocalizationState& s = LocalizationState::Current();
    if (s.updateSystemLenguage) return;
    // Goes through the setter, so that the dialog texts and the default language of the text
    // widgets change together with the number.
    SetCurrentLenguage(PlayerLanguage::Number());
    s.updateSystemLenguage = true;
}

void LocalizeText::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::LanguageChanged);
}

void LocalizeText::Start() {
    // By the time this event can reach the label, the call below has taken the language, so
    // UpdateLanguage then only redraws with the number the popup has set.
    optionsLanguageChanged_ =
        LanguageEvents::OptionsLanguageChanged().Subscribe(*this, [this] { UpdateLanguage(); });
    UpdateLanguage();
}

void LocalizeText::UpdateLanguage() {
    engine::Log::Info(gameObject().name() + "-UpdateLanguage");
    TakeCurrentLanguage();
    UpdateText();
}

void LocalizeText::LanguageChanged() {
    UpdateText();
}

void LocalizeText::UpdateText() {
    // The column and the row text come from the same current number, so the widget's language tag
    // matches the text it shows.
    detail::WriteFramed(*this, uiText, CurrentLanguageIndex(), prestring, GetTextOnRow(Row),
                        poststring);
}

}  // namespace Localization
