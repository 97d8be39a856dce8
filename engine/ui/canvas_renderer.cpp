/*
 * Sizes and lays out root canvases, and walks their trees to draw them or to find what lies under
 * a point. Draw and Raycast both start from RootState and run the same Walk with a different
 * visitor, so hits use the placement and masks that drawing uses. The walk state is passed by
 * value: what a group, mask or child changes in it reaches the subtree below and no sibling. Both
 * read the rectangles as Update last left them.
 */
#include "engine/ui/canvas_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

struct WalkState {
    Transform::Affine toBuffer;
    Rect rect{};
    bool hasRect = false;
    float alpha = 1;
    bool blocks = true;
    float cx0 = -1e9f, cy0 = -1e9f, cx1 = 1e9f, cy1 = 1e9f;  // clip, buffer pixels
};

// Narrows the clip to the upright bounds of the transformed rectangle, so a rotated mask clips to
// its bounding box, not to its slanted edges.
void ClipTo(WalkState& st, const Transform::Affine& m, const Rect& r) {
    const Rect b = m.TransformBounds(r);
    st.cx0 = std::max(st.cx0, b.x);
    st.cy0 = std::max(st.cy0, b.y);
    st.cx1 = std::min(st.cx1, b.xMax());
    st.cy1 = std::min(st.cy1, b.yMax());
}

// Gives the first pixel whose centre lies at or past v: 10.5 gives 10, 10.6 gives 11. Two areas
// that share an edge therefore neither overlap nor leave a gap. The clamp keeps the cast within
// the range of int.
int Edge(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -1e8f, 1e8f) - 0.5f));
}

// What a component is to the walk, by its dynamic type, found once per type: a cast per
// component and kind on every walk (each frame's drawing and hit test) compares type names.
enum Kind : std::uint8_t { kGroup = 1, kGraphic = 2, kMask = 4, kCanvas = 8 };

// Returns a set of bits, as one type can be several kinds. The table is per thread and so needs no
// lock.
std::uint8_t KindsOf(Component& c) {
    thread_local std::unordered_map<const std::type_info*, std::uint8_t> known;
    const std::type_info* type = &typeid(c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    std::uint8_t k = 0;
    if (dynamic_cast<CanvasGroup*>(&c)) k |= kGroup;
    if (dynamic_cast<Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<RectMask2D*>(&c)) k |= kMask;
    if (dynamic_cast<Canvas*>(&c)) k |= kCanvas;
    known.emplace(type, k);
    return k;
}

// The bit records that the dynamic_cast succeeded for this dynamic type, which is what makes the
// static_cast valid. Callers must pair T with its own kind, since nothing else checks it.
template <class T>
T* As(Component& c, Kind k) {
    return (KindsOf(c) & k) ? static_cast<T*>(&c) : nullptr;
}

RectTransform* AsRect(Transform& t) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(t);
    auto it = known.find(type);
    if (it == known.end())
        it = known.emplace(type, dynamic_cast<RectTransform*>(&t) != nullptr).first;
    return it->second ? static_cast<RectTransform*>(&t) : nullptr;
}

