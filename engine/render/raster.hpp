#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// A rectangle of whole pixels in buffer space (origin top-left, y down), half open.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr PixelRect Intersect(const PixelRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1,
                y1 < o.y1 ? y1 : o.y1};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

// One textured (or solid) parallelogram to draw. The quad's top-left corner maps to texel
// (src.x, src.y), `axisU` runs along its top edge to the texel (src.xMax, src.y) and `axisV`
// down its left edge to (src.x, src.yMax). All positions are in buffer pixels.
struct QuadDraw {
    const Texture* texture = nullptr;  // null: a solid quad of `tint`
    Rect src{};
    Vector2 origin;
    Vector2 axisU;
    Vector2 axisV;
    std::uint32_t tint = 0xFFFFFFFFu;  // premultiplied; multiplies every texel
    PixelRect clip{0, 0, 1 << 30, 1 << 30};
    std::uint32_t grey = 0;  // 0 (colour) .. 256 (grey)
    // Radial fill: only the arc from startAngle over sweep (radians, counter-clockwise positive,
    // y up) around `radialCenter` (in quad units: 0..1 across, 0..1 down) is drawn; `aspect` is
    // the quad's width / height in its own space, so the arc is round on a non-square quad.
    bool radial = false;
    Vector2 radialCenter{0.5f, 0.5f};
    float startAngle = 0;
    float sweep = 0;
    float aspect = 1;
};

// One call made to a Raster, as kept while recording (see Raster::SetRecording).
struct RasterOp {
    enum class Kind : std::uint8_t { Clear, Fill, Draw };
    Kind kind = Kind::Draw;
    PixelRect rect{};  // Clear and Fill
    std::uint32_t colour = 0;
    QuadDraw quad{};  // Draw
    // The drawn texture as it was when recorded (0, 0: none).
    std::uint64_t textureId = 0, textureVersion = 0;
};

// Draws into a texture (the frame, or a texture being painted) with integer blending of
// premultiplied pixels: source over destination. An axis-aligned quad at the texture's own
// scale takes a straight copy-and-blend path; other scales sample bilinearly.
//
// Opaque pictures (known per texture, see Texture::opaque) drawn with an opaque tint replace
// what is under them, so they are copied instead of blended. With deferred clears, a clear
// waits for what is drawn next over its area: an opaque picture covering all of it makes the
// clear needless, anything else does it first. Every fast path gives the same bits as the plain
// one; SetFastPaths(false) draws the plain way, for comparing.
class Raster {
public:
    explicit Raster(Texture& target) : target_(&target) {}
    void SetTarget(Texture& target) {
        Flush();
        target_ = &target;
    }
    // The target; with deferred clears, Flush() before reading its pixels.
    Texture& target() const { return *target_; }

    void SetFastPaths(bool on) {
        Flush();
        fast_ = on;
    }
    bool fastPaths() const { return fast_; }
    void SetDeferredClears(bool on) {
        Flush();
        deferClears_ = on;
    }
    // Does a clear still waiting.
    void Flush();

    // Keeping scaled pictures between frames (the frame's raster does; BeginFrame ages them).
    void SetCaching(bool on) { caching_ = on; }
    void BeginFrame();
    void ClearCache();
    std::size_t cachedBytes() const { return cacheBytes_; }

    // While a list is set, calls are appended to it and draw nothing.
    void SetRecording(std::vector<RasterOp>* ops) { record_ = ops; }
    // Every later call draws only inside `clip` (NoClip: anywhere).
    static constexpr PixelRect kNoClip{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    void SetClip(PixelRect clip) { clip_ = clip; }
    // Makes a recorded call again.
    void Replay(const RasterOp& op);

    void Clear(PixelRect r, std::uint32_t premultiplied);
    void FillRect(PixelRect r, std::uint32_t premultiplied);  // blended
    void Draw(const QuadDraw& q);

    // Source over destination for n pixels; the tinted variant multiplies the source first.
    static void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n);
    static void BlendRowTint(std::uint32_t* dst, const std::uint32_t* src, int n,
                             std::uint32_t tint);
    static void FillRow(std::uint32_t* dst, std::uint32_t src, int n);
    // srcLast points at the source pixel that lands on dst[0]; the source runs backwards.
    static void BlendRowReversed(std::uint32_t* dst, const std::uint32_t* srcLast, int n,
                                 std::uint32_t tint);
    // An opaque source under an opaque tint: the tinted source replaces dst.
    static void CopyRowTint(std::uint32_t* dst, const std::uint32_t* src, int n,
                            std::uint32_t tint);

private:
    PixelRect Bounds() const { return {0, 0, target_->width(), target_->height()}; }
    void DrawAxisAligned(const QuadDraw& q, PixelRect area);
    void DrawGeneral(const QuadDraw& q, PixelRect area);
    void SampleGeneralRow(const QuadDraw& q, std::uint32_t* row, int i0, int i1, float s, float t,
                          float dsdx, float dtdx, std::int32_t U, std::int32_t V, std::int32_t du,
                          std::int32_t dv, int tx0, int tx1, int ty0, int ty1) const;
    // Before pixels of `area` are written: `replaces` when each of them is then set without
    // regard to what was there (opaque pixels, or a clear).
    void Touch(PixelRect area, bool replaces);
    void FinishRow(const QuadDraw& q, std::uint32_t* dst, int n, float s0, float ds, float t);
    void DrawScaled(const QuadDraw& q, int tx0, int tx1, int ty0, int ty1);
    void PrepareColumns(const QuadDraw& q, int w, int tx0, int tx1);
    void ResampleRow(const Texture& tex, const QuadDraw& q, int h, int ty0, int ty1, int j, int c0,
                     int n, std::uint32_t* out) const;

    struct ScaleKey {
        std::uint64_t texture, version;
        Rect src;
        int w, h;
        bool flipX, flipY;
        bool operator==(const ScaleKey&) const = default;
    };
    struct CacheEntry {
        ScaleKey key;
        std::vector<std::uint32_t> px;
        std::uint64_t lastUse;
        bool opaque;
    };
    static constexpr std::size_t kMaxCachedBytes = 48u * 1024 * 1024;

    Texture* target_;
    std::vector<std::uint32_t> row_;
    std::vector<std::int32_t> col0_, col1_, colW_;
    bool caching_ = false;
    std::uint64_t frame_ = 0;
    std::vector<CacheEntry> cache_;
    std::vector<ScaleKey> seenPrev_, seenNow_;
    std::size_t cacheBytes_ = 0;
    bool fast_ = true;
    bool deferClears_ = false;
    bool pending_ = false;  // a clear of pendingArea_ to pendingColour_ waits
    PixelRect pendingArea_{};
    std::uint32_t pendingColour_ = 0;
    std::vector<RasterOp>* record_ = nullptr;
    PixelRect clip_ = kNoClip;
};

}  // namespace engine
