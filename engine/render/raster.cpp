/*
 * Draws rectangles and quads of premultiplied pixels into a target on the CPU or, while record_ is
 * set, appends them as ops that Replay can run later. Draw merges the clips, drops quads with
 * nothing to show and picks a route: DrawAxisAligned for upright quads, which copies, fills or
 * passes stretched pictures on to DrawScaled, and DrawGeneral for turned ones. Rows that need work
 * before blending are built in the shared buffer row_ and end in the row functions, which have an
 * SSE2 and a plain version. A clear may be left waiting, so a path calls Touch before it writes,
 * and the target is complete only after Flush. DrawScaled keeps resampled pictures between frames
 * and relies on BeginFrame to count the frames and drop old ones.
 */
#include "engine/render/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/pixel.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Bound put on floats before they become int: converting an out-of-range float is undefined, and
// 1e8 leaves room in an int for the small additions that follow.
constexpr float kHuge = 1e8f;

// The first pixel whose centre (i + 0.5) is at or after the edge: 2.5 gives 2, 2.6 gives 3. Used
// for both ends of a span it makes a half-open range, so two quads that share an edge neither
// overlap nor leave a gap.
int PixelStart(float edge) {
    return static_cast<int>(std::ceil(std::clamp(edge, -kHuge, kHuge) - 0.5f));
}

// A NaN or infinite coordinate would pass through the clamps and comparisons of the drawing paths
// unpredictably, so Draw turns such quads away with this.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Blend of two premultiplied pixels by w / 256 towards b, two channels per multiply.
inline std::uint32_t Lerp2(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The weights sum to 256, so a channel's sum is at most 255 * 256 = 65280 and never carries
    // into the channel 16 bits above. Halfway from 0 to 255 gives 255 * 128 >> 8 = 127, because
    // the result is truncated, not rounded.
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    // Green and alpha are shifted down first so that alpha's product still fits in 32 bits. The
    // final mask removes the fraction bits that the upper channel drops into the gap.
    const std::uint32_t ag =
        ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Splits a texel coordinate (already moved to texel centres) into two clamped indices and the
// weight of the second, in 1/256.
inline void Split(float u, int lo, int hi, int& i0, int& i1, int& w) {
    // For u = 2.75 this gives texels 2 and 3 with weight 192. For u = -0.25 with lo = 0 the floor
    // is -1, and both indices clamp to 0, so the edge texel repeats.
    const float f = std::floor(u);
    int i = static_cast<int>(std::clamp(f, -kHuge, kHuge));
    w = static_cast<int>((u - f) * 256.0f + 0.5f);
    // A fraction such as 0.999 rounds up to 256 / 256, which is the next texel with no second
    // share. Moving on keeps w in 0..255.
    if (w >= 256) {
        w = 0;
        ++i;
    }
    // Clamping to the source's own range, not the texture's, keeps texels next to the source
    // rectangle from mixing into its edges.
    i0 = std::clamp(i, lo, hi);
    i1 = std::clamp(i + 1, lo, hi);
}

// a + d, wrapping instead of overflowing (only a quad far beyond any texture gets there).
inline std::int32_t Step(std::int32_t a, std::int32_t d) {
    // Signed overflow is undefined in C++, while unsigned addition wraps, hence the detour through
    // uint32_t.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(d));
}

// Whether the point (s, t), in quad units, lies in the sector that starts at startAngle and spans
// sweep radians, anticlockwise if positive and clockwise if negative. With start PI/2 and sweep
// -PI/2 a point at angle 0 is PI/2 along the sweep and inside, while one at angle PI is 3 PI/2
// along and outside.
inline bool InArc(const QuadDraw& q, float s, float t) {
    const float dx = (s - q.radialCenter.x) * q.aspect;
    const float dy = -(t - q.radialCenter.y);  // y up
    // The centre has no angle of its own, so it belongs to every sweep that is not empty.
    if (dx == 0 && dy == 0) return q.sweep != 0;
    float a = std::atan2(dy, dx) - q.startAngle;
    const float twoPi = 2 * Mathf::PI;
    if (q.sweep >= 0) {
        a = std::fmod(a, twoPi);
        // fmod keeps the sign of its first argument, so negative remainders are lifted by a turn
        // to make the distance along the sweep lie in 0..2 PI.
        if (a < 0) a += twoPi;
        return a <= q.sweep;
    }
    a = std::fmod(-a, twoPi);
    if (a < 0) a += twoPi;
    return a <= -q.sweep;
}

}  // namespace

// --- rows ----------------------------------------------------------------------------------------

#if defined(__SSE2__)
namespace {
// pixel::Div255 on eight unsigned 16-bit lanes. The largest product, 255 * 255 = 65025, grows to
// 65153 and then 65407, which still fits the lane, so nothing wraps.
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Takes two pixels widened to 16 bits a channel and copies lane 3 of each half, its alpha, over
// the four lanes of that half.
inline __m128i AlphaOf(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
// pixel::Over for two widened pixels. With premultiplied input no source channel exceeds its
// alpha, so the sum stays within 255: channel 100 at alpha 100 over 255 gives 100 + 155. The
// caller packs the lanes back to bytes.
inline __m128i Over2(__m128i d, __m128i s) {
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), AlphaOf(s));
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, ia)));
}
// Four source pixels over dst[0..3]: clear ones leave dst, opaque untinted ones replace it.
template <bool kTint>
inline void Blend4(std::uint32_t* dst, __m128i s, __m128i t16) {
    // Tests the alphas of the four pixels together so that clear or solid stretches avoid the
    // arithmetic. A clear source stays clear under any tint, so the first test holds for both
    // template versions.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i sa = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) return;  // all clear
    // Left out for a tinted row, where the tint can lower the alpha and still has to change the
    // colours.
    if (!kTint && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    // Bytes are widened to 16 bits because the products of two 8-bit channels need that much room.
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if (kTint) {
        slo = Div255x8(_mm_mullo_epi16(slo, t16));
        shi = Div255x8(_mm_mullo_epi16(shi, t16));
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i lo = Over2(_mm_unpacklo_epi8(d, zero), slo);
    const __m128i hi = Over2(_mm_unpackhi_epi8(d, zero), shi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
// Blends n pixels in groups of four, then the last 0 to 3 singly. Both parts round alike, so a
// pixel's result does not depend on where it falls in the row. kTint is a compile-time choice, so
// the untinted loop carries no tint work.
template <bool kTint>
inline void BlendSse(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
    const __m128i zero = _mm_setzero_si128();
    // The tint's four channels widened and repeated for two pixels, the layout Blend4 multiplies
    // by.
    const __m128i t16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Blend4<kTint>(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), t16);
    }
    for (; i < n; ++i) {
        const std::uint32_t s = kTint ? pixel::Modulate(src[i], tint) : src[i];
        // Same outcome as Over for both extremes: a clear source leaves dst as it is, and an
        // opaque one has nothing of dst showing through.
        if (pixel::A(s) == 0) continue;
        dst[i] = pixel::A(s) == 255 ? s : pixel::Over(dst[i], s);
    }
}

// Four pixels taken from src[-3..0], last first.
template <bool kTint>
inline void BlendReversedSse(std::uint32_t* dst, const std::uint32_t* srcEnd, int n,
                             std::uint32_t tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i t16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // The load has to start at the lowest address of the group. With i = 4 it reads
        // srcEnd[-7..-4], and the shuffle turns that into srcEnd[-4], [-5], [-6], [-7], the order
        // dst needs.
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcEnd - i - 3));
        s = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3));
        Blend4<kTint>(dst + i, s, t16);
    }
    for (; i < n; ++i) {
        const std::uint32_t s = kTint ? pixel::Modulate(*(srcEnd - i), tint) : *(srcEnd - i);
        if (pixel::A(s) == 0) continue;
        dst[i] = pixel::A(s) == 255 ? s : pixel::Over(dst[i], s);
    }
}

