/*
 * Builds log markup by wrapping text in a colour tag. The overload for an enum value turns it into
 * its word and passes that to the overload for words.
 */
#include "foundation/string_extentions.hpp"

#include <array>

namespace Utility::StringExtentions {

std::string_view ToString(Colors c) {
    // Indexed by the enum's number, so the order must follow Colors: blue is 2 and reads the third
    // word.
    static constexpr std::array<std::string_view, 21> kNames = {
        "aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
        "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
        "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};
    const int i = static_cast<int>(c);
    // A number cast from outside the enum gives an empty word.
    return (i >= 0 && i < 21) ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::string StringExtentions::SetColor(std::string_view text, std::string_view color) {
    std::string out = "<color=";
    out += color;
    out += ">";
    out += text;
    out += "</color>";
    return out;
}

std::string StringExtentions::SetColor(std::string_view text, Colors color) {
    return SetColor(text, ToString(color));
}

}  // namespace Utility::StringExtentions
