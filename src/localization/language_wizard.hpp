#pragma once
#include <string>

#include "localization/row_text.hpp"
#include "localization/text_tables.hpp"

namespace Localization {

// Row lookups in the language the player wants right now: the choice of the options, else the
// device's, read afresh at every call (the current language of the labels is not consulted).
class LanguageWizard {
public:
    // The language read by the last call, and whether one was read.
    static int CurrentLenguage();
    static bool updateSystemLenguage();

    static int CurrentLanguageIndex();
    template <TextRowId Id>
    static std::string GetTextOnRow(Id id) {
        return detail::RowText(id, CurrentLanguageIndex());
    }
};

}  // namespace Localization
