#pragma once
#include <string>
#include <string_view>

namespace Utility::StringExtentions {

// Colour words of the rich-text markup.
enum class Colors : int {
    aqua = 0,
    black,
    blue,
    brown,
    cyan,
    darkblue,
    fuchsia,
    green,
    grey,
    lightblue,
    lime,
    magenta,
    maroon,
    navy,
    olive,
    purple,
    red,
    silver,
    teal,
    white,
    yellow
};

std::string_view ToString(Colors c);

struct StringExtentions {
    // "<color=" + colour + ">" + text + "</color>"; used to colour log lines.
    static std::string SetColor(std::string_view text, std::string_view color);
    static std::string SetColor(std::string_view text, Colors color);
};

}  // namespace Utility::StringExtentions
