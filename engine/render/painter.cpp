#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

namespace {

constexpr float kMaxCoord = 1e6f;

bool Ok(float v) {
    return std::isfinite(v) && std::fabs(v) < kMaxCoord;
}
bool Ok(Vector2 p) {
    return Ok(p.x) && Ok(p.y);
}

float SignedArea(const std::vector<Vector2>& c) {
    float a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Vector2 p = c[i], q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(std::ceil(2 * Mathf::PI * std::max(radius, 0.0f) / 2.0f)),
                      16, 512);
}

}  // namespace

Paint Paint::Linear(Vector2 p0, Color c0, Vector2 p1, Color c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = p0;
    p.p1 = p1;
    p.from = c0;
    p.to = c1;
    return p;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.radius = radius;
    p.from = inner;
    p.to = outer;
    return p;
}

// --- contours ------------------------------------------------------------------------------------

Painter::Contour Painter::Ellipse(Vector2 c, Vector2 r, bool reverse) {
    Contour out;
    const int n = SegmentsFor(std::max(r.x, r.y));
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a =
            2 * Mathf::PI * static_cast<float>(reverse ? n - i : i) / static_cast<float>(n);
        out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
    return out;
}

Painter::Contour Painter::RoundedRect(Rect r, float radius, bool reverse) {
    Contour out;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    if (radius <= 0.01f) {
        out = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    } else {
        const int per = std::max(4, SegmentsFor(radius) / 4);
        const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                                    {r.xMax() - radius, r.yMax() - radius},
                                    {r.x + radius, r.yMax() - radius},
                                    {r.x + radius, r.y + radius}};
        // Corners in order top-right, bottom-right, bottom-left, top-left (y down).
        const float startAngle[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i <= per; ++i) {
                const float a = startAngle[k] +
                                (Mathf::PI / 2) * static_cast<float>(i) / static_cast<float>(per);
                out.push_back(
                    {centres[k].x + radius * std::cos(a), centres[k].y + radius * std::sin(a)});
            }
        }
    }
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}

void Painter::AddThickSegment(std::vector<Contour>& out, Vector2 a, Vector2 b, float width) {
    const Vector2 d = b - a;
    const float len = d.magnitude();
    if (len <= 1e-6f) return;
    const Vector2 n = Vector2{-d.y, d.x} * (width / 2 / len);
    out.push_back({a + n, b + n, b - n, a - n});
}

// --- filling -------------------------------------------------------------------------------------

