/*
 * Stores build functions by name and makes objects from them inside a construction scope, so that
 * behaviours wake only after the build function has run.
 */
#include "engine/core/world.hpp"

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

void World::RegisterPrefab(std::string name, std::function<void(GameObject&)> build) {
    prefabs_[std::move(name)] = std::move(build);
}

Prefab World::GetPrefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) return {};
    return Prefab{it->first, it->second};
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& go = CreateGameObject(prefab.name + "(Clone)", parent);
    // An empty prefab, such as GetPrefab returns for an unknown name, logs an error but still
    // yields a bare object.
    if (prefab.build) {
        Guarded(&go, "prefab " + prefab.name, [&] { prefab.build(go); });
    } else {
        Log::Error("Instantiate: the prefab is empty");
    }
    return go;
}

}  // namespace engine
