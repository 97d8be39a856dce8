/*
 * Holds a string and its style, and turns them into a cached bitmap for drawing and cached sizes
 * for layout. Setters bring numbers into range, return early when nothing differs and otherwise
 * call Changed(). Draw and the preferred sizes compare version_, the scale and the language with
 * those of their last result to decide whether to work again. Baking and measuring are done in
 * pixels, and the results are divided by the scale they were made at to get back to canvas units.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/pixel.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
constexpr std::size_t kMaxTextBytes = 64 * 1024;
// Needed before std::clamp, which lets NaN through because its comparisons with NaN are all false.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void Text::SetText(std::string_view t) {
    // Cutting before the comparison lets an overlong text that is set again match the stored,
    // already cut one.
    if (t.size() > kMaxTextBytes) t = t.substr(0, kMaxTextBytes);
    if (t == text_) return;
    text_.assign(t);
    Changed();
}
void Text::SetFont(Font f) {
    if (f == style_.font) return;
    style_.font = std::move(f);
    Changed();
}
void Text::SetFontSize(float s) {
    // NaN or infinity becomes 14, 0.2 becomes 1 and 900 becomes 512. Comparing after the clamp
    // means a second out-of-range value that lands on the same limit changes nothing.
    s = std::clamp(Finite(s, 14), 1.0f, 512.0f);
    if (s == style_.size) return;
    style_.size = s;
    Changed();
}
void Text::SetFontStyle(FontStyle s) {
    if (s == style_.style) return;
    style_.style = s;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    if (a == style_.alignment) return;
    style_.alignment = a;
    Changed();
}
void Text::SetWrap(bool w) {
    if (w == style_.wrap) return;
    style_.wrap = w;
    Changed();
}
void Text::SetTruncate(bool t) {
    if (t == style_.truncate) return;
    style_.truncate = t;
    Changed();
}
void Text::SetLineSpacing(float s) {
    s = std::clamp(Finite(s, 1), 0.0f, 10.0f);
    if (s == style_.lineSpacing) return;
    style_.lineSpacing = s;
    Changed();
}
void Text::SetSupportRichText(bool r) {
    if (r == style_.richText) return;
    style_.richText = r;
    Changed();
}
void Text::SetResizeTextForBestFit(bool b) {
    if (b == bestFit_) return;
    bestFit_ = b;
    Changed();
}
void Text::SetResizeTextMinSize(float s) {
    s = std::clamp(Finite(s, 10), 1.0f, 512.0f);
    if (s == minSize_) return;
    minSize_ = s;
    Changed();
}
// Both values are checked together, so changing colour and width in one call causes a single
// Changed().
void Text::SetOutline(Color color, float width) {
    width = std::clamp(Finite(width, 0), 0.0f, 32.0f);
    if (color == style_.outlineColor && width == style_.outlineWidth) return;
    style_.outlineColor = color;
    style_.outlineWidth = width;
    Changed();
}
void Text::SetLanguage(std::string lang) {
    if (lang == style_.language) return;
    style_.language = std::move(lang);
    Changed();
}

// Calls Changed() on no text. Texts without a language of their own notice the new one because
// their caches also compare the effective language.
void Text::SetDefaultLanguage(std::string lang) {
    CanvasSystem::Get().SetTextLanguage(std::move(lang));
}

const std::string& Text::EffectiveLanguage() const {
    if (!style_.language.empty()) return style_.language;
    // The result is a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    auto* cs = CanvasSystem::Find();
    return cs ? cs->textLanguage() : none;
}

// Scales the lengths given in canvas units: size 14 at scale 2 is laid out at 28 pixels. Line
// spacing is copied unscaled.
TextStyle Text::StyleAt(float scale) const {
    TextStyle s = style_;
    s.size = style_.size * scale;
    s.outlineWidth = style_.outlineWidth * scale;
    s.language = EffectiveLanguage();
    // Baked white, so that the colour can be applied when drawing and a colour change needs no new
    // bake.
    s.color = Color::white();
    return s;
}

void Text::Draw(const UIDrawContext& ctx) {
    const Rect r = ctx.rect;
    const float scale = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    const Vector2 size{std::max(0.0f, r.width), std::max(0.0f, r.height)};
    const std::string& lang = EffectiveLanguage();
    // A canvas that wobbles or breathes (a label on a moving monkey) changes its scale a little
    // every frame. Baking costs far more than drawing scaled, so while the scale keeps moving a
    // bake at a nearby scale is drawn scaled; once it holds for a frame the text is baked again
    // at its own scale, as sharp as ever.
    if (const std::int64_t frame = World::Current().time().frameCount; frame != scaleFrame_) {
        // Recorded once per frame number, so a second draw in the same frame does not make a
        // moving scale look settled.
        scaleFrame_ = frame;
        previousScale_ = currentScale_;
        currentScale_ = scale;
    }
    // 0 stands for no bake yet and avoids a division by zero.
    const float ratio = bakedScale_ > 0 ? scale / bakedScale_ : 0;
    const bool moving = currentScale_ != previousScale_;
    // A scale that holds must match the bake exactly; a moving one need only be near. With scales
    // 2, 2.1, 2.1 over three frames, the second may reuse the bake made at 2, and the third bakes
    // at 2.1.
    const bool scaleServes =
        bakedScale_ == scale || (moving && ratio > kNearScaleMin && ratio < kNearScaleMax);
    if (bakedVersion_ != version_ || !scaleServes || bakedSize_ != size || bakedLanguage_ != lang) {
        const TextStyle st = StyleAt(scale);
        // The box and the minimum size are converted to pixels like the style; without best fit
        // the minimum is passed as 0.
        TextLayout::Bake(text_, st, {size.x * scale, size.y * scale}, bitmap_,
                         bestFit_ ? minSize_ * scale : 0);
        bakedVersion_ = version_;
        bakedScale_ = scale;
        bakedSize_ = size;
        bakedLanguage_ = lang;
    }
    if (!bitmap_.tinted || bitmap_.tinted->width() == 0 || !ctx.raster) return;
    // The bitmap in the rectangle's space: its top-left corner from the box's top-left, y down.
    const float bs = bakedScale_;
    // Divides by the scale of the bake, not today's: a bitmap 200 pixels wide baked at 2 covers
    // 100 units even while the canvas scale moves.
    const float w = static_cast<float>(bitmap_.tinted->width()) / bs;
    const float h = static_cast<float>(bitmap_.tinted->height()) / bs;
    // Flips from y down to y up: with the top at 50, an offset of 10 pixels at scale 2 and a
    // height of 20, the bottom lies at 50 - 5 - 20 = 25.
    const Rect local{r.x + bitmap_.offset.x / bs, r.yMax() - bitmap_.offset.y / bs - h, w, h};
    const Rect src{0, 0, static_cast<float>(bitmap_.tinted->width()),
                   static_cast<float>(bitmap_.tinted->height())};
    // This part keeps its own colours and takes only the combined alpha. It is drawn first, so the
    // tinted part lies over it.
    if (bitmap_.fixed) {
        const Color c = color(), t = tintColor();
        DrawQuad(ctx, local, bitmap_.fixed.get(), src,
                 pixel::FromColor({1, 1, 1, c.a * t.a * ctx.alpha}));
    }
    DrawQuad(ctx, local, bitmap_.tinted.get(), src, DrawColor(ctx));
}

// Measures with a width limit of 0, the value preferredHeight also passes for text that does not
// wrap.
float Text::preferredWidth() const {
    const float scale = canvasScale();
    if (measuredVersion_ != version_ || measuredScale_ != scale ||
        measuredLanguage_ != EffectiveLanguage()) {
        const TextStyle st = StyleAt(scale);
        prefWidth_ = TextLayout::Measure(text_, st, 0).x / scale;
        measuredVersion_ = version_;
        measuredScale_ = scale;
        measuredLanguage_ = EffectiveLanguage();
        // Marks the height as out of date, since it was measured for the old text, scale or
        // language.
        measuredWidthFor_ = -1;
    }
    return prefWidth_;
}

float Text::preferredHeight() const {
    const float scale = canvasScale();
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // Must come before the width test: after a text change in a box of unchanged width, only the
    // reset done in there makes the height be measured again.
    preferredWidth();  // refreshes the cache key
    if (measuredWidthFor_ != width) {
        const TextStyle st = StyleAt(scale);
        // A wrapping text gets at least 1 pixel, because 0 would measure it as unwrapped when the
        // box has collapsed.
        prefHeight_ =
            TextLayout::Measure(text_, st, style_.wrap ? std::max(1.0f, width * scale) : 0).y /
            scale;
        measuredWidthFor_ = width;
    }
    return prefHeight_;
}

}  // namespace engine
