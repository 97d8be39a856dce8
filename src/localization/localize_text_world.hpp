/*
 * Provides one label template for the six planet tables. The Table argument fixes the type of Row,
 * and that type in turn selects the table GetTextOnRow reads. Start subscribes to the options
 * event and draws; that event and the notification both end in UpdateText. The label does not take
 * the player's language itself, so until something else has taken it, the text is drawn for the
 * start value 0.
 */
#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "localization/localized_label.hpp"
#include "localization/text_tables.hpp"

namespace Localization {

// A label showing a row of one planet's table between two texts, in LocalizeText's current
// language (it keeps none of its own), redrawn whenever the language changes.
template <class Table, int kWorld>
class LocalizeTextWorld final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LocalizeTextWorld, engine::Behaviour)

public:
    using RowId = typename Table::rowIds;

    // Value 0, which is the first row of the table.
    RowId Row = RowId{};
    std::string prestring;
    std::string poststring;
    engine::Ref<engine::Text> uiText;

    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this,
                                                         Save::NotificationKeys::LanguageChanged);
    }
    void Start() override {
        // Only worlds 2 to 6 write this line and the one in UpdateLanguage; LocalizeTextWorld01
        // passes kWorld 1 and skips both.
        if (kWorld >= 2) engine::Log::Info(gameObject().name());
        optionsLanguageChanged_ =
            LanguageEvents::OptionsLanguageChanged().Subscribe(*this, [this] { UpdateLanguage(); });
        UpdateLanguage();
    }
    void UpdateLanguage() {
        if (kWorld >= 2) engine::Log::Info(gameObject().name() + "-UpdateLanguage");
        UpdateText();
    }
    void LanguageChanged() { UpdateText(); }
    void UpdateText() {
        // A row the table does not have gives an empty text, so the widget then shows prestring,
        // two blanks and poststring.
        detail::WriteFramed(*this, uiText, LocalizeText::CurrentLanguageIndex(), prestring,
                            LocalizeText::GetTextOnRow(Row), poststring);
    }

private:
    engine::Connection optionsLanguageChanged_;
};

template <class Table, int kWorld>
const engine::MethodTable& LocalizeTextWorld<Table, kWorld>::StaticMethods() {
    // Each instantiation gets a static table of its own, built on the first call, with the base
    // class's table passed as its parent.
    static const engine::MethodTable table(
        &Super::StaticMethods(),
        {ENGINE_M(UpdateLanguage), ENGINE_M(LanguageChanged), ENGINE_M(UpdateText)});
    return table;
}

using LocalizeTextWorld01 = LocalizeTextWorld<World_01, 1>;
using LocalizeTextWorld02 = LocalizeTextWorld<World_02, 2>;
using LocalizeTextWorld03 = LocalizeTextWorld<World_03, 3>;
using LocalizeTextWorld04 = LocalizeTextWorld<World_04, 4>;
using LocalizeTextWorld05 = LocalizeTextWorld<World_05, 5>;
using LocalizeTextWorld06 = LocalizeTextWorld<World_06, 6>;

}  // namespace Localization
