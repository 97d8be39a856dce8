/*
 * Turns anchors, pivot, anchored position and size delta into rectangles, local positions and
 * matrices, and turns requested edges, sizes and positions back into those fields. No derived
 * value is stored: a query asks the parent for its rectangle, which climbs through the rect
 * transforms above, so a parent's new size shows in its children at the next read. The variants
 * ending in In take the parent's rectangle as an argument and skip that climb. Writes go through
 * Assign, which marks the layout dirty only when a value differs.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace engine {

// Recurses through rect() up to the first parent that is not a rect transform. Under the zero
// rectangle returned there, anchors contribute no size, so sizeDelta_ alone is the size.
Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

// The anchors' span of the parent plus sizeDelta_: in a parent 400 wide, anchors 0 to 1 with a
// delta of -20 give 380. With pivot 0.5 the rectangle then starts at x = -190, which keeps the
// pivot at the origin.
Rect RectTransform::RectIn(const Rect& pr) const {
    const float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

// The point anchored_ is measured from, found by placing the pivot's fraction between the two
// anchors. Anchors 0.25 and 0.75 with pivot 0 give 0.25; in a parent starting at -200 and 400 wide
// that is x = -100.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 ref = AnchorReference();
    return {ref.x + anchored_.x, ref.y + anchored_.y, z_};
}

// Inverse of localPosition(): only the anchored position and z change. The reference point does
// not depend on either, so reading the position back gives p, up to rounding.
void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector2 ref = AnchorReference();
    Assign(anchored_, {p.x - ref.x, p.y - ref.y});
    Assign(z_, p.z);
}

Vector2 RectTransform::offsetMin() const {
    return {anchored_.x - sizeDelta_.x * pivot_.x, anchored_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchored_.x + sizeDelta_.x * (1 - pivot_.x),
            anchored_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0 the offsets are -50 and 50; setting -30 gives delta 20, size 80 and position 10, so the far
// offset is still 10 + 40 = 50. The delta must be taken before either field is written.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - offsetMin();
    Assign(sizeDelta_, sizeDelta_ - delta);
    Assign(anchored_, anchored_ + Vector2{delta.x * (1 - pivot_.x), delta.y * (1 - pivot_.y)});
}

// Mirror of SetOffsetMin: the size grows by the delta and the pivot moves by its own share of it,
// so the lower-left corner stays.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    Assign(sizeDelta_, sizeDelta_ + delta);
    Assign(anchored_, anchored_ + Vector2{delta.x * pivot_.x, delta.y * pivot_.y});
}

// Solves RectIn for sizeDelta_ on one axis: a size of 300 between anchors 0 and 1 of a 400-wide
// parent needs -100. The anchored position is kept, so the rectangle grows around its pivot. A
// later resize of the parent still stretches it if the anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = ParentRect();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal) {
        sd.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    } else {
        sd.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    Assign(sizeDelta_, sd);
}

// Puts both anchors of one axis on the edge, so the size no longer follows the parent there; the
// other axis is untouched. For Right, inset 10, size 100 and pivot 0.5 the position is -10 - 50 =
// -60, which leaves the right edge 10 inside the parent's.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchored_;
    if (horizontal) {
        amin.x = amax.x = anchor;
        sd.x = size;
        ap.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        amin.y = amax.y = anchor;
        sd.y = size;
        ap.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Assign(anchorMin_, amin);
    Assign(anchorMax_, amax);
    Assign(sizeDelta_, sd);
    Assign(anchored_, ap);
}

// Scale first, then rotation about z, then the move to the local position. Only the z angle and
// the x and y scale enter.
Transform::Affine RectTransform::LocalMatrixIn(const Rect& parentRect) const {
    const float rad = localEulerAngles().z * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector3 sc = localScale();
    Affine m;
    m.a = cs * sc.x;
    m.b = sn * sc.x;
    m.c = -sn * sc.y;
    m.d = cs * sc.y;
    const Vector2 ref = AnchorReferenceIn(parentRect);
    m.tx = ref.x + anchored_.x;
    m.ty = ref.y + anchored_.y;
    m.tz = z_;
    return m;
}

void RectTransform::SetCentered(Vector2 size, Vector2 anchoredPosition) {
    Assign(anchorMin_, {0.5f, 0.5f});
    Assign(anchorMax_, {0.5f, 0.5f});
    Assign(pivot_, {0.5f, 0.5f});
    Assign(sizeDelta_, size);
    Assign(anchored_, anchoredPosition);
}

// Replaces the pivot too. Offsets are signed from the parent's corners, so an inset at the upper
// right is negative: 10 and -10 give a size delta of -20 and a position of 0.
void RectTransform::SetStretched(Vector2 offMin, Vector2 offMax) {
    Assign(anchorMin_, {0, 0});
    Assign(anchorMax_, {1, 1});
    Assign(pivot_, {0.5f, 0.5f});
    Assign(sizeDelta_, {offMax.x - offMin.x, offMax.y - offMin.y});
    Assign(anchored_, {(offMin.x + offMax.x) / 2, (offMin.y + offMax.y) / 2});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Affine m = LocalToWorld();
    for (auto& p : c) p = m.Apply(p);
    return c;
}

GameObject& CreateUIObject(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent,
                                             std::make_unique<RectTransform>());
}

}  // namespace engine