// Handles one object in a fixed order: groups, its own graphics, masks, then children. A group
// thus fades graphics on its own object, while a mask clips the children but not the graphics
// beside it. `top` marks the canvas the walk began at, which must not be turned away by the
// override test below.
template <class Visit>
void Walk(GameObject& go, WalkState st, bool top, Visit& visit) {
    if (!top && !go.activeSelf()) return;
    const auto& comps = go.components();
    // The union of kinds lets each loop below end at once on objects that have nothing for it.
    std::uint8_t kinds = 0;
    for (const auto& comp : comps) kinds |= KindsOf(*comp);
    if (!top && (kinds & kCanvas)) {
        if (auto* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting())
            return;  // draws on its own
    }
    for (const auto& comp : comps) {
        if (!(kinds & kGroup)) break;
        if (auto* g = As<CanvasGroup>(*comp, kGroup); g && g->enabled()) {
            // Nested groups of 0.5 and 0.5 give 0.25; if the inner one ignores its parents, the
            // result is its own 0.5.
            if (g->ignoreParentGroups()) {
                st.alpha = g->alpha();
                st.blocks = g->blocksRaycasts();
            } else {
                st.alpha *= g->alpha();
                st.blocks = st.blocks && g->blocksRaycasts();
            }
        }
    }
    if (!visit.Interested(st)) return;
    for (const auto& comp : comps) {
        if (!(kinds & kGraphic)) break;
        if (auto* gr = As<Graphic>(*comp, kGraphic); gr && gr->isActiveAndEnabled()) visit(*gr, st);
    }
    for (const auto& comp : comps) {
        if (!(kinds & kMask)) break;
        if (auto* m = As<RectMask2D>(*comp, kMask); m && m->enabled() && st.hasRect)
            ClipTo(st, st.toBuffer, st.rect);
    }
    if (st.cx1 <= st.cx0 || st.cy1 <= st.cy0) return;  // clipped away
    // Under a plain transform there is no rectangle to anchor to, so children are placed against
    // an empty one.
    const Rect parentRect = st.hasRect ? st.rect : Rect{};
    for (const auto& child : go.transform().children()) {
        // A fresh copy for each child, so siblings all start from the parent's state.
        WalkState cs = st;
        Transform& t = child->transform();
        if (auto* rt = AsRect(t)) {
            cs.toBuffer = st.toBuffer * rt->LocalMatrixIn(parentRect);
            cs.rect = rt->RectIn(parentRect);
            cs.hasRect = true;
        } else {
            // A plain transform still passes on its matrix, alpha and clip, but has no rectangle,
            // so both visitors pass over graphics on it while its descendants may have one again.
            cs.toBuffer = st.toBuffer * t.LocalMatrix();
            cs.rect = {};
            cs.hasRect = false;
        }
        Walk(*child, cs, false, visit);
    }
}

WalkState RootState(Canvas& canvas, const ViewTransform& view) {
    WalkState st;
    st.toBuffer = view.worldToBuffer * canvas.transform().LocalToWorld();
    if (RectTransform* rt = canvas.rectTransform()) {
        st.rect = rt->rect();
        st.hasRect = true;
    }
    st.cx0 = static_cast<float>(view.viewport.x0);
    st.cy0 = static_cast<float>(view.viewport.y0);
    st.cx1 = static_cast<float>(view.viewport.x1);
    st.cy1 = static_cast<float>(view.viewport.y1);
    return st;
}

struct DrawVisit {
    Raster* raster;
    PixelRect viewport;
    float pixelScale;
    bool Interested(const WalkState& st) const { return st.alpha > 0; }
    void operator()(Graphic& g, const WalkState& st) const {
        UIDrawContext ctx;
        ctx.raster = raster;
        ctx.toBuffer = st.toBuffer;
        ctx.rect = st.rect;
        ctx.clip =
            PixelRect{Edge(st.cx0), Edge(st.cy0), Edge(st.cx1), Edge(st.cy1)}.Intersect(viewport);
        if (ctx.clip.empty() || !st.hasRect) return;
        ctx.alpha = st.alpha;
        ctx.pixelScale = pixelScale;
        g.Draw(ctx);
    }
};

// Collects hits in walk order, which is drawing order; Raycast turns it round.
struct HitVisit {
    Vector2 point;  // buffer pixels
    std::vector<GameObject*>* hits;
    bool Interested(const WalkState& st) const { return st.blocks; }
    void operator()(Graphic& g, const WalkState& st) const {
        if (!g.raycastTarget() || !st.hasRect) return;
        // Half-open, so a point on the edge shared by two masks belongs to just one of them. The
        // negated form also turns away NaN.
        if (!(point.x >= st.cx0 && point.x < st.cx1 && point.y >= st.cy0 && point.y < st.cy1))
            return;
        // A widget scaled flat to a line or a point covers nothing (and has no inverse).
        const Transform::Affine& m = st.toBuffer;
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
        // Testing in the element's own space keeps the hit area exact for rotated and scaled
        // elements.
        const Vector3 local = m.Inverse().Apply({point.x, point.y, 0});
        if (st.rect.width > 0 && st.rect.height > 0 && st.rect.Contains({local.x, local.y}))
            hits->push_back(&g.gameObject());
    }
};

