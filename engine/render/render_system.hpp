#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/render_layer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Camera;
class RenderLayer;
class SpriteRenderer;

// How one camera (or the screen itself, for overlay canvases) maps world space to buffer
// pixels (origin top-left, y down) and which part of the frame it draws into.
struct ViewTransform {
    Transform::Affine worldToBuffer;
    PixelRect viewport;
    const Camera* camera = nullptr;  // null: the screen (overlay canvases)
    int bufferHeight = 0;
    // Screen point (origin lower left) to buffer point.
    Vector2 ScreenToBuffer(Vector2 s) const {
        return {s.x, static_cast<float>(bufferHeight) - s.y};
    }
};

// The world's renderer: draws every frame the same way for every backend, in software, into one
// frame texture (the size of the screen). Cameras clear their viewports and draw, in depth
// order, their sprites and camera or world-space canvases, back to front; overlay canvases come
// last, by sorting order. The window backend shows the frame; the headless one keeps it; a
// screenshot is a copy of it, so what a test reads is what a player sees. Canvases come from the
// world's RenderLayer (the canvas system), which lays them out earlier in the render phase.
//
// In the Render phase it draws the frame when a backend asked for a frame every frame; otherwise
// a frame is drawn on demand (frame(), screenshots), so tests that never look at pixels pay
// nothing for them.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current world's renderer; Find: or null in a world installed without one.
    static RenderSystem& Get();
    static RenderSystem* Find();

    void Render() override;

    // A frame is normally drawn again only where it changed since the last one: what it draws is
    // recorded, compared with the last frame's calls, and only the rows around what differs are
    // drawn (over what the frame still holds). Full redraw draws everything every frame, as a
    // fallback and to compare with.
    void SetFullRedraw(bool on) {
        fullRedraw_ = on;
        lastValid_ = false;
    }
    bool fullRedraw() const { return fullRedraw_; }
    // What the last drawn frame drew again (the whole frame when it was drawn in full).
    const std::vector<PixelRect>& lastDamage() const { return damage_; }
    long long lastDamagedPixels() const;
    // The parts of the frame that changed since the last call (true: possibly all of it, `out`
    // then left empty), for a window that uploads only those.
    bool TakeDamage(std::vector<PixelRect>& out);

    void SetRenderEveryFrame(bool on) { everyFrame_ = on; }
    bool renderEveryFrame() const { return everyFrame_; }
    // Draws the current state into the frame now.
    void RenderFrame();
    // The last frame drawn; drawn now if none was drawn since the last world frame began.
    const Texture& frame();
    long long framesRendered() const { return framesRendered_; }

    // Registries kept by the components themselves.
    void Register(Camera* c) { cameras_.push_back(c); }
    void Unregister(Camera* c);
    void Register(SpriteRenderer* r) { sprites_.push_back(r); }
    void Unregister(SpriteRenderer* r);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled cameras by depth (stable), as a frame draws them.
    const std::vector<Camera*>& SortedCameras();

    // The mapping of a camera (null: the screen), for the current screen size.
    static ViewTransform ViewOf(const Camera* camera);

private:
    struct DrawItem {
        int layer;
        int order;
        float distance;
        std::uint32_t seq;
        void* ptr;
        bool layered;  // from the render layer
    };
    void DrawScene(int w, int h);
    void DrawSprite(const SpriteRenderer& r, const ViewTransform& view);
    // Incremental drawing: the calls recorded this frame and the last, and their bounds.
    void FindDamage(int w, int h);
    void AddDamage(PixelRect r);
    void SettleDamage(int w, int h);
    bool ClearsCover(int w, int h) const;
    static PixelRect OpBounds(const RasterOp& op, PixelRect frame);
    static constexpr PixelRect kUnknownBounds{-(1 << 30) - 1, 0, 0, 0};
    const PixelRect& BoundsOf(const std::vector<RasterOp>& ops, std::vector<PixelRect>& bounds,
                              std::size_t i) const;
    void NoteDamage(bool full);
    void AddLayerItems(std::uint32_t& seq);
    RenderLayer* Layer() const;

    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::shared_ptr<Texture> frame_;
    Raster raster_;
    std::vector<DrawItem> items_;
    std::vector<RenderLayer::Item> layerItems_;
    std::vector<Camera*> sortedCameras_;
    std::vector<RasterOp> ops_, lastOps_;
    std::vector<PixelRect> bounds_, lastBounds_;
    std::vector<PixelRect> damage_;
    std::vector<char> rowFree_;
    mutable std::vector<PixelRect> scratchRects_;
    PixelRect frameRect_{};
    bool lastValid_ = false;
    bool fullRedraw_ = false;
    std::vector<PixelRect> pendingDamage_;
    bool pendingFull_ = true;
    bool everyFrame_ = false;
    long long framesRendered_ = 0;
    std::int64_t renderedAtFrame_ = -1;
};

}  // namespace engine
