/*
 * Looks the event up in the current localization state at every call instead of keeping one
 * itself.
 */
#include "localization/language_events.hpp"

#include "localization/localization_state.hpp"

namespace Localization {

engine::Event<>& LanguageEvents::OptionsLanguageChanged() {
    return LocalizationState::Current().optionsLanguageChanged;
}

}  // namespace Localization
