/*
 * Marks its game object at Start to outlive scene loads.
 */
#include "ui/e_manager.hpp"

#include "engine/core/scene.hpp"

ENGINE_METHODS(EManager)

void EManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
}
