#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "localization/row_text.hpp"
#include "localization/text_tables.hpp"

namespace Localization {

// A label showing a Game row between two texts, redrawn whenever the language changes. Its class
// also owns the current language through which the whole game reads the tables.
class LocalizeText final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LocalizeText, engine::Behaviour)

public:
    // The current language (a device-language number): 0 until first taken, which reads English.
    static int CurrentLenguage();
    // Set by the options popup; the dialog texts follow it too.
    static void SetCurrentLenguage(int language);
    // Whether the current language was taken from the player's choice or the device yet.
    static bool updateSystemLenguage();
    // The column of the current language.
    static int CurrentLanguageIndex();
    // The text of a row of Game, Trophy or World_01..06 in the current language; empty for a row
    // the table does not have.
    template <TextRowId Id>
    static std::string GetTextOnRow(Id id) {
        return detail::RowText(id, CurrentLanguageIndex());
    }

    GameRowId Row = GameRowId::MONKEY_VENDER_TEXT;
    std::string prestring;
    std::string poststring;
    engine::Ref<engine::Text> uiText;

    void Awake() override;
    void Start() override;
    // Takes the current language once per run, then draws.
    void UpdateLanguage();
    // The notification center's message (posted by the language controller at its start).
    void LanguageChanged();
    void UpdateText();

    // Takes the current language from the player's choice or the device, once per run: the
    // first label to start does it, and so does the head-up display before its first draw (its
    // rate carries a unit). Later calls leave the language as it is.
    static void TakeCurrentLanguage();

private:
    engine::Connection optionsLanguageChanged_;
};

}  // namespace Localization
