#pragma once
#include "engine/anim/animated_alpha.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sorting_source.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Draws a sprite at its object's transform, in the cameras whose culling mask has the object's
// layer. Renderers draw back to front: lower sorting layer first, then lower sorting order,
// then farther (larger z) first, then in creation order. Animation clips fade it through the
// colour's alpha.
class SpriteRenderer : public Behaviour, public ISortingSource, public IAnimatedAlpha {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float animatedAlpha() const override { return color_.a; }
    void SetAnimatedAlpha(float a) override { color_.a = Opacity(a, color_.a); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    int sortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int l) { sortingLayer_ = l; }

    // The sprite's rectangle in world space (x, y: the lower-left corner); an empty rectangle
    // at the object's position when there is no sprite.
    Rect bounds() const;
    // The sprite's rectangle in the object's own space.
    Rect localBounds() const;
    // Would be drawn: enabled, on an active object, with a sprite that has pixels.
    bool visible() const { return isActiveAndEnabled() && !sprite_.empty() && color_.a > 0; }

private:
    Sprite sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
};

}  // namespace engine