// One buffer shared by all calls to save allocations; its contents last until the next Raycast
// clears it.
std::vector<GameObject*>& HitScratch() {
    static std::vector<GameObject*> v;
    return v;
}

}  // namespace

void CanvasRenderer::Update(Canvas& root, std::uint64_t pass) {
    RectTransform* rt = root.rectTransform();
    if (!rt) return;
    if (root.renderMode() != RenderMode::WorldSpace) {
        // Camera mode with no camera leaves this null and is sized to the screen, in step with
        // drawnAsOverlay.
        Camera* cam =
            root.renderMode() == RenderMode::ScreenSpaceCamera ? root.worldCamera() : nullptr;
        const Rect area = cam ? cam->pixelRect()
                              : Rect{0, 0, static_cast<float>(std::max(0, Screen::width())),
                                     static_cast<float>(std::max(0, Screen::height()))};
        // Must precede the read of the scale below; a changed scale also marks the layout dirty,
        // so this same pass lays it out again.
        if (auto* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            root.SetScaleFactor(scaler->ScaleFor({area.width, area.height}));
        const float s = root.scaleFactor();
        // With both anchors at one point the size delta is the whole size. An area of 1080 by 1920
        // at scale 1.5 gives 720 by 1280 canvas units, and the local scale of 1.5 brings that back
        // to pixels.
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({std::max(0.0f, area.width) / s, std::max(0.0f, area.height) / s});
        rt->SetLocalEulerAngles({0, 0, 0});
        if (!cam) {
            rt->SetLocalScale({s, s, 1});
            rt->SetPosition({area.width / 2, area.height / 2, 0});
        } else {
            // Converts pixels to world units, so that a canvas unit still covers s pixels of this
            // camera.
            const float u = cam->unitsPerPixel();
            rt->SetLocalScale({s * u, s * u, 1});
            rt->SetPosition(cam->ScreenToWorldPoint(
                {area.x + area.width / 2, area.y + area.height / 2, root.planeDistance()}));
        }
    }
    // Zero means never laid out as a root. Without that test, a new canvas in pass 1 would look
    // like one that continues, as 0 + 1 == 1.
    const bool continues = root.layoutPass_ != 0 && root.layoutPass_ + 1 == pass;
    // Recorded even when the layout is skipped below; otherwise the next pass would see a gap and
    // force a layout.
    root.layoutPass_ = pass;
    if (continues && !rt->layoutDirty()) return;
    // Lowered first: what the layout itself changes is looked at again next pass, so a layout
    // that needs two passes to settle gets them.
    rt->ClearLayoutDirty();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void CanvasRenderer::Draw(Canvas& canvas, Raster& raster, const ViewTransform& view) {
    WalkState st = RootState(canvas, view);
    const Transform::Affine& m = st.toBuffer;
    // The square root of the area factor, which rotation leaves alone: scaling by 2 on both axes
    // has determinant 4 and gives 2. A canvas scaled to almost nothing gets 1 instead.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    DrawVisit visit{&raster, view.viewport, scale > 1e-6f ? scale : 1.0f};
    Walk(canvas.gameObject(), st, true, visit);
}

void CanvasRenderer::Raycast(Canvas& canvas, const ViewTransform& view, Vector2 screenPoint,
                             std::vector<UIRaycastHit>& out) {
    std::vector<GameObject*>& hits = HitScratch();
    hits.clear();
    HitVisit visit{view.ScreenToBuffer(screenPoint), &hits};
    Walk(canvas.gameObject(), RootState(canvas, view), true, visit);
    // Last drawn is topmost, hence the reverse. Appending keeps hits of canvases tested earlier in
    // front.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) out.push_back({*it});
}

}  // namespace engine
