#pragma once
#include "engine/core/event.hpp"

namespace Localization {

// The options popup's language event (OptionsManager::LanguageChanged, no arguments): raised after
// the popup changed the current language. Declared here so that the labels, which listen to it,
// and the options popup, which raises it, both reach it; it lives with the current world.
class LanguageEvents {
public:
    static engine::Event<>& OptionsLanguageChanged();
};

}  // namespace Localization
