/*
 * Forwards a key to LocalizationPackage::GetText, so the fallbacks described there apply here too.
 */
#include "localization/string_extensions.hpp"

#include "localization/localization_package.hpp"

namespace Localization {

std::string StringExtensions::Localize(std::string_view key) {
    return LocalizationPackage::GetText(key);
}

}  // namespace Localization