// Per 16-bit lane (a * (256 - w) + b * w) >> 8: the sums stay below 65536, so this is Lerp2's
// arithmetic, channel by channel.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i w) {
    const __m128i iw = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w)), 8);
}
// Weights of four pixels (one a 32-bit lane) spread over the channels of pixels 0-1 and 2-3.
inline void SpreadWeights(__m128i w, __m128i& lo, __m128i& hi) {
    // Doubling gives 32-bit lanes w0 w0 w1 w1, and the shifted copy fills their upper halves, so
    // each pixel's four channels see the same weight. This needs weights below 65536, whose upper
    // half is zero.
    lo = _mm_unpacklo_epi32(w, w);
    hi = _mm_unpackhi_epi32(w, w);
    lo = _mm_or_si128(lo, _mm_slli_epi32(lo, 16));
    hi = _mm_or_si128(hi, _mm_slli_epi32(hi, 16));
}
// Four bilinear samples from their corner texels (a b over c d, one pixel a lane).
inline __m128i Bilinear4(__m128i a, __m128i b, __m128i c, __m128i d, __m128i wx, __m128i wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i wxlo, wxhi, wylo, wyhi;
    SpreadWeights(wx, wxlo, wxhi);
    SpreadWeights(wy, wylo, wyhi);
    // Blends across each texel row first and then down between the rows. Each step truncates, so
    // the order has to match the nested Lerp2 calls of the scalar code for the results to be
    // equal.
    const __m128i lo =
        Lerp16(Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wxlo),
               Lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wxlo), wylo);
    const __m128i hi =
        Lerp16(Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wxhi),
               Lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wxhi), wyhi);
    return _mm_packus_epi16(lo, hi);
}
}  // namespace

// Stores the tinted source without reading dst, so it suits rows that come out fully opaque. The
// source and destination must not overlap.
void Raster::CopyRowTint(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
    // A negative count would turn into a huge size_t in the memcpy below.
    if (n <= 0) return;
    // White at full alpha is the neutral tint, since Div255(c * 255) is c for every byte.
    if (tint == 0xFFFFFFFFu) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i t16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), t16));
        const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), t16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = pixel::Modulate(src[i], tint);
}

void Raster::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    // The tint argument is not read when kTint is false.
    BlendSse<false>(dst, src, n, 0);
}
// srcLast points at the texel for dst[0], and reading runs backwards from there to srcLast[-(n -
// 1)]. This draws a mirrored row straight from texture memory.
void Raster::BlendRowReversed(std::uint32_t* dst, const std::uint32_t* srcLast, int n,
                              std::uint32_t tint) {
    if (tint == 0xFFFFFFFFu) {
        BlendReversedSse<false>(dst, srcLast, n, 0);
    } else {
        BlendReversedSse<true>(dst, srcLast, n, tint);
    }
}
// Blends one premultiplied colour over n pixels. With channel 64 at alpha 128 over a dst of 200,
// the rest is 200 * 127 / 255, rounded to 100, and the result is 164.
void Raster::FillRow(std::uint32_t* dst, std::uint32_t src, int n) {
    const std::uint32_t a = pixel::A(src);
    if (a == 0) return;
    if (a == 255) {
        std::fill(dst, dst + n, src);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
    // The colour is the same along the row, so its inverse alpha is worked out once here and not
    // per pixel as in Over2.
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo =
            _mm_add_epi16(s16, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        const __m128i hi =
            _mm_add_epi16(s16, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = pixel::Over(dst[i], src);
}
// A neutral tint goes to the untinted version, which can store opaque groups whole.
void Raster::BlendRowTint(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
    if (tint == 0xFFFFFFFFu) {
        BlendSse<false>(dst, src, n, 0);
    } else {
        BlendSse<true>(dst, src, n, tint);
    }
}
#else
// Builds without SSE2 use these plain loops. They apply the same pixel functions as the tails of
// the SSE2 loops, so a frame comes out the same either way.
void Raster::CopyRowTint(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
    if (n <= 0) return;
    if (tint == 0xFFFFFFFFu) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = pixel::Modulate(src[i], tint);
}
void Raster::FillRow(std::uint32_t* dst, std::uint32_t src, int n) {
    const std::uint32_t a = pixel::A(src);
    if (a == 0) return;
    if (a == 255) {
        std::fill(dst, dst + n, src);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = pixel::Over(dst[i], src);
}
// The tint is applied before the alpha tests, as it may make an opaque texel translucent.
void Raster::BlendRowReversed(std::uint32_t* dst, const std::uint32_t* srcLast, int n,
                              std::uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s =
            tint == 0xFFFFFFFFu ? *(srcLast - i) : pixel::Modulate(*(srcLast - i), tint);
        if (pixel::A(s) == 0) continue;
        dst[i] = pixel::A(s) == 255 ? s : pixel::Over(dst[i], s);
    }
}
void Raster::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t a = pixel::A(s);
        if (a == 0) continue;
        dst[i] = a == 255 ? s : pixel::Over(dst[i], s);
    }
}
void Raster::BlendRowTint(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
    if (tint == 0xFFFFFFFFu) return BlendRow(dst, src, n);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = pixel::Modulate(src[i], tint);
        if (pixel::A(s) == 0) continue;
        dst[i] = pixel::A(s) == 255 ? s : pixel::Over(dst[i], s);
    }
}
#endif

// --- drawing -------------------------------------------------------------------------------------

void Raster::Replay(const RasterOp& op) {
    // Goes through the public drawing calls, so bounds, clip_ and deferred clears are those of the
    // raster that replays. That raster must not be recording, or the op would be appended again. A
    // Draw op holds a pointer to its texture, which therefore has to outlive the recording.
    switch (op.kind) {
        case RasterOp::Kind::Clear:
            Clear(op.rect, op.colour);
            break;
        case RasterOp::Kind::Fill:
            FillRect(op.rect, op.colour);
            break;
        case RasterOp::Kind::Draw:
            Draw(op.quad);
            break;
    }
}

