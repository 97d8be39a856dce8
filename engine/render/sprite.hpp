#pragma once
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Widths of a sprite's fixed edges in texture pixels, for nine-slice drawing.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A rectangle of a texture drawn as one picture: a value that shares its texture. `rect` is in
// texture space (pixels, origin top-left, y down); `pivot` is normalised over the rectangle with
// (0, 0) at its lower-left corner and (1, 1) at its upper-right (as RectTransform pivots).
// A default-constructed sprite is null (reads false) and draws nothing.
class Sprite {
public:
    Sprite() = default;
    // The rectangle is clipped to the texture; pixelsPerUnit <= 0 counts as 100.
    static Sprite Create(std::shared_ptr<const Texture> texture, Rect rect,
                         Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                         SpriteBorder border = {});
    // The whole texture.
    static Sprite FromTexture(std::shared_ptr<const Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100, SpriteBorder border = {});

    explicit operator bool() const { return texture_ != nullptr; }
    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<const Texture>& sharedTexture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    SpriteBorder border() const { return border_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Size in world units, and the rectangle in the sprite's own space (origin at the pivot).
    Vector2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    Rect localBounds() const;
    // Has no pixels to draw (null, or a zero-size rectangle).
    bool empty() const { return !texture_ || rect_.width <= 0 || rect_.height <= 0; }

    bool operator==(const Sprite& o) const {
        return texture_ == o.texture_ && rect_ == o.rect_ && pivot_ == o.pivot_ && ppu_ == o.ppu_ &&
               border_ == o.border_;
    }

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100;
    SpriteBorder border_{};
    std::string name_;
};

}  // namespace engine
