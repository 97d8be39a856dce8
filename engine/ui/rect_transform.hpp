#pragma once
#include <array>
#include <string>

#include "engine/core/transform.hpp"

namespace engine {

class GameObject;

// The transform of an interface element: a rectangle placed by anchors in its parent's rectangle.
// Its local position follows from the anchors, the pivot and anchoredPosition, so a parent that
// changes size moves and stretches its children as their anchors say. A rect transform whose
// parent is not one (a canvas root) is placed in a zero-size rectangle at its parent's origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // Every setter marks the layout dirty when it changes a value (a layout group puts its
    // children back, a size change reaches what depends on it).
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { Assign(pivot_, v); }
    Vector2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 v) { Assign(anchored_, v); }
    Vector3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, z_}; }
    void SetAnchoredPosition3D(Vector3 v) {
        Assign(anchored_, {v.x, v.y});
        Assign(z_, v.z);
    }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and pivot at the centre, a fixed size.
    void SetCentered(Vector2 size, Vector2 anchoredPosition = {});
    // Anchors at the parent's corners: fills the parent, with optional insets.
    void SetStretched(Vector2 offsetMin = {}, Vector2 offsetMax = {});

    // Anchors on one edge of the parent, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    // The same for a given parent rectangle, and the local matrix that goes with it (for walks
    // down a tree that already know each parent's rectangle).
    Rect RectIn(const Rect& parentRect) const;
    Affine LocalMatrixIn(const Rect& parentRect) const;
    // Corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

private:
    template <class V>
    void Assign(V& field, V value) {
        if (field == value) return;
        field = value;
        MarkLayoutDirty();
    }
    // The parent's rectangle (in the parent's local space), or an empty one at its origin.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_{};
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
};

// A new interface object: a game object whose transform is a RectTransform.
GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
