#pragma once
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;

// One pointer (the mouse, or one touch) as the interface event system reports it.
struct PointerEventData {
    // The mouse buttons: -1 left, -2 right, -3 middle. A touch: its finger id (0 and up).
    int pointerId = -1;
    Vector2 position;       // screen pixels, origin lower left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the press began
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object being dragged
    bool used = false;
    void Use() { used = true; }
};

// Implemented by components that take pointer events; the event system calls the first component
// up the hierarchy of the topmost hit that implements the interface.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
