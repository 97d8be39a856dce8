#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// A run of plain text (byte range of the parsed output) and how it is styled.
struct RichSpan {
    std::size_t begin = 0, end = 0;
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
    bool italic = false;
    bool operator==(const RichSpan&) const = default;
};

// The interface's rich-text markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (the
// markup's colour names: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow), <b> and <i>, each closed by its end tag; tags nest. A tag that does not parse, or a
// closing tag without its opening one, stays in the text as written.
class RichText {
public:
    // Splits marked-up text into plain text and spans covering it in order.
    static void Parse(std::string_view marked, std::string& plain, std::vector<RichSpan>& spans);
    // The colour of a name or of #RRGGBB / #RRGGBBAA; none if it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
