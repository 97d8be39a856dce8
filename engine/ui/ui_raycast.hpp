#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

class GameObject;

// One interface element under a screen point.
struct UIRaycastHit {
    GameObject* gameObject = nullptr;
};

// The bridge between what draws the interface (canvases and their graphics, which know what is on
// top) and what routes pointer events (the event system). The canvas system installs the
// raycaster; the event system and IsPointerOverGameObject call it.
class UIRaycastHook : public Subsystem {
public:
    // Appends the elements at a screen point that take pointer events, topmost first; an element
    // under a canvas group that does not block the pointer, or inactive, is not reported.
    using Raycaster = std::function<void(Vector2 screenPoint, std::vector<UIRaycastHit>& out)>;
    Raycaster raycaster;

    void Raycast(Vector2 screenPoint, std::vector<UIRaycastHit>& out) const {
        if (raycaster) raycaster(screenPoint, out);
    }
};

}  // namespace engine
