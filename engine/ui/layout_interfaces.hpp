#pragma once
#include "engine/core/game_object.hpp"

namespace engine {

// Sets one input of the layout on a component, marking its object's layout dirty on a change.
template <class V>
void SetLayoutInput(Component& owner, V& field, V value) {
    if (field == value) return;
    field = value;
    owner.transform().MarkLayoutDirty();
}

// What an element asks of the layout along each axis, in canvas units. A negative flexible
// size (or, on a LayoutElement, any negative value) means "no opinion".
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    // Called before the sizes of an axis are read (groups sum their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Among elements of one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// What places rectangles: layout groups (their children) and size fitters (their own).
struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Sizes its own rectangle (runs before the object's groups place its children).
    virtual bool sizesItself() const { return false; }
};

}  // namespace engine
