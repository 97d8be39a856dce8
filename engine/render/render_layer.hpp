#pragma once
#include <cmath>
#include <vector>

namespace engine {

class Camera;
class Raster;
struct ViewTransform;

// Something drawn among the sprites that the renderer does not know itself (the interface's
// canvases). The renderer finds it among the world's subsystems, asks it for its items each frame
// and sorts them with the sprites; items are opaque to it.
class RenderLayer {
public:
    struct Item {
        int layer;
        int order;
        float distance;  // from the camera; farther draws first at equal layer and order
        void* ptr;
    };
    virtual ~RenderLayer() = default;

    // Whether a camera's culling mask lets an object's layer through.
    static bool InCullingMask(int mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
    // A sort distance that never breaks the ordering (NaN compares unordered).
    static float SortDistance(float z) { return std::isfinite(z) ? z : 0.0f; }

    // Once per drawn frame, before any Collect.
    virtual void BeginDraw() = 0;
    // What a camera draws (in draw order at equal keys); camZ is its position's z.
    virtual void CollectForCamera(const Camera& camera, float camZ, std::vector<Item>& out) = 0;
    // What is drawn over every camera, on the screen itself.
    virtual void CollectOverlay(std::vector<Item>& out) = 0;
    virtual void Draw(void* ptr, Raster& raster, const ViewTransform& view) = 0;
};

}  // namespace engine
