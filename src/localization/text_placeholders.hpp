#pragma once
#include <string>
#include <string_view>

namespace Localization {

// Tokens that table texts carry in place of values that are configuration, not text: the game's
// web address ("{game_url}") comes from the settings store, never from the tables.
class TextPlaceholders {
public:
    static constexpr std::string_view kGameUrlToken = "{game_url}";
    // The setting that holds the game's web page (the share texts link to it).
    static constexpr std::string_view kGameUrlKey = "GameWebAddress";

    // The text with its tokens replaced; a text without tokens comes back unchanged.
    static std::string Resolve(const std::string& text);
};

}  // namespace Localization
