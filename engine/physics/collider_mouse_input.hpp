#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

class Behaviour;
class Collider2D;
class Physics2DSystem;

// The mouse on colliders, once a frame in the pointer phase, after the interface has taken its
// events (the event system comes before it in the world's subsystem list). Only the left button and
// only the mouse (touches never make mouse events).
//
// The collider under the mouse is the topmost one at the mouse's world point through the main
// camera (Physics2D's pick order, default raycast layers), or none while the mouse is over an
// interface element that takes the pointer. It gets OnMouseEnter when the mouse comes onto it,
// OnMouseExit when it leaves, and OnMouseDown on a press. The collider that took a press gets
// OnMouseDrag every later frame the button stays down and OnMouseUp on the release, wherever the
// mouse is by then; OnMouseUpAsButton follows when the release is over that same collider.
// Callbacks go to every awake behaviour of the collider's object (as a message does), each only
// while the collider still takes part.
class ColliderMouseInput : public Subsystem {
public:
    void Pointer() override;
    void Process(Physics2DSystem& physics);
    Collider2D* hovered() const { return hover_.get(); }
    Collider2D* pressed() const { return press_.get(); }
    // True while there is state to carry from frame to frame.
    bool busy() const { return hover_.get() || press_.get(); }

private:
    void Send(const Ref<Collider2D>& target, const char* hook, void (Behaviour::*method)());

    Ref<Collider2D> hover_;
    Ref<Collider2D> press_;
    std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace engine
