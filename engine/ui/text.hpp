#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/text_layout.hpp"
#include "engine/render/text_style.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_interfaces.hpp"

namespace engine {

// A label in an interface rectangle: text in any of the game's languages (see TextLayout), with
// rich-text colour tags, alignment, wrapping, line spacing, an optional outline and best fit
// (shrinking down to resizeTextMinSize until it fits). The text is baked into pixels at the
// canvas's scale only when something that shows changes; drawing unchanged text costs a copy
// and allocates nothing. Sizes are in canvas units.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view t);
    const Font& font() const { return style_.font; }
    void SetFont(Font f);
    float fontSize() const { return style_.size; }
    void SetFontSize(float s);
    FontStyle fontStyle() const { return style_.style; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor a);
    // Wrap at the rectangle's width (horizontal overflow: wrap), else overflow sideways.
    bool wrap() const { return style_.wrap; }
    void SetWrap(bool w);
    // Drop lines below the rectangle (vertical overflow: truncate), else overflow downwards.
    bool truncate() const { return style_.truncate; }
    void SetTruncate(bool t);
    float lineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return style_.richText; }
    void SetSupportRichText(bool r);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool b);
    float resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(float s);
    // The largest best-fit size is fontSize.
    float outlineWidth() const { return style_.outlineWidth; }
    Color outlineColor() const { return style_.outlineColor; }
    void SetOutline(Color color, float width);
    // The text's language (forms of Han characters, line-break rules); empty: the world's.
    const std::string& language() const { return style_.language; }
    void SetLanguage(std::string lang);
    // The language of every text that names none (a setting of the world).
    static void SetDefaultLanguage(std::string lang);

    // The size used for the last bake after best fit, and the lines shown.
    float bakedFontSize() const { return bitmap_.pixelSize / std::max(1e-6f, bakedScale_); }
    int lineCount() const { return bitmap_.lineCount; }

    void Draw(const UIDrawContext& ctx) override;

    // Layout: the width on one line, and the height wrapped to the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void Changed() {
        ++version_;
        transform().MarkLayoutDirty();
    }
    TextStyle StyleAt(float pixelScale) const;
    const std::string& EffectiveLanguage() const;

    std::string text_;
    TextStyle style_;
    bool bestFit_ = false;
    float minSize_ = 10;
    std::uint64_t version_ = 1;

    // The last bake; while the canvas's scale moves, one within these ratios of it is drawn
    // scaled instead of baked again.
    static constexpr float kNearScaleMin = 0.8f;
    static constexpr float kNearScaleMax = 1.25f;
    TextBitmap bitmap_;
    std::uint64_t bakedVersion_ = 0;
    float bakedScale_ = 0;
    Vector2 bakedSize_{-1, -1};  // the rectangle's, in canvas units
    std::string bakedLanguage_;
    // The canvas's scale in the frame drawn last and in the one before.
    std::int64_t scaleFrame_ = -1;
    float currentScale_ = 0, previousScale_ = 0;

    // The last measures.
    mutable std::uint64_t measuredVersion_ = 0;
    mutable float measuredScale_ = 0, measuredWidthFor_ = -1;
    mutable std::string measuredLanguage_;
    mutable float prefWidth_ = 0, prefHeight_ = 0;
};

}  // namespace engine