// Signed-area coverage accumulation: each edge adds, to the cells it crosses, the area it
// leaves to its right; a running sum along each row gives the coverage. Contours of the same
// turn add up (clamped to full), opposite turns cancel (holes).
void Painter::FillContours(const std::vector<Contour>& contours, const Paint& paint) {
    const int w = target_.width(), h = target_.height();
    if (w <= 0 || h <= 0) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Contour& c : contours) {
        for (Vector2 p : c) {
            if (!Ok(p)) return;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
              y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(maxX)) + 1),
              y1 = std::min(h, static_cast<int>(std::ceil(maxY)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    const int bw = x1 - x0, bh = y1 - y0;
    const std::size_t stride = static_cast<std::size_t>(bw) + 2;
    acc_.assign(stride * static_cast<std::size_t>(bh), 0.0f);
    const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
    const float right = static_cast<float>(bw);

    auto line = [&](Vector2 p, Vector2 q) {
        // Into the box's coordinates; x clamped to it (what lies left of it covers its first
        // column).
        p = {p.x - fx0, p.y - fy0};
        q = {q.x - fx0, q.y - fy0};
        if (p.y == q.y) return;
        float dir = 1;
        if (p.y > q.y) {
            std::swap(p, q);
            dir = -1;
        }
        const float dxdy = (q.x - p.x) / (q.y - p.y);
        const float yStart = std::max(p.y, 0.0f), yEnd = std::min(q.y, static_cast<float>(bh));
        if (yStart >= yEnd) return;
        float x = p.x + (yStart - p.y) * dxdy;
        for (int y = static_cast<int>(yStart); y < bh && static_cast<float>(y) < yEnd; ++y) {
            const float top = std::max(static_cast<float>(y), yStart);
            const float bottom = std::min(static_cast<float>(y + 1), yEnd);
            const float dy = bottom - top;
            const float xnext = x + dxdy * dy;
            const float d = dy * dir;
            float xa = std::clamp(std::min(x, xnext), 0.0f, right);
            float xb = std::clamp(std::max(x, xnext), 0.0f, right);
            float* row = acc_.data() + static_cast<std::size_t>(y) * stride;
            const float xaf = std::floor(xa);
            const int xai = static_cast<int>(xaf);
            const float xbc = std::ceil(xb);
            const int xbi = static_cast<int>(xbc);
            if (xbi <= xai + 1) {
                const float xm = 0.5f * (xa + xb) - xaf;
                row[xai] += d - d * xm;
                row[xai + 1] += d * xm;
            } else {
                const float s = 1.0f / (xb - xa);
                const float xf = xa - xaf;
                const float a0 = 0.5f * s * (1 - xf) * (1 - xf);
                const float xlf = xb - xbc + 1;
                const float am = 0.5f * s * xlf * xlf;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - xf);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
            }
            x = xnext;
        }
    };
    for (const Contour& c : contours) {
        for (std::size_t i = 0, n = c.size(); i < n; ++i) line(c[i], c[(i + 1) % n]);
    }
    const bool solid = paint.kind == Paint::Kind::Solid;
    const std::uint32_t solidPx = pixel::FromColor(paint.from);
    // A linear gradient along an axis (nearly all of the art's) repeats along the other: its
    // colours are worked out once per row or per column, by the same arithmetic, so the pixels
    // are the same as working each one out.
    const bool linear = paint.kind == Paint::Kind::Linear;
    const bool vertical = linear && paint.p1.x - paint.p0.x == 0;
    const bool horizontal = linear && !vertical && paint.p1.y - paint.p0.y == 0;
    auto colourAt = [&](int x, int y) {
        return pixel::FromColor(
            paint.At({fx0 + static_cast<float>(x) + 0.5f, fy0 + static_cast<float>(y) + 0.5f}));
    };
    if (horizontal) {
        columns_.resize(static_cast<std::size_t>(bw));
        for (int x = 0; x < bw; ++x) columns_[static_cast<std::size_t>(x)] = colourAt(x, 0);
    }
    for (int y = 0; y < bh; ++y) {
        const float* row = acc_.data() + static_cast<std::size_t>(y) * stride;
        std::uint32_t* dst = target_.Row(y0 + y) + x0;
        const std::uint32_t rowPx = vertical ? colourAt(0, y) : solidPx;
        const bool sameAlongRow = solid || vertical;
        float sum = 0;
        for (int x = 0; x < bw; ++x) {
            sum += row[x];
            const float cov = std::min(1.0f, std::fabs(sum));
            const std::uint32_t k = static_cast<std::uint32_t>(cov * 255.0f + 0.5f);
            if (k == 0) continue;
            const std::uint32_t src = sameAlongRow ? rowPx
                                      : horizontal ? columns_[static_cast<std::size_t>(x)]
                                                   : colourAt(x, y);
            if (k >= 255 && pixel::A(src) == 255) {
                dst[x] = src;  // what blending an opaque pixel over gives
            } else {
                dst[x] = pixel::Over(dst[x], k >= 255 ? src : pixel::Scale(src, k));
            }
        }
    }
    target_.MarkModified();
}

void Painter::FillRect(Rect r, const Paint& p) {
    FillContours({RoundedRect(r, 0, false)}, p);
}

void Painter::FillRoundedRect(Rect r, float radius, const Paint& p) {
    if (!(r.width > 0 && r.height > 0)) return;
    FillContours({RoundedRect(r, radius, false)}, p);
}

void Painter::FillCircle(Vector2 c, float radius, const Paint& p) {
    FillEllipse(c, {radius, radius}, p);
}

void Painter::FillEllipse(Vector2 c, Vector2 r, const Paint& p) {
    if (!(r.x > 0 && r.y > 0)) return;
    FillContours({Ellipse(c, r, false)}, p);
}

void Painter::FillPolygon(std::span<const Vector2> pts, const Paint& p) {
    if (pts.size() < 3) return;
    FillContours({Contour(pts.begin(), pts.end())}, p);
}

