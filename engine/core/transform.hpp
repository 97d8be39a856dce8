#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// Position, rotation about the view axis and scale, in a hierarchy that owns the children's
// game objects. The depth coordinate z is carried through unrotated.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position (not rotation or scale) as it was.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'; inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // 2D affine map from local space to world space: (a c tx; b d ty).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Vector3 Apply(Vector3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
        }
        // The axis-aligned box around the mapped corners of a local rectangle.
        Rect TransformBounds(const Rect& r) const;
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    Affine LocalToWorld() const;
    Affine LocalMatrix() const;

    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Interface layout bookkeeping: raised on this transform and every ancestor by whatever can
    // move or resize interface elements below it (rectangles, texts, activation, children); a
    // root canvas lays itself out again only while its own flag is up, and lowers it.
    void MarkLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }
    void ClearLayoutDirty() { layoutDirty_ = false; }

protected:
    Vector3 storedLocalPosition() const { return localPosition_; }
    void SetStoredLocalPosition(Vector3 p) { localPosition_ = p; }

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_{1, 1, 1};
    bool layoutDirty_ = true;
};

}  // namespace engine
