/*
 * Records the world position in Awake and writes it back in Update only when a coordinate differs.
 */
#include "ui/lock_ui_item.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

ENGINE_METHODS(LockUIItem)

void LockUIItem::Awake() {
    position = transform().position();
}

void LockUIItem::Update() {
    const engine::Vector3 now = transform().position();
    if (now.x != position.x || now.y != position.y || now.z != position.z)
        transform().SetPosition(position);
}
