#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace engine {

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A typeface family for Latin, Cyrillic and Greek text (found through fontconfig). Other
// scripts in the same text use the Noto family that covers them (CJK, Thai), and a character
// that no font covers shows the font's replacement glyph.
struct Font {
    std::string family = "Noto Sans";
    static Font Default() { return {}; }
    static Font Named(std::string family) { return Font{std::move(family)}; }
    bool operator==(const Font&) const = default;
};

// Everything that decides how a piece of text looks, in pixels.
struct TextStyle {
    Font font;
    float size = 32;  // pixel height of the em
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // wrap at the box width (else lines end only at '\n')
    bool truncate = true;    // drop lines that do not fit the box height (at least one stays)
    bool richText = true;    // <color=...>, <b>, <i> tags
    float lineSpacing = 1;   // multiple of the line height
    float outlineWidth = 0;  // pixels; 0 = none
    Color outlineColor = Color::black();
    // BCP 47 language of the text ("ja", "ko", "zh-Hans", "zh-Hant", "th"...): picks the
    // regional forms of Han characters and the line-break rules; empty = guessed from the text.
    std::string language;
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
