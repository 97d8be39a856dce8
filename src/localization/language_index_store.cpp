/*
 * Passes the language index to and from the save manager and turns standard exceptions into log
 * lines, so that a failing save file does not stop the caller.
 */
#include "localization/language_index_store.hpp"

#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "foundation/save_manager.hpp"
#include "localization/device_language.hpp"

namespace Localization {

int LanguageIndexStore::Load() {
    try {
        return Misc::SaveManager::Instance().LoadLanguageIndex();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("language index not read from the save file: ") + e.what());
    }
    // Reached after a failed read. This is a language number such as 10 for English, not a
    // position in the controller's list.
    return DeviceLanguage::Number();
}

void LanguageIndexStore::Save(int index) {
    try {
        Misc::SaveManager::Instance().SaveLanguageIndex(index);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("language index not saved: ") + e.what());
    }
}

}  // namespace Localization
