#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/ui/event_interfaces.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

class GameObject;

// Routes the pointers (the mouse's left button, and every touch) to interface elements, once a
// frame in the pointer phase, and answers whether a pointer is over one. What lies under a point
// comes from the canvas system (topmost first); the topmost active hit is the pointer's target.
//
// Routing: an event goes to the nearest object, from the target up its parents, that has an
// active and enabled component implementing the event's interface, and there to every such
// component of that object, in component order. Enter and exit go to each object of the
// target's chain of parents that the pointer came onto or left (the mouse hovers every frame; a
// touch enters where it begins and exits everything when it ends).
//   press: OnPointerDown; the object that took it (or, with no down handler, the click
//          handler) becomes the press object and the selected object; the nearest drag or
//          begin-drag handler becomes the drag object.
//   move:  once the pointer is dragThreshold() pixels from where it was pressed, no click can
//          follow; the drag object gets OnBeginDrag (and a different press object OnPointerUp),
//          then OnDrag every frame the pointer moves, the first one in the same frame.
//   release: OnPointerUp to the press object; OnPointerClick to it when the pointer is still
//          over it (its click handler is the press object) and no drag happened; OnEndDrag to
//          the drag object. A canceled touch gets no click.
// Each callback re-checks that its object is alive and active and its component enabled, so
// nothing reaches what an earlier callback of the same frame deactivated or destroyed.
class EventSystem : public Subsystem {
public:
    static constexpr int kMousePointerId = -1;  // -2 and -3 (right, middle) read the mouse too
    // The drag threshold is pixelDragThreshold at this density, scaled with Screen::dpi().
    static constexpr float kReferenceDpi = 160;
    static constexpr double kMultiClickSeconds = 0.3;

    // The current world's event system (installed with the world).
    static EventSystem* current();

    // Whether the pointer (the mouse: -1, -2, -3; a touch: its finger id) is now over an
    // interface element that takes the pointer. False for a finger that is not down.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    static bool IsPointerOverUI(int pointerId = kMousePointerId) {
        return current()->IsPointerOverGameObject(pointerId);
    }
    // Whether a screen point (pixels, origin lower left) is over such an element.
    bool IsScreenPointOverGameObject(Vector2 screenPoint) const;
    // The active elements under a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<UIRaycastHit>& out) const;

    float pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(float pixels) { pixelDragThreshold_ = pixels > 0 ? pixels : 0; }
    // In screen pixels at the current dpi.
    float dragThreshold() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The event data of a tracked pointer, or null.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // Runs this frame's pointer events once; later calls in the same frame do nothing (the
    // collider mouse events call it first so that the interface always goes first).
    void ProcessPointers();
    void Pointer() override { ProcessPointers(); }

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> entered;  // the hover chain, target first
        bool down = false;
        bool pastThreshold = false;
        Vector2 lastPosition;
        bool hasLastPosition = false;
        Ref<GameObject> lastClick;
        double lastClickTime = -1e9;
        bool seen = false;  // reported by input this frame
    };

    PointerState& StateFor(int pointerId);
    GameObject* TopHit(Vector2 screenPoint);
    void Process(PointerState& s, Vector2 position, Vector2 delta, bool pressed, bool released,
                 bool canceled, bool hovers);
    void UpdateHover(PointerState& s, GameObject* target);
    void Press(PointerState& s, GameObject* target);
    void Drag(PointerState& s);
    void Release(PointerState& s, GameObject* target, bool canceled);

    std::vector<std::unique_ptr<PointerState>> pointers_;  // the mouse first, then touches
    std::vector<UIRaycastHit> hits_;
    mutable std::vector<UIRaycastHit> queryHits_;
    Ref<GameObject> selected_;
    float pixelDragThreshold_ = 10;
    std::int64_t processedFrame_ = -1;
};

}  // namespace engine