void Raster::Clear(PixelRect r, std::uint32_t premultiplied) {
    // The rectangle is stored as the caller gave it; bounds and clip are applied when the op is
    // replayed.
    if (record_) {
        record_->push_back({RasterOp::Kind::Clear, r, premultiplied, {}, 0, 0});
        return;
    }
    r = r.Intersect(Bounds()).Intersect(clip_);
    if (r.empty()) return;
    // The clear is only noted here, and until Touch or Flush acts the target still holds its old
    // pixels. One clear can wait at a time: if 0..100 is waiting and the new one covers 0..200,
    // the old one is dropped, but if the new one covers 50..200, the old one is written out first.
    if (deferClears_ && fast_) {
        // A later clear of a larger area takes the place of a waiting one.
        if (pending_ && r.Intersect(pendingArea_) != pendingArea_) Flush();
        pending_ = true;
        pendingArea_ = r;
        pendingColour_ = premultiplied;
        return;
    }
    // A clear stores its value whatever the alpha, so it counts as replacing even for a
    // translucent colour.
    Touch(r, true);
    for (int y = r.y0; y < r.y1; ++y)
        std::fill(target_->Row(y) + r.x0, target_->Row(y) + r.x1, premultiplied);
}

// Carries out the waiting clear, if there is one. Call it before anything reads the target's
// pixels.
void Raster::Flush() {
    if (!pending_) return;
    pending_ = false;
    // The area is cut again to the bounds of the present target, so the rows written are ones it
    // has.
    const PixelRect r = pendingArea_.Intersect(Bounds());
    for (int y = r.y0; y < r.y1; ++y)
        std::fill(target_->Row(y) + r.x0, target_->Row(y) + r.x1, pendingColour_);
}

// Settles the waiting clear before pixels in area are written; calling it after the write would
// let the clear erase the drawing. Pass replaces only if every pixel of area will be set without
// reading the old value, since the clear is then dropped and a skipped pixel would keep stale
// content.
void Raster::Touch(PixelRect area, bool replaces) {
    if (!pending_) return;
    const PixelRect both = area.Intersect(pendingArea_);
    if (both.empty()) return;  // elsewhere: the clear can wait on
    if (replaces && both == pendingArea_) {
        pending_ = false;  // every pixel of it is about to be set anyway
        return;
    }
    // Partly covered, or covered by something that blends: the whole clear is written now, not
    // just the shared part.
    Flush();
}

void Raster::FillRect(PixelRect r, std::uint32_t premultiplied) {
    if (record_) {
        record_->push_back({RasterOp::Kind::Fill, r, premultiplied, {}, 0, 0});
        return;
    }
    r = r.Intersect(Bounds()).Intersect(clip_);
    if (r.empty() || pixel::A(premultiplied) == 0) return;
    // Only an opaque fill hides what is beneath it; a translucent one needs the cleared pixels to
    // blend with.
    Touch(r, pixel::A(premultiplied) == 255);
    for (int y = r.y0; y < r.y1; ++y) FillRow(target_->Row(y) + r.x0, premultiplied, r.x1 - r.x0);
}

void Raster::Draw(const QuadDraw& q) {
    if (record_) {
        // The texture's id and version are noted as they stand at recording time, 0 for a quad
        // without one. Replay does not read them.
        record_->push_back({RasterOp::Kind::Draw,
                            {},
                            0,
                            q,
                            q.texture ? q.texture->id() : 0,
                            q.texture ? q.texture->version() : 0});
        return;
    }
    // Folds clip_ into the quad's own clip, so the paths below need to look at q.clip alone.
    // Setting clip_ to kNoClip ends the recursion after one level, and the old value is put back
    // afterwards.
    if (!(clip_ == kNoClip)) {
        QuadDraw c = q;
        c.clip = q.clip.Intersect(clip_);
        const PixelRect keep = clip_;
        clip_ = kNoClip;
        Draw(c);
        clip_ = keep;
        return;
    }
    if (pixel::A(q.tint) == 0) return;
    // Written as !(x > 0) so that a NaN size is rejected along with zero and negative ones. The
    // texture must have at least one texel for the index clamps further on to have a valid range.
    if (q.texture && (q.texture->width() <= 0 || q.texture->height() <= 0 || !(q.src.width > 0) ||
                      !(q.src.height > 0)))
        return;
    if (!Finite(q.origin) || !Finite(q.axisU) || !Finite(q.axisV)) return;
    if (q.radial && q.sweep == 0) return;
    const Vector2 o = q.origin, u = q.axisU, v = q.axisV;
    // A parallelogram reaches its extremes at its corners, so their minimum and maximum bound it.
    // A span from 10.3 to 20.6 becomes pixels 10 up to but not including 21, with centres 10.5 to
    // 20.5.
    const float xs[4] = {o.x, o.x + u.x, o.x + v.x, o.x + u.x + v.x};
    const float ys[4] = {o.y, o.y + u.y, o.y + v.y, o.y + u.y + v.y};
    const PixelRect area = PixelRect{PixelStart(*std::min_element(xs, xs + 4)),
                                     PixelStart(*std::min_element(ys, ys + 4)),
                                     PixelStart(*std::max_element(xs, xs + 4)),
                                     PixelStart(*std::max_element(ys, ys + 4))}
                               .Intersect(q.clip)
                               .Intersect(Bounds());
    if (area.empty()) return;
    const int n = area.x1 - area.x0;
    // The row buffer only grows, and both paths below count on it holding at least n pixels.
    if (static_cast<int>(row_.size()) < n) row_.resize(static_cast<std::size_t>(n));
    // The allowed slant is relative: an axis 1000 pixels long may drift by 0.1 pixel. The zero
    // tests matter because the upright path divides by u.x and v.y. A quarter turn fails this test
    // and takes the general path.
    const bool axisAligned = std::fabs(u.y) <= 1e-4f * std::fabs(u.x) &&
                             std::fabs(v.x) <= 1e-4f * std::fabs(v.y) && u.x != 0 && v.y != 0;
    if (axisAligned) {
        DrawAxisAligned(q, area);
    } else {
        // A turned quad leaves parts of its bounding box untouched, so it can never stand in for a
        // waiting clear. The upright path calls Touch itself, once it knows whether it replaces.
        Touch(area, false);
        DrawGeneral(q, area);
    }
}

// Takes n pixels already in row_, edits them in place and blends them onto dst. The order counts:
// grey comes before the tint, so a tint colours the grey picture. s0, ds and t give the pixel
// centres in quad units for the arc test.
void Raster::FinishRow(const QuadDraw& q, std::uint32_t* dst, int n, float s0, float ds, float t) {
    std::uint32_t* row = row_.data();
    if (q.grey > 0) {
        // Capped because Grey computes 256 - amount in unsigned arithmetic, which would wrap for
        // larger values.
        const std::uint32_t g = std::min<std::uint32_t>(q.grey, 256);
        for (int i = 0; i < n; ++i) row[i] = pixel::Grey(row[i], g);
    }
    if (q.radial) {
        for (int i = 0; i < n; ++i)
            if (!InArc(q, s0 + ds * static_cast<float>(i), t)) row[i] = 0;
    }
    // Without a texture the row already holds the tint colour, so applying it again would darken
    // it.
    BlendRowTint(dst, row, n, q.texture ? q.tint : 0xFFFFFFFFu);
}

