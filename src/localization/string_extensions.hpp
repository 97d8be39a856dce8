#pragma once
#include <string>
#include <string_view>

namespace Localization {

class StringExtensions {
public:
    // The platform localization's text for the key in its current language (the dialog texts).
    static std::string Localize(std::string_view key);
};

}  // namespace Localization
