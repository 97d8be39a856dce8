#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/text_style.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// How a shape is coloured: one colour, or a gradient between two points (linear) or out from
// a centre (radial). Positions are in texture pixels. Colours are straight alpha.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from = Color::white();
    Color to = Color::white();
    Vector2 p0, p1;    // linear: from p0 to p1; radial: centre p0
    float radius = 1;  // radial

    Paint() = default;
    Paint(Color c) : from(c), to(c) {}  // NOLINT: a colour is a solid paint
    static Paint Solid(Color c) { return Paint(c); }
    static Paint Linear(Vector2 p0, Color c0, Vector2 p1, Color c1);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
    Color At(Vector2 p) const {
        float t = 0;
        if (kind == Kind::Linear) {
            const Vector2 d = p1 - p0;
            const float len2 = d.x * d.x + d.y * d.y;
            t = len2 > 0 ? ((p.x - p0.x) * d.x + (p.y - p0.y) * d.y) / len2 : 0;
        } else if (kind == Kind::Radial) {
            t = radius > 0 ? Vector2::Distance(p, p0) / radius : 0;
        } else {
            return from;
        }
        return Color::Lerp(from, to, t);
    }
};

// Draws anti-aliased shapes, gradients and text into a texture: the drawing kit for generated
// art. Coordinates are texture space (pixels, origin top-left, y down). Strokes are centred on
// the outline. Every call blends over what is there.
class Painter {
public:
    explicit Painter(Texture& target) : target_(target) {}

    void Clear(Color c) { target_.Fill(c); }

    void FillRect(Rect r, const Paint& p);
    void FillRoundedRect(Rect r, float radius, const Paint& p);
    void FillCircle(Vector2 centre, float radius, const Paint& p);
    void FillEllipse(Vector2 centre, Vector2 radii, const Paint& p);
    void FillPolygon(std::span<const Vector2> points, const Paint& p);

    void StrokeRect(Rect r, float width, const Paint& p);
    void StrokeRoundedRect(Rect r, float radius, float width, const Paint& p);
    void StrokeCircle(Vector2 centre, float radius, float width, const Paint& p);
    void StrokeEllipse(Vector2 centre, Vector2 radii, float width, const Paint& p);
    void StrokePolygon(std::span<const Vector2> points, float width, const Paint& p);   // closed
    void StrokePolyline(std::span<const Vector2> points, float width, const Paint& p);  // open
    void Line(Vector2 a, Vector2 b, float width, const Paint& p);  // round caps

    // Text laid out in the box (wrapped when style.wrap), baked into the texture.
    void DrawText(std::string_view text, Rect box, const TextStyle& style);
    // Another texture's pixels at a position (top-left), optionally scaled, blended over.
    void DrawTexture(const Texture& source, Vector2 topLeft, float scale = 1,
                     Color tint = Color::white());

    Texture& target() { return target_; }

private:
    using Contour = std::vector<Vector2>;
    void FillContours(const std::vector<Contour>& contours, const Paint& p);
    static Contour Ellipse(Vector2 c, Vector2 r, bool reverse);
    static Contour RoundedRect(Rect r, float radius, bool reverse);
    static void AddThickSegment(std::vector<Contour>& out, Vector2 a, Vector2 b, float width);

    Texture& target_;
    std::vector<float> acc_;
    std::vector<std::uint32_t> columns_;
};

}  // namespace engine