// Handles three cases for a textured quad: drawn at its own scale, stretched from one colour, or
// truly scaled. The sign of ux and vy carries mirroring throughout.
void Raster::DrawAxisAligned(const QuadDraw& q, PixelRect area) {
    const int n = area.x1 - area.x0;
    const float ox = q.origin.x, oy = q.origin.y, ux = q.axisU.x, vy = q.axisV.y;
    // Quad units at the first pixel's centre, and per pixel.
    const float s0 = (static_cast<float>(area.x0) + 0.5f - ox) / ux;
    const float ds = 1.0f / ux;
    if (!q.texture) {
        // An arc leaves pixels outside its sector unchanged, so a radial quad does not replace its
        // area even in an opaque colour.
        Touch(area, pixel::A(q.tint) == 255 && !q.radial);
        for (int y = area.y0; y < area.y1; ++y) {
            std::uint32_t* dst = target_->Row(y) + area.x0;
            if (!q.radial) {
                FillRow(dst, q.tint, n);
                continue;
            }
            std::fill(row_.begin(), row_.begin() + n, q.tint);
            FinishRow(q, dst, n, s0, ds, (static_cast<float>(y) + 0.5f - oy) / vy);
        }
        return;
    }
    const Texture& tex = *q.texture;
    // Inclusive range of texels the source rectangle touches: x = 2.25 with width 3.5 ends at 5.75
    // and gives texels 2 to 5. It is cut to the texture and holds at least one texel, so clamping
    // an index to it gives a valid one.
    const int tx0 = std::clamp(static_cast<int>(std::floor(q.src.x)), 0, tex.width() - 1);
    const int tx1 =
        std::clamp(static_cast<int>(std::ceil(q.src.x + q.src.width)) - 1, tx0, tex.width() - 1);
    const int ty0 = std::clamp(static_cast<int>(std::floor(q.src.y)), 0, tex.height() - 1);
    const int ty1 =
        std::clamp(static_cast<int>(std::ceil(q.src.y + q.src.height)) - 1, ty0, tex.height() - 1);
    const float kx = q.src.width / ux, ky = q.src.height / vy;  // texels per pixel, signed
    // Within a thousandth of one texel per pixel in both directions the picture counts as
    // unscaled, and texels are stepped by whole numbers.
    const bool identity =
        std::fabs(std::fabs(kx) - 1) < 1e-3f && std::fabs(std::fabs(ky) - 1) < 1e-3f;

    const bool plain = q.grey == 0 && !q.radial;
    // Nearest texel along an axis drawn at the texture's own scale, so it stays sharp.
    const int stepX = kx > 0 ? 1 : -1;
    // The texel under the first pixel's centre. Mirrored example: origin 26, axis -16, source
    // 0..16 and first pixel 10 give (10.5 - 26) * -1 = 15.5, so texel 15, and stepping by -1
    // reaches texel 0 at the sixteenth pixel.
    const int firstX =
        static_cast<int>(std::floor(q.src.x + (static_cast<float>(area.x0) + 0.5f - ox) * kx));
    const int lastX = firstX + stepX * (n - 1);
    // If both ends are in range, so is everything between, and the row can be read straight from
    // the texture without clamping.
    const bool inRangeX = std::min(firstX, lastX) >= tx0 && std::max(firstX, lastX) <= tx1;
    auto nearestRow = [&](int y) {
        return std::clamp(
            static_cast<int>(std::floor(q.src.y + (static_cast<float>(y) + 0.5f - oy) * ky)), ty0,
            ty1);
    };

    // Opaque texels under an opaque tint stay opaque (a grey keeps alpha): they replace dst.
    const bool replaces = !q.radial && pixel::A(q.tint) == 255 && tex.opaque();
    if (identity) {
        Touch(area, replaces);
        // Copying an opaque row and blending it give the same pixels, so fast_ changes the work
        // done here and not the picture.
        const bool copy = fast_ && replaces && plain;
        for (int y = area.y0; y < area.y1; ++y) {
            const std::uint32_t* srcRow = tex.Row(nearestRow(y));
            std::uint32_t* dst = target_->Row(y) + area.x0;
            if (plain && inRangeX) {
                if (stepX == 1) {
                    if (copy) {
                        CopyRowTint(dst, srcRow + firstX, n, q.tint);
                    } else {
                        BlendRowTint(dst, srcRow + firstX, n, q.tint);
                    }
                } else {
                    // A mirrored row starts at its rightmost texel, which is the pointer
                    // BlendRowReversed expects.
                    BlendRowReversed(dst, srcRow + firstX, n, q.tint);
                }
                continue;
            }
            // Rows that need clamping, grey or an arc are gathered in row_ first, as the texture
            // itself must not be edited.
            std::uint32_t* row = row_.data();
            if (inRangeX) {
                for (int i = 0, t = firstX; i < n; ++i, t += stepX) row[i] = srcRow[t];
            } else {
                for (int i = 0, t = firstX; i < n; ++i, t += stepX)
                    row[i] = srcRow[std::clamp(t, tx0, tx1)];
            }
            FinishRow(q, dst, n, s0, ds, (static_cast<float>(y) + 0.5f - oy) / vy);
        }
        return;
    }

    // A stretched picture of one colour (the middle of a nine-slice panel) is a plain fill.
    if (!q.radial && (tx1 - tx0 + 1) * (ty1 - ty0 + 1) <= 4096) {
        // The size limit, 4096 texels or for instance 64 by 64, bounds what this scan can cost on
        // a picture that turns out not to be uniform. The first differing texel ends it.
        const std::uint32_t first = tex.Row(ty0)[tx0];
        bool uniform = true;
        for (int y = ty0; y <= ty1 && uniform; ++y) {
            const std::uint32_t* r = tex.Row(y);
            for (int x = tx0; x <= tx1; ++x)
                if (r[x] != first) {
                    uniform = false;
                    break;
                }
        }
        if (uniform) {
            // Grey first and then tint, as FinishRow does, but once for the single colour instead
            // of per pixel.
            std::uint32_t c =
                q.grey ? pixel::Grey(first, std::min<std::uint32_t>(q.grey, 256)) : first;
            if (q.tint != 0xFFFFFFFFu) c = pixel::Modulate(c, q.tint);
            Touch(area, pixel::A(c) == 255);
            for (int y = area.y0; y < area.y1; ++y) FillRow(target_->Row(y) + area.x0, c, n);
            return;
        }
    }

    // No Touch here, because DrawScaled rounds the quad to whole pixels and so may write a
    // slightly different area.
    DrawScaled(q, tx0, tx1, ty0, ty1);
}

