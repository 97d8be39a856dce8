#pragma once
#include <cmath>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_interfaces.hpp"

namespace engine {

// A picture in an interface rectangle: a sprite tinted by the colour (a plain rectangle of the
// colour without a sprite), stretched (Simple, optionally keeping its aspect), nine-sliced by
// the sprite's border (Sliced; unturned, the slices meet on whole frame pixels), or partly
// drawn by a fill amount (Filled). A grey switch and amount turn it to greyscale (owned monkeys
// on the wheel, panels of the opening comic).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner.
    // Radial180 and Radial360: 0 bottom, 1 left (360: right), 2 top, 3 right (360: left).
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s);
    Type type() const { return type_; }
    void SetType(Type t) { SetLayoutInput(*this, type_, t); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o & 3; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a) { fillAmount_ = Mathf::Clamp01(std::isfinite(a) ? a : 0); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }
    // Canvas units per sprite pixel are referencePixelsPerUnit / (sprite ppu x this).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) {
        SetLayoutInput(*this, ppuMultiplier_, m > 0 ? m : 1);
    }

    // Greyscale: on (fully grey) or off, and any amount between (0 colour, 1 grey).
    bool grey() const { return greyAmount_ >= 1; }
    void SetGrey(bool g) { greyAmount_ = g ? 1.0f : 0.0f; }
    float greyAmount() const { return greyAmount_; }
    void SetGreyAmount(float a) { greyAmount_ = Mathf::Clamp01(std::isfinite(a) ? a : 0); }

    // The rectangle takes the sprite's own size.
    void SetNativeSize();

    void Draw(const UIDrawContext& ctx) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Vector2 NativeSize() const;
    void DrawSliced(const UIDrawContext& ctx, Rect r, std::uint32_t tint, std::uint32_t grey) const;
    void DrawFilled(const UIDrawContext& ctx, Rect r, std::uint32_t tint, std::uint32_t grey) const;
    bool DrawFilledCut(const UIDrawContext& ctx, Rect r, std::uint32_t tint,
                       std::uint32_t grey) const;

    Sprite sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    float ppuMultiplier_ = 1;
    float greyAmount_ = 0;
};

}  // namespace engine
