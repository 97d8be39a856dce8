#include "localization/player_language.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "localization/device_language.hpp"

namespace Localization {

int PlayerLanguage::Number() {
    const int device = DeviceLanguage::Number();
    if (!engine::World::HasCurrent() || !engine::Prefs::HasKey(kForcedLanguageKey)) return device;
    // A value stored as another type cannot be read as a language: the device's then.
    return engine::Prefs::GetInt(kForcedLanguageKey, device);
}

}  // namespace Localization