// To be called once per frame, before its drawing. The sizes drawn in the last frame move to
// seenPrev_, where DrawScaled looks to decide whether a picture is worth keeping.
void Raster::BeginFrame() {
    ++frame_;
    std::swap(seenPrev_, seenNow_);
    seenNow_.clear();
    // Pictures not drawn at that size in the last two frames go.
    for (std::size_t i = 0; i < cache_.size();) {
        // A picture last drawn in frame 10 survives the start of frames 11 and 12 and goes at the
        // start of 13.
        if (cache_[i].lastUse + 2 < frame_) {
            // The size must be read before the next line overwrites the entry. The last entry then
            // fills the hole, and i stays put so that it gets checked too.
            cacheBytes_ -= cache_[i].px.size() * 4;
            cache_[i] = std::move(cache_.back());
            cache_.pop_back();
        } else {
            ++i;
        }
    }
}

// Forgets the sizes seen as well, so a picture must again be drawn in two successive frames before
// it is kept. cacheBytes_ has to match the entries in cache_, hence the reset.
void Raster::ClearCache() {
    cache_.clear();
    seenPrev_.clear();
    seenNow_.clear();
    cacheBytes_ = 0;
}

// A scaled picture is placed on whole pixels (its size rounded), so the same picture at the same
// size samples the same way wherever it is drawn: its pixels can be kept and reused while it
// stays at that size, and a kept copy draws exactly as a fresh one.
void Raster::DrawScaled(const QuadDraw& q, int tx0, int tx1, int ty0, int ty1) {
    const Texture& tex = *q.texture;
    const float ox = q.origin.x, oy = q.origin.y, ux = q.axisU.x, vy = q.axisV.y;
    // Limited to 1e7 so that lround's result fits an int. A quad 63.6 wide is drawn 64 wide, and
    // one that rounds to zero is not drawn.
    const int w = static_cast<int>(std::lround(std::min(std::fabs(ux), 1e7f)));
    const int h = static_cast<int>(std::lround(std::min(std::fabs(vy), 1e7f)));
    if (w <= 0 || h <= 0) return;
    // With a negative axis the quad runs left or up from its origin, so the smaller end is the
    // picture's corner.
    const int qx0 = static_cast<int>(std::lround(std::clamp(std::min(ox, ox + ux), -1e8f, 1e8f)));
    const int qy0 = static_cast<int>(std::lround(std::clamp(std::min(oy, oy + vy), -1e8f, 1e8f)));
    // Rounding can shift an edge from where Draw put it, so the area is worked out anew and row_
    // is checked against the new width.
    const PixelRect area =
        PixelRect{qx0, qy0, qx0 + w, qy0 + h}.Intersect(q.clip).Intersect(Bounds());
    if (area.empty()) return;
    const int n = area.x1 - area.x0;
    if (static_cast<int>(row_.size()) < n) row_.resize(static_cast<std::size_t>(n));
    // Samples of opaque texels are opaque: under an opaque tint they replace dst.
    const bool opaqueTint = !q.radial && pixel::A(q.tint) == 255;
    // Identifies the resampled pixels: texture content, source, size and mirroring. Position,
    // tint, grey and arc are left out because they are applied after sampling, so one kept picture
    // serves all of them. A new texture version simply stops matching, and the old entry ages out.
    const ScaleKey key{tex.id(), tex.version(), q.src, w, h, ux < 0, vy < 0};

    // Quad units for the radial test, as the other paths give them.
    const float s0 = (static_cast<float>(area.x0) + 0.5f - ox) / ux;
    const float ds = 1.0f / ux;
    // Captured by reference in finish and set below, once it is known whether the picture is
    // opaque.
    bool copy = false;
    auto finish = [&](const std::uint32_t* src, int y) {
        std::uint32_t* dst = target_->Row(y) + area.x0;
        if (q.grey == 0 && !q.radial) {
            if (copy) {
                CopyRowTint(dst, src, n, q.tint);
            } else {
                BlendRowTint(dst, src, n, q.tint);
            }
            return;
        }
        // FinishRow edits row_ in place, so pixels from the cache are copied there first and the
        // kept picture stays unchanged. Freshly sampled rows are already in row_.
        if (src != row_.data()) std::copy(src, src + n, row_.begin());
        FinishRow(q, dst, n, s0, ds, (static_cast<float>(y) + 0.5f - oy) / vy);
    };

    CacheEntry* kept = nullptr;
    if (caching_) {
        for (CacheEntry& e : cache_)
            if (e.key == key) kept = &e;
        // One picture may take at most an eighth of the budget, and nothing is evicted to make
        // room: if the total would go over, the picture is sampled afresh this time.
        const std::size_t bytes = 4u * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (!kept && bytes <= kMaxCachedBytes / 8 && cacheBytes_ + bytes <= kMaxCachedBytes &&
            std::find(seenPrev_.begin(), seenPrev_.end(), key) != seenPrev_.end()) {
            // Drawn at this size in the last frame too: worth keeping.
            cache_.push_back({key,
                              std::vector<std::uint32_t>(static_cast<std::size_t>(w) *
                                                         static_cast<std::size_t>(h)),
                              0, false});
            // Taken after push_back, which may move the entries. Nothing is added to cache_ while
            // this pointer is in use.
            kept = &cache_.back();
            cacheBytes_ += kept->px.size() * 4;
            // The whole picture is sampled, even where it is clipped now, because a later draw may
            // show another part of it.
            PrepareColumns(q, w, tx0, tx1);
            for (int j = 0; j < h; ++j)
                ResampleRow(
                    tex, q, h, ty0, ty1, j, 0, w,
                    kept->px.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(w));
            // Found from the samples themselves: a texture with some translucent texels can still
            // have an opaque part, and that part may then be copied.
            kept->opaque = std::all_of(kept->px.begin(), kept->px.end(),
                                       [](std::uint32_t p) { return pixel::A(p) == 255; });
        }
        if (kept) {
            // A new entry starts with lastUse 0, and without this stamp the next BeginFrame could
            // drop it. A picture that is not kept is noted instead, so that the next frame may
            // keep it; the limit bounds the list that has to be searched.
            kept->lastUse = frame_;
        } else if (seenNow_.size() < 4096) {
            seenNow_.push_back(key);
        }
    }
    const bool replaces = opaqueTint && (tex.opaque() || (kept && kept->opaque));
    // Waits until here because a kept picture may prove opaque where its texture is not. It still
    // comes before the first pixel is written.
    Touch(area, replaces);
    copy = fast_ && replaces;
    if (kept) {
        for (int y = area.y0; y < area.y1; ++y)
            finish(kept->px.data() +
                       static_cast<std::size_t>(y - qy0) * static_cast<std::size_t>(w) +
                       (area.x0 - qx0),
                   y);
        return;
    }
    // Without a kept copy only the visible part is sampled. Rows and columns count from the
    // picture's corner (qx0, qy0), so clipping does not change which texels a pixel gets.
    PrepareColumns(q, w, tx0, tx1);
    for (int y = area.y0; y < area.y1; ++y) {
        ResampleRow(tex, q, h, ty0, ty1, y - qy0, area.x0 - qx0, n, row_.data());
        finish(row_.data(), y);
    }
}

