/*
 * Static front for the current world's InputSystem. Each call looks the system up afresh, so
 * results follow a change of the current world, and nothing is stored here.
 */
#include "engine/input/input.hpp"

#include "engine/input/input_system.hpp"

namespace engine {

Vector3 Input::mousePosition() {
    return InputSystem::Get().mousePosition();
}
bool Input::mousePresent() {
    return InputSystem::Get().mousePresent();
}
bool Input::GetMouseButton(int button) {
    return InputSystem::Get().mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return InputSystem::Get().mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return InputSystem::Get().mouseButtonUp(button);
}
int Input::touchCount() {
    return static_cast<int>(InputSystem::Get().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Get().touches();
    // The touch list is rebuilt every frame, so an index kept from an earlier one may be past the
    // end. With two touches, 0 and 1 are read, while -1 and 2 give the canceled touch.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Touch none;
        none.fingerId = -1000;
        none.phase = TouchPhase::Canceled;
        none.tapCount = 0;
        return none;
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() {
    return InputSystem::Get().touchSupported();
}
bool Input::GetKey(KeyCode key) {
    return InputSystem::Get().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputSystem::Get().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputSystem::Get().keyUp(key);
}
Vector2 Input::mouseScrollDelta() {
    return InputSystem::Get().mouseScrollDelta();
}
// The reference is to the system's own buffer, which the next frame clears; copy it to keep the
// text.
const std::string& Input::inputString() {
    return InputSystem::Get().inputString();
}

}  // namespace engine
