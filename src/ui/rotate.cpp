/*
 * Advances a stored angle each frame, starting from the rotation the object has in Start.
 */
#include "ui/rotate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

ENGINE_METHODS(Rotate)

void Rotate::Start() {
    angle = transform().localEulerAngles();
}

void Rotate::Update() {
    angle.z += kDegreesPerSecond * engine::Time::deltaTime();
    transform().SetLocalEulerAngles(angle);
}
