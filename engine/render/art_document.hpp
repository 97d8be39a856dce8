#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.hpp"

namespace engine {

// Drawn art as data: a JSON document of shapes painted in order into a new texture, so art can
// be authored (and reviewed) as text under assets/art/. The format (see assets/art/README.md):
//
//   {"width": 128, "height": 128, "pivot": [0.5, 0], "pixelsPerUnit": 128, "border": [l, b, r, t],
//    "shapes": [
//      {"shape": "rect", "rect": [x, y, w, h], "radius": 12, "fill": PAINT, "stroke": PAINT,
//      "strokeWidth": 3},
//      {"shape": "circle", "center": [x, y], "radius": r, ...fill/stroke...},
//      {"shape": "ellipse", "center": [x, y], "radii": [rx, ry], ...},
//      {"shape": "polygon", "points": [[x, y], ...], ...},
//      {"shape": "line", "from": [x, y], "to": [x, y], "width": w, "color": COLOR},
//      {"shape": "polyline", "points": [[x, y], ...], "width": w, "color": COLOR},
//      {"shape": "text", "text": "7", "rect": [x, y, w, h], "size": 40, "color": COLOR,
//       "align": "middlecenter", "bold": true, "outline": COLOR, "outlineWidth": 2}]}
//
// Coordinates are texture pixels from the top-left corner. COLOR is "#RRGGBB", "#RRGGBBAA" or a
// colour name; PAINT is a COLOR, {"linear": [[x0, y0], COLOR, [x1, y1], COLOR]} or
// {"radial": [[cx, cy], r, COLOR, COLOR]}.
struct ArtDocument {
    static constexpr int kMaxSide = 2048;
    static constexpr std::size_t kMaxShapes = 10000;

    // The sprite, or a null one with `error` naming the field that is wrong.
    static Sprite Render(const nlohmann::json& doc, std::string_view name, std::string& error);
    static Sprite Parse(std::string_view jsonText, std::string_view name, std::string& error);
    static Sprite LoadFile(const std::string& path, std::string& error);
};

// A document painted a slice at a time, so a big picture can be spread over frames: the same
// shapes in the same order as ArtDocument::Render, so the same pixels. A slice paints shapes
// until their estimated cost (the pixels of their bounds, a gradient counting double) reaches
// the budget, and at least one shape.
class ArtPainting {
public:
    ArtPainting(nlohmann::json doc, std::string name);
    ~ArtPainting();
    ArtPainting(const ArtPainting&) = delete;
    ArtPainting& operator=(const ArtPainting&) = delete;
    // The file's document; a painting that is done at once, with the error, when it cannot be
    // read.
    static std::unique_ptr<ArtPainting> FromFile(const std::string& path);

    // Paints the next slice; true once every shape is painted (or the document is wrong).
    bool Step(double budget);
    bool done() const { return done_; }
    // The sprite once done: a null one, with `error` naming what is wrong, when it failed.
    Sprite Finish(std::string& error);

    static double ShapeCost(const nlohmann::json& shape);

private:
    void Fail(std::string what);
    nlohmann::json doc_;
    std::string name_;
    std::string error_;
    std::shared_ptr<Texture> texture_;
    std::unique_ptr<class Painter> painter_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100;
    SpriteBorder border_;
    const nlohmann::json* shapes_ = nullptr;
    std::size_t next_ = 0;
    bool done_ = false;
};

}  // namespace engine