// Texel columns of the quad's w pixel columns: an axis at the texture's own scale takes the
// nearest texel, a scaled one two texels and a weight.
void Raster::PrepareColumns(const QuadDraw& q, int w, int tx0, int tx1) {
    // ResampleRow reads these three arrays, so this must have run for the same quad and width
    // before it. They grow together and never shrink, and entries past w are left over from wider
    // pictures.
    if (static_cast<int>(col0_.size()) < w) {
        col0_.resize(static_cast<std::size_t>(w));
        col1_.resize(static_cast<std::size_t>(w));
        colW_.resize(static_cast<std::size_t>(w));
    }
    // Uses the rounded width, so the samples spread evenly over the pixels really drawn.
    const float k = q.src.width / static_cast<float>(w);
    const bool flip = q.axisU.x < 0;
    const bool unit = std::fabs(k - 1) < 1e-3f;
    for (int c = 0; c < w; ++c) {
        // A mirrored quad takes its columns from the far end, which puts the flip into the table
        // and out of the sampling loop.
        const int cc = flip ? w - 1 - c : c;
        int a, b, wt;
        if (unit) {
            a = b = std::clamp(
                static_cast<int>(std::floor(q.src.x + static_cast<float>(cc) + 0.5f)), tx0, tx1);
            wt = 0;
        } else {
            // Pixel centres map to texel centres. Four texels drawn eight wide give k = 0.5:
            // column 1 lands at 1.5 * 0.5 - 0.5 = 0.25, texels 0 and 1 with weight 64, while
            // column 0 lands at -0.25 and takes texel 0 twice.
            Split(q.src.x + (static_cast<float>(cc) + 0.5f) * k - 0.5f, tx0, tx1, a, b, wt);
        }
        col0_[static_cast<std::size_t>(c)] = a;
        col1_[static_cast<std::size_t>(c)] = b;
        colW_[static_cast<std::size_t>(c)] = wt;
    }
}

void Raster::ResampleRow(const Texture& tex, const QuadDraw& q, int h, int ty0, int ty1, int j,
                         int c0, int n, std::uint32_t* out) const {
    // Samples row j of the picture h rows high, n pixels from column c0, into out. The vertical
    // choice of two rows and a weight follows the same rules as the columns and holds for the
    // whole row.
    const float k = q.src.height / static_cast<float>(h);
    const int jj = q.axisV.y < 0 ? h - 1 - j : j;
    int r0, r1, wy;
    if (std::fabs(k - 1) < 1e-3f) {
        r0 = r1 = std::clamp(static_cast<int>(std::floor(q.src.y + static_cast<float>(jj) + 0.5f)),
                             ty0, ty1);
        wy = 0;
    } else {
        Split(q.src.y + (static_cast<float>(jj) + 0.5f) * k - 0.5f, ty0, ty1, r0, r1, wy);
    }
    const std::uint32_t* row0 = tex.Row(r0);
    const std::uint32_t* row1 = tex.Row(r1);
    const std::int32_t* a = col0_.data() + c0;
    const std::int32_t* b = col1_.data() + c0;
    const std::int32_t* cw = colW_.data() + c0;
    const auto w = static_cast<std::uint32_t>(wy);
#if defined(__SSE2__)
    if (fast_) {
        // Four pixels at a time, with Lerp2's arithmetic per 16-bit channel.
        const __m128i zero = _mm_setzero_si128();
        // Collects four texels from scattered columns. The arguments run from the highest lane
        // down, so pixel i ends in the lowest lane and the store below writes them in order.
        auto texels = [&](const std::uint32_t* r, const std::int32_t* c, int i) {
            return _mm_set_epi32(static_cast<int>(r[c[i + 3]]), static_cast<int>(r[c[i + 2]]),
                                 static_cast<int>(r[c[i + 1]]), static_cast<int>(r[c[i]]));
        };
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i wx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cw + i));
            __m128i px;
            // With no weight on the second row the vertical blend would return the first row
            // unchanged, (x * 256) >> 8 = x, so skipping it saves the reads and alters nothing.
            if (wy == 0) {
                const __m128i ta = texels(row0, a, i), tb = texels(row0, b, i);
                __m128i wxlo, wxhi;
                SpreadWeights(wx, wxlo, wxhi);
                px = _mm_packus_epi16(
                    Lerp16(_mm_unpacklo_epi8(ta, zero), _mm_unpacklo_epi8(tb, zero), wxlo),
                    Lerp16(_mm_unpackhi_epi8(ta, zero), _mm_unpackhi_epi8(tb, zero), wxhi));
            } else {
                px = Bilinear4(texels(row0, a, i), texels(row0, b, i), texels(row1, a, i),
                               texels(row1, b, i), wx, _mm_set1_epi32(wy));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), px);
        }
        // The last 0 to 3 pixels, blended across and then down like the groups above.
        for (; i < n; ++i) {
            const std::uint32_t wx = static_cast<std::uint32_t>(cw[i]);
            out[i] = wy == 0 ? Lerp2(row0[a[i]], row0[b[i]], wx)
                             : Lerp2(Lerp2(row0[a[i]], row0[b[i]], wx),
                                     Lerp2(row1[a[i]], row1[b[i]], wx), w);
        }
        return;
    }
#endif
    if (wy == 0) {
        for (int i = 0; i < n; ++i)
            out[i] = Lerp2(row0[a[i]], row0[b[i]], static_cast<std::uint32_t>(cw[i]));
    } else {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t wx = static_cast<std::uint32_t>(cw[i]);
            out[i] = Lerp2(Lerp2(row0[a[i]], row0[b[i]], wx), Lerp2(row1[a[i]], row1[b[i]], wx), w);
        }
    }
}

