#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/raster.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

class Canvas;
struct ViewTransform;

// Walks a canvas's tree for the renderer: sizes a root canvas to its screen or camera (through
// its scaler) and runs its layout when its tree changed; draws its graphics in hierarchy order with
// canvas-group alpha and mask clipping; finds the graphics under a screen point.
struct CanvasRenderer {
    // `pass` counts the renderer's canvas updates: a canvas that was not laid out as a root in
    // the pass before (new, shown again, no longer nested) is laid out whatever its flag says.
    static void Update(Canvas& root, std::uint64_t pass);
    static void Draw(Canvas& canvas, Raster& raster, const ViewTransform& view);
    // Appends the hits of this canvas, topmost first: enabled graphics that are raycast
    // targets, on active objects, inside every mask above them and under no canvas group that
    // lets the pointer through.
    static void Raycast(Canvas& canvas, const ViewTransform& view, Vector2 screenPoint,
                        std::vector<UIRaycastHit>& out);
};

}  // namespace engine
