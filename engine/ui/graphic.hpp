#pragma once
#include <cstdint>

#include "engine/anim/animated_alpha.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/raster.hpp"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// What an element needs to draw itself: where its local space lands in the frame.
struct UIDrawContext {
    Raster* raster = nullptr;
    Transform::Affine toBuffer;  // the element's local space to buffer pixels (origin top-left)
    Rect rect;                   // the element's rectangle in its local space
    PixelRect clip;              // masks and the camera's viewport
    float alpha = 1;             // canvas groups
    float pixelScale = 1;        // frame pixels per canvas unit (the canvas's own scale)
};

// Base of the interface elements that draw (image, text): a colour, whether the pointer hits
// it, and the tint that a selectable drives for its states. Hit tests use the rectangle.
// Animation clips fade it through the colour's alpha.
class Graphic : public Behaviour, public IAnimatedAlpha {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float animatedAlpha() const override { return color_.a; }
    void SetAnimatedAlpha(float a) override { color_.a = Opacity(a, color_.a); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    // Multiplies the colour when drawn (button states); not part of color().
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Frame pixels per canvas unit of the canvas it is on (1 when there is none).
    float canvasScale() const;

    virtual void Draw(const UIDrawContext& ctx) = 0;

protected:
    // colour x tint x group alpha, premultiplied.
    std::uint32_t DrawColor(const UIDrawContext& ctx, Color extra = Color::white()) const;
    // Draws a local rectangle with a texture's texels (or solid, without a texture).
    static void DrawQuad(const UIDrawContext& ctx, Rect local, const Texture* texture, Rect src,
                         std::uint32_t tint, std::uint32_t grey = 0);
    static QuadDraw MakeQuad(const UIDrawContext& ctx, Rect local, const Texture* texture, Rect src,
                             std::uint32_t tint);

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
