/*
 * Derives world placement on demand: each query walks the parent chain, nothing is cached, and the
 * setters convert world values back into local ones. Points go through affine matrices, while
 * angles and scales are combined separately as sums and products. Hierarchy edits move the owning
 * pointer between a parent's children and a scene's roots, which needs a current world, and edits
 * to a child list raise the layout flags up the chain.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

// A rotation can make any corner the extreme one, so all four are compared. The unit square at the
// origin turned by 90 degrees has corners with x from -1 to 0 and gives {-1, 0, 1, 1}.
Rect Transform::Affine::TransformBounds(const Rect& r) const {
    const Vector3 c[4] = {Apply({r.x, r.y, 0}), Apply({r.xMax(), r.y, 0}),
                          Apply({r.x, r.yMax(), 0}), Apply({r.xMax(), r.yMax(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The product applies o first, then this one.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // o's offset passes through this map's linear part before this offset is added: with a = 2, c
    // = 0, tx = 5 and o.tx = 3 the result is 11.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        // A collapsed (zero-scale) space has no inverse; map to its origin rather than divide by 0.
        r.a = r.b = r.c = r.d = 0;
        r.tx = r.ty = 0;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the linear part inverted just above, so it must come after it. For a scale of 2 and tx
    // = 6, r.a is 0.5 and r.tx is -3, which takes 8 back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    const float rad = localEuler_.z * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    // Read through the virtual getter, not the field, so a subclass that computes its position is
    // honoured.
    const Vector3 lp = localPosition();
    m.tx = lp.x;
    m.ty = lp.y;
    m.tz = lp.z;
    return m;
}

Transform::Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    // Each ancestor multiplies from the left, so it acts after everything below it.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Affine m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

// Under a parent with a collapsed scale the inverse sends x and y to 0, whatever point is asked
// for.
void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Apply(p) : p);
}

// Plain sums, not wrapped to a full turn: 270 under 180 reads 450. SetEulerAngles subtracts the
// same parent sum, so the two round-trip.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    for (const Transform* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vector3 e) {
    localEuler_ = parent_ ? e - parent_->eulerAngles() : e;
}

// Multiplies axis by axis and ignores rotation between the levels.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().Inverse().Apply(world);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<std::size_t>(index)]->transform();
}

// Each name is matched against direct children, and the first of several equal names wins without
// backtracking. "a/b" takes child a, then its child b; "a/" gives a; an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : t->children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

namespace {
template <class V>
int IndexIn(const V& list, const GameObject* go) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}
// The target index counts positions in the finished list: moving 0 to 2 in [A, B, C] gives [B, C,
// A]. Returns true only if the order changed.
template <class V>
bool MoveTo(V& list, int from, int to) {
    // An item that was not found stops here, which also keeps an empty list away from the clamp,
    // whose upper bound would be -1.
    if (from < 0) return false;
    to = std::clamp(to, 0, static_cast<int>(list.size()) - 1);
    if (to == from) return false;
    auto item = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
    return true;
}
}  // namespace

// Gives -1 if the object is not in its list, and 0 if its scene is unknown.
int Transform::GetSiblingIndex() const {
    if (parent_) return IndexIn(parent_->children_, &gameObject());
    auto* s = World::Current().FindScene(gameObject().sceneHandle_);
    return s ? IndexIn(s->roots, &gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        if (MoveTo(parent_->children_, IndexIn(parent_->children_, &gameObject()), index))
            parent_->MarkLayoutDirty();
    } else if (auto* s = World::Current().FindScene(gameObject().sceneHandle_)) {
        MoveTo(s->roots, IndexIn(s->roots, &gameObject()), index);
    }
}

void Transform::SetAsLastSibling() {
    // Larger than a real list; MoveTo clamps it to the last position.
    SetSiblingIndex(1 << 30);
}

void Transform::MarkLayoutDirty() {
    // Does not stop at a flag already up: ClearLayoutDirty lowers a single transform, so a raised
    // child can sit below a lowered ancestor.
    for (Transform* t = this; t; t = t->parent_) t->layoutDirty_ = true;
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    World& w = World::Current();
    GameObject& go = gameObject();
    // World values and activity are read before detaching, while parent_ still leads to the old
    // ancestors.
    const Vector3 wp = position();
    const Vector3 we = eulerAngles();
    const Vector3 ws = lossyScale();
    const bool was = go.activeInHierarchy();
    const int sceneHandle = w.SceneOf(go).handle();

    if (parent_) parent_->MarkLayoutDirty();
    std::unique_ptr<GameObject> self = w.DetachForReparent(go);
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        w.AddRoot(std::move(self), sceneHandle);
    }
    // Without this the local values stay and the object moves with its new parent. With it, angles
    // and scale are restored as well as position.
    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerAngles(we);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 becomes 3 locally; a zero parent scale cannot be
        // undone, so the world value is stored as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    MarkLayoutDirty();
    // The new ancestors may differ in activity, so the hooks run only on a real change, and last,
    // when links and placement are final.
    const bool now = go.activeInHierarchy();
    if (was && !now) w.OnDeactivated(go);
    if (!was && now) w.OnActivated(go);
}

}  // namespace engine