// Walks the bounding box row by row and maps each pixel centre back into quad units (s, t). It
// narrows the row to the part that can be inside, samples that into row_ and blends it.
void Raster::DrawGeneral(const QuadDraw& q, PixelRect area) {
    const Vector2 o = q.origin, u = q.axisU, v = q.axisV;
    // Signed area of the quad in pixels. A quad collapsed to a line has no inverse, and the
    // negated comparison also stops a NaN.
    const float det = u.x * v.y - v.x * u.y;
    if (!(std::fabs(det) > 1e-9f)) return;
    // Example: u = (0, 10) and v = (-20, 0) give det = 200, so one pixel to the right leaves s
    // alone and changes t by -10 / 200 = -0.05.
    const float inv = 1.0f / det;
    // (s, t) = inverse([u v]) * (p - o)
    const float dsdx = v.y * inv, dtdx = -u.y * inv;
    const float dsdy = -v.x * inv, dtdy = u.x * inv;
    const int n = area.x1 - area.x0;
    const Texture* tex = q.texture;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    if (tex) {
        tx0 = std::clamp(static_cast<int>(std::floor(q.src.x)), 0, tex->width() - 1);
        tx1 = std::clamp(static_cast<int>(std::ceil(q.src.x + q.src.width)) - 1, tx0,
                         tex->width() - 1);
        ty0 = std::clamp(static_cast<int>(std::floor(q.src.y)), 0, tex->height() - 1);
        ty1 = std::clamp(static_cast<int>(std::ceil(q.src.y + q.src.height)) - 1, ty0,
                         tex->height() - 1);
    }
    // Texel coordinates step in 16.16 fixed point along a row.
    constexpr float kOne = 65536.0f;
    const float dudx = dsdx * q.src.width, dvdx = dtdx * q.src.height;
    // A step of 0.75 texel becomes 49152. The clamp to 1e9 keeps the value within int32 before
    // rounding.
    const auto du = static_cast<std::int32_t>(std::lround(std::clamp(dudx * kOne, -1e9f, 1e9f)));
    const auto dv = static_cast<std::int32_t>(std::lround(std::clamp(dvdx * kOne, -1e9f, 1e9f)));
    for (int y = area.y0; y < area.y1; ++y) {
        const float px = static_cast<float>(area.x0) + 0.5f - o.x,
                    py = static_cast<float>(y) + 0.5f - o.y;
        // Worked out from the pixel centre anew for each row, so rounding errors do not build up
        // from row to row.
        const float s0 = px * dsdx + py * dsdy;
        const float t0 = px * dtdx + py * dtdy;
        // The pixels of this row inside the quad: 0 <= s < 1 and 0 <= t < 1, found per axis and
        // widened by one, then tested exactly.
        float lo = 0, hi = static_cast<float>(n);
        // Finds where a0 + da * i crosses 0 and 1. For a0 = -0.5 and da = 0.1 that is i = 5 and
        // 15, which widens to 4..16. A coordinate that does not change along the row is either
        // inside throughout or empties the row through hi = -1.
        auto limit = [&](float a0, float da) {
            if (da == 0) {
                if (!(a0 >= 0 && a0 < 1)) hi = -1;
                return;
            }
            float e0 = (0 - a0) / da, e1 = (1 - a0) / da;
            // A falling coordinate meets 1 before 0.
            if (e0 > e1) std::swap(e0, e1);
            lo = std::max(lo, std::floor(e0) - 1);
            hi = std::min(hi, std::ceil(e1) + 1);
        };
        limit(s0, dsdx);
        limit(t0, dtdx);
        // Brought into 0..n before the conversion, since a tiny da can put the crossings far
        // outside the range of int.
        const int i0 = static_cast<int>(std::clamp(lo, 0.0f, static_cast<float>(n)));
        const int i1 = static_cast<int>(std::clamp(hi, 0.0f, static_cast<float>(n)));
        if (i1 <= i0) continue;
        std::uint32_t* row = row_.data();
        const float s = s0 + dsdx * static_cast<float>(i0), t = t0 + dtdx * static_cast<float>(i0);
        // The half texel moves the coordinate to texel centres, as Split expects of its input, so
        // the whole part names the first texel and the fraction weighs the second.
        const auto U = static_cast<std::int32_t>(
            std::lround(std::clamp((q.src.x + s * q.src.width - 0.5f) * kOne, -1e9f, 1e9f)));
        const auto V = static_cast<std::int32_t>(
            std::lround(std::clamp((q.src.y + t * q.src.height - 0.5f) * kOne, -1e9f, 1e9f)));
        SampleGeneralRow(q, row, i0, i1, s, t, dsdx, dtdx, U, V, du, dv, tx0, tx1, ty0, ty1);
        // The pixels found to be outside are clear and leave dst alone. An untextured row already
        // holds the tint, so it gets the neutral one.
        BlendRowTint(target_->Row(y) + area.x0 + i0, row + i0, i1 - i0, tex ? q.tint : 0xFFFFFFFFu);
    }
}

