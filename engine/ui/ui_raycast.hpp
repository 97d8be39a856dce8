#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;

// One interface element under a screen point.
struct UIRaycastHit {
    GameObject* gameObject = nullptr;
};

// Appends the elements at a screen point that take pointer events, topmost first.
using UIRaycaster = std::function<void(Vector2 screenPoint, std::vector<UIRaycastHit>& out)>;

}  // namespace engine
