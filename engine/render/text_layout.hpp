#pragma once
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/text_style.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// A piece of text baked into pixels. Two layers of the same size: `tinted` holds the glyphs of
// the text's own colour as white coverage (drawn multiplied by the colour, so a colour or alpha
// change needs no new bake), `fixed` the outline and the glyphs of rich-text colours (drawn
// multiplied by the alpha only; null when the text has none).
struct TextBitmap {
    std::shared_ptr<Texture> tinted;
    std::shared_ptr<Texture> fixed;
    // The bitmap's top-left corner from the box's top-left corner, in pixels (y down).
    Vector2 offset;
    int lineCount = 0;
    float pixelSize = 0;  // after best fit
    // The text's extent without wrapping, and its height wrapped to the box width.
    float preferredWidth = 0;
    float preferredHeight = 0;
};

// Lays out and rasterises text: fonts per script (Latin, Cyrillic, Greek in the style's family;
// Han, kana, Hangul in Noto Sans CJK of the text's language; Thai in Noto Sans Thai; anything
// else through fontconfig), HarfBuzz shaping, line breaks by the language's rules (ICU), the
// style's alignment, wrapping, line spacing, outline and rich-text tags.
class TextLayout {
public:
    static constexpr std::size_t kMaxCodepoints = 20000;

    // Bakes `text` for a box of `box` pixels. bestFitMin > 0 shrinks the size (down to it) until
    // the text fits the box. Empty text gives an empty bitmap.
    static void Bake(std::string_view text, const TextStyle& style, Vector2 box, TextBitmap& out,
                     float bestFitMin = 0);
    // The extent in pixels: width without wrapping when wrapWidth <= 0, else wrapped to it.
    static Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidth);
    // Characters of the text that no installed font has (they show as the replacement glyph):
    // a check for translated texts.
    static int MissingGlyphs(std::string_view text, const TextStyle& style);
    // Number of bakes since the start (tests check that unchanged text is not baked again).
    static long long bakeCount();
};

}  // namespace engine
