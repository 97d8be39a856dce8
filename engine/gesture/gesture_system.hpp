#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/safe_list.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/gesture/gesture.hpp"

namespace engine {

class GameObject;

// The touch-gesture facility of one world: runs the gestures of floor objects once a frame in
// the pointer phase, after the interface and after the mouse events on colliders.
//
// Pointers: the mouse's left button (id EventSystem::kMousePointerId) and every finger (its id),
// each on its own path. Our input never turns touches into mouse events or the mouse into
// touches, so a finger drag sends no OnMouseDown and a mouse drag reaches no touch code.
// A pointer that goes down over an interface element that takes the pointer reaches no gesture.
// Otherwise the object hit is the one owning the topmost collider at the pointer's world point
// through the main camera (Physics2D pick order, default raycast layers, triggers included):
// every enabled gesture of that object that follows no pointer yet takes it. From then on the
// gesture follows only that pointer, wherever it goes, until it comes up or is canceled; a
// gesture that is disabled, or whose object is deactivated or destroyed, lets go of it.
// A gesture that takes every press (a screen pan) gets each press off the interface too, after
// the pressed object's gestures, wherever it lands.
//
// Order within a frame: first the pointers already followed (by gesture, in the order they were
// enabled), then the new presses (the mouse, then fingers in the order they began). Running after
// the collider mouse events means a mouse release over a dragged object sends OnMouseUpAsButton
// while its drag is still running, and only then ends the drag.
class GestureSystem : public Subsystem {
public:
    // The current world's facility (installed with it, after the event system and the collider
    // mouse input, so their pointer phases run before it).
    static GestureSystem& Get();

    void Register(Gesture& g);
    void Unregister(Gesture& g);
    std::size_t gestureCount() const { return gestures_.Size(); }

    // The object under a pointer as presses see it: null over an interface element, without a
    // main camera, or with no collider there.
    GameObject* PickObject(const GesturePointer& p) const;

    void Pointer() override;

private:
    void CollectPointers();
    const GesturePointer* FindPointer(int id) const;
    void Follow(Gesture& g);
    void Press(const GesturePointer& p);

    SafeList<Gesture*> gestures_;
    std::vector<GesturePointer> pointers_;  // this frame's
    std::vector<Ref<Gesture>> pressed_;     // scratch: the gestures a press reaches
};

}  // namespace engine