// One row of a turned or freely scaled quad into row[i0, i1): the pixels whose centres fall inside
// it (0 <= s, t < 1, stepped in floats) sample the texture bilinearly at (U, V) (16.16, stepped
// in integers); the others are clear. The fast way takes four pixels at a time and leaves out
// the clamping where all four texel squares lie inside the source; it gives the same bits.
void Raster::SampleGeneralRow(const QuadDraw& q, std::uint32_t* row, int i0, int i1, float s,
                              float t, float dsdx, float dtdx, std::int32_t U, std::int32_t V,
                              std::int32_t du, std::int32_t dv, int tx0, int tx1, int ty0,
                              int ty1) const {
    const Texture* tex = q.texture;
    const std::uint32_t grey = std::min<std::uint32_t>(q.grey, 256);
    auto inside = [&](float ss, float tt) {
        return ss >= 0 && ss < 1 && tt >= 0 && tt < 1 && (!q.radial || InArc(q, ss, tt));
    };
    // The shift rounds towards minus infinity, so negative coordinates work as with floor: -0.25
    // is -16384, giving texel -1 and weight 192. The texel index is clamped only after the weight
    // is taken.
    auto sample = [&](std::int32_t uu, std::int32_t vv) {
        const int ix = uu >> 16, iy = vv >> 16;
        const auto wx = static_cast<std::uint32_t>((uu >> 8) & 0xFF),
                   wy = static_cast<std::uint32_t>((vv >> 8) & 0xFF);
        const int a = std::clamp(ix, tx0, tx1), b = std::clamp(ix + 1, tx0, tx1);
        const std::uint32_t* r0 = tex->Row(std::clamp(iy, ty0, ty1));
        const std::uint32_t* r1 = tex->Row(std::clamp(iy + 1, ty0, ty1));
        std::uint32_t p = Lerp2(Lerp2(r0[a], r0[b], wx), Lerp2(r1[a], r1[b], wx), wy);
        if (grey) p = pixel::Grey(p, grey);
        return p;
    };
    int i = i0;
#if defined(__SSE2__)
    // Untextured and radial quads are left to the loop at the end, since the four-pixel code has
    // no arc test.
    if (fast_ && tex && !q.radial) {
        const std::uint32_t* base = tex->pixels();
        // Rows follow one another without padding, so the texel below is width() further on.
        const std::ptrdiff_t stride = tex->width();
        const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi32(0xFF);
        const __m128i strides = _mm_set1_epi32(static_cast<int>(stride));
        // Multiples are formed with Step so that a jump of four wraps to the same value as four
        // single steps.
        const std::int32_t du2 = Step(du, du), du3 = Step(du2, du), du4 = Step(du2, du2);
        const std::int32_t dv2 = Step(dv, dv), dv3 = Step(dv2, dv), dv4 = Step(dv2, dv2);
        const __m128i du4s = _mm_set1_epi32(du4), dv4s = _mm_set1_epi32(dv4);
        // U and V of the four pixels, one a lane, stepped as the scalars are (wrapping).
        __m128i us = _mm_set_epi32(Step(U, du3), Step(U, du2), Step(U, du), U);
        __m128i vs = _mm_set_epi32(Step(V, dv3), Step(V, dv2), Step(V, dv), V);
        auto in = [](float ss, float tt) { return ss >= 0 && ss < 1 && tt >= 0 && tt < 1; };
        // Two pixels' texel pairs [a0 b0], [a1 b1] as the 16-bit channels of a0 a1 and b0 b1.
        auto split = [&](__m128i p0, __m128i p1, __m128i& as, __m128i& bs) {
            const __m128i ab =
                _mm_shuffle_epi32(_mm_unpacklo_epi64(p0, p1), _MM_SHUFFLE(3, 1, 2, 0));
            as = _mm_unpacklo_epi8(ab, zero);
            bs = _mm_unpackhi_epi8(ab, zero);
        };
        auto pair = [](const std::uint32_t* p) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        };
        for (; i + 4 <= i1; i += 4) {
            // s and t step exactly as one pixel at a time; both monotonic, so the first and the
            // last of four inside means all four are.
            const float s1 = s + dsdx, s2 = s1 + dsdx, s3 = s2 + dsdx;
            const float t1 = t + dtdx, t2 = t1 + dtdx, t3 = t2 + dtdx;
            const bool first = in(s, t), last = in(s3, t3);
            // One bit per pixel, bit 0 for the first: 14 means that just the first is outside.
            // Within the loop this name hides the lambda above.
            const int inside = first && last ? 15
                                             : (first ? 1 : 0) | (in(s1, t1) ? 2 : 0) |
                                                   (in(s2, t2) ? 4 : 0) | (last ? 8 : 0);
            __m128i px = zero;
            if (inside != 0) {
                const std::int32_t u3 = Step(U, du3), v3 = Step(V, dv3);
                // All four texel squares inside the source, from the first and the last (U and V
                // are linear along the row, unless they wrapped).
                const bool linear = std::int64_t{U} + 3 * std::int64_t{du} == u3 &&
                                    std::int64_t{V} + 3 * std::int64_t{dv} == v3;
                // The extremes of the group lie at its ends. The tests below add 1 because a
                // sample also reads the texel to the right and the one beneath.
                const int xa = std::min(U, u3) >> 16, xb = std::max(U, u3) >> 16;
                const int ya = std::min(V, v3) >> 16, yb = std::max(V, v3) >> 16;
                const bool within =
                    linear && xa >= tx0 && xb + 1 <= tx1 && ya >= ty0 && yb + 1 <= ty1;
                // Bits 8 to 15 of the coordinate are the weight in 1/256, and the mask removes the
                // whole part, sign included.
                const __m128i wx = _mm_and_si128(_mm_srli_epi32(us, 8), byte);
                const __m128i wy = _mm_and_si128(_mm_srli_epi32(vs, 8), byte);
                if (within) {
                    // Offsets of the top-left texels: row * stride + column (rows and the stride
                    // are below 2^15 here, so a 16-bit multiply-add does it).
                    const __m128i off = _mm_add_epi32(
                        _mm_madd_epi16(_mm_srai_epi32(vs, 16), strides), _mm_srai_epi32(us, 16));
                    const std::uint32_t* p0 = base + _mm_cvtsi128_si32(off);
                    const std::uint32_t* p1 =
                        base + _mm_cvtsi128_si32(_mm_shuffle_epi32(off, _MM_SHUFFLE(1, 1, 1, 1)));
                    const std::uint32_t* p2 =
                        base + _mm_cvtsi128_si32(_mm_shuffle_epi32(off, _MM_SHUFFLE(2, 2, 2, 2)));
                    const std::uint32_t* p3 =
                        base + _mm_cvtsi128_si32(_mm_shuffle_epi32(off, _MM_SHUFFLE(3, 3, 3, 3)));
                    __m128i a01, b01, c01, d01, a23, b23, c23, d23;
                    split(pair(p0), pair(p1), a01, b01);
                    // The same columns one row down; within has already made sure that this row
                    // belongs to the source.
                    split(pair(p0 + stride), pair(p1 + stride), c01, d01);
                    split(pair(p2), pair(p3), a23, b23);
                    split(pair(p2 + stride), pair(p3 + stride), c23, d23);
                    __m128i wxlo, wxhi, wylo, wyhi;
                    SpreadWeights(wx, wxlo, wxhi);
                    SpreadWeights(wy, wylo, wyhi);
                    const __m128i lo = Lerp16(Lerp16(a01, b01, wxlo), Lerp16(c01, d01, wxlo), wylo);
                    const __m128i hi = Lerp16(Lerp16(a23, b23, wxhi), Lerp16(c23, d23, wxhi), wyhi);
                    px = _mm_packus_epi16(lo, hi);
                } else {
                    // Near the source's edge, or after a wrap, the four pixels are clamped singly
                    // as in sample and only the blending is shared.
                    std::uint32_t ta[4], tb[4], tc[4], td[4];
                    const std::int32_t uk[4] = {U, Step(U, du), Step(U, du2), u3},
                                       vk[4] = {V, Step(V, dv), Step(V, dv2), v3};
                    for (int k = 0; k < 4; ++k) {
                        const int ix = uk[k] >> 16, iy = vk[k] >> 16;
                        const int a = std::clamp(ix, tx0, tx1), b = std::clamp(ix + 1, tx0, tx1);
                        const std::uint32_t* r0 = tex->Row(std::clamp(iy, ty0, ty1));
                        const std::uint32_t* r1 = tex->Row(std::clamp(iy + 1, ty0, ty1));
                        ta[k] = r0[a];
                        tb[k] = r0[b];
                        tc[k] = r1[a];
                        td[k] = r1[b];
                    }
                    auto vec = [](const std::uint32_t* v) {
                        return _mm_set_epi32(static_cast<int>(v[3]), static_cast<int>(v[2]),
                                             static_cast<int>(v[1]), static_cast<int>(v[0]));
                    };
                    px = Bilinear4(vec(ta), vec(tb), vec(tc), vec(td), wx, wy);
                }
                if (grey) {
                    // Greying goes pixel by pixel through pixel::Grey to keep its exact rounding.
                    // The aligned load and store need the 16-byte alignment.
                    alignas(16) std::uint32_t g[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(g), px);
                    for (std::uint32_t& c : g) c = pixel::Grey(c, grey);
                    px = _mm_load_si128(reinterpret_cast<const __m128i*>(g));
                }
                if (inside != 15) {
                    // Negating a bit gives 0 or all ones, so the mask clears the pixels that fall
                    // outside the quad.
                    const __m128i keep = _mm_set_epi32(-(inside >> 3 & 1), -(inside >> 2 & 1),
                                                       -(inside >> 1 & 1), -(inside & 1));
                    px = _mm_and_si128(px, keep);
                }
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), px);
            // Reached by repeated addition and not as s + 4 * dsdx, which could round differently
            // and change the inside test at an edge.
            s = s3 + dsdx;
            t = t3 + dtdx;
            U = Step(U, du4);
            V = Step(V, dv4);
            // The vector and scalar coordinates move together: the vectors give offsets and
            // weights, and the scalars give the range tests and the start of the final loop.
            us = _mm_add_epi32(us, du4s);
            vs = _mm_add_epi32(vs, dv4s);
        }
    }
#endif
    // Continues from wherever the groups of four stopped, or does the whole row if they did not
    // run.
    for (; i < i1; ++i, s += dsdx, t += dtdx, U = Step(U, du), V = Step(V, dv)) {
        if (!inside(s, t)) {
            row[i] = 0;
        } else {
            row[i] = tex ? sample(U, V) : q.tint;
        }
    }
}

}  // namespace engine