// --- strokes -------------------------------------------------------------------------------------

void Painter::StrokeRect(Rect r, float width, const Paint& p) {
    StrokeRoundedRect(r, 0, width, p);
}

void Painter::StrokeRoundedRect(Rect r, float radius, float width, const Paint& p) {
    if (!(width > 0) || !(r.width > 0 && r.height > 0)) return;
    const float hw = width / 2;
    const Rect outer{r.x - hw, r.y - hw, r.width + width, r.height + width};
    const Rect inner{r.x + hw, r.y + hw, r.width - width, r.height - width};
    std::vector<Contour> cs{RoundedRect(outer, radius + hw, false)};
    if (inner.width > 0 && inner.height > 0)
        cs.push_back(RoundedRect(inner, std::max(0.0f, radius - hw), true));
    FillContours(cs, p);
}

void Painter::StrokeCircle(Vector2 c, float radius, float width, const Paint& p) {
    StrokeEllipse(c, {radius, radius}, width, p);
}

void Painter::StrokeEllipse(Vector2 c, Vector2 r, float width, const Paint& p) {
    if (!(width > 0) || !(r.x > 0 && r.y > 0)) return;
    const float hw = width / 2;
    std::vector<Contour> cs{Ellipse(c, {r.x + hw, r.y + hw}, false)};
    if (r.x > hw && r.y > hw) cs.push_back(Ellipse(c, {r.x - hw, r.y - hw}, true));
    FillContours(cs, p);
}

void Painter::StrokePolyline(std::span<const Vector2> pts, float width, const Paint& p) {
    if (pts.size() < 2 || !(width > 0)) return;
    std::vector<Contour> cs;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) AddThickSegment(cs, pts[i], pts[i + 1], width);
    for (Vector2 v : pts)
        cs.push_back(Ellipse(v, {width / 2, width / 2}, false));  // round joins and caps
    for (Contour& c : cs)
        if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    FillContours(cs, p);
}

void Painter::StrokePolygon(std::span<const Vector2> pts, float width, const Paint& p) {
    if (pts.size() < 2) return;
    std::vector<Vector2> closed(pts.begin(), pts.end());
    closed.push_back(pts.front());
    StrokePolyline(closed, width, p);
}

void Painter::Line(Vector2 a, Vector2 b, float width, const Paint& p) {
    const Vector2 pts[2] = {a, b};
    StrokePolyline(pts, width, p);
}

// --- text and images -----------------------------------------------------------------------------

void Painter::DrawText(std::string_view text, Rect box, const TextStyle& style) {
    TextBitmap bmp;
    TextLayout::Bake(text, style, {box.width, box.height}, bmp);
    if (!bmp.tinted || bmp.tinted->width() == 0) return;
    Raster raster(target_);
    auto put = [&](const Texture& layer, std::uint32_t tint) {
        QuadDraw q;
        q.texture = &layer;
        q.src = {0, 0, static_cast<float>(layer.width()), static_cast<float>(layer.height())};
        q.origin = {std::round(box.x + bmp.offset.x), std::round(box.y + bmp.offset.y)};
        q.axisU = {static_cast<float>(layer.width()), 0};
        q.axisV = {0, static_cast<float>(layer.height())};
        q.tint = tint;
        raster.Draw(q);
    };
    if (bmp.fixed) put(*bmp.fixed, 0xFFFFFFFFu);
    put(*bmp.tinted, pixel::FromColor(style.color));
    target_.MarkModified();
}

void Painter::DrawTexture(const Texture& source, Vector2 topLeft, float scale, Color tint) {
    if (!(scale > 0) || !Ok(topLeft)) return;
    Raster raster(target_);
    QuadDraw q;
    q.texture = &source;
    q.src = {0, 0, static_cast<float>(source.width()), static_cast<float>(source.height())};
    q.origin = topLeft;
    q.axisU = {static_cast<float>(source.width()) * scale, 0};
    q.axisV = {0, static_cast<float>(source.height()) * scale};
    q.tint = pixel::FromColor(tint);
    raster.Draw(q);
    target_.MarkModified();
}

}  // namespace engine
