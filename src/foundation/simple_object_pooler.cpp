/*
 * Keeps clones of one prefab under a waiting object and lends them out by their active state
 * rather than by a checkout list. Filling creates the first clones, a request scans for a free one
 * and may grow the pool, and reservations hold back inactive clones.
 */
#include "foundation/simple_object_pooler.hpp"

#include <vector>

#include "engine/core/log.hpp"

namespace Misc::Poolers {

void SimpleObjectPooler::FillObjectPool() {
    _waitingPool = engine::GameObject::Create("[SimpleObjectPooler] " + gameObject().name());
    _pooledObjects.clear();
    for (int i = 0; i < PoolSize; ++i) AddOneObjectToThePool();
}

engine::GameObject* SimpleObjectPooler::AddOneObjectToThePool() {
    if (!ObjectToPool) {
        engine::Log::Warning(gameObject().name() +
                             " : The pooler doesn't have any object to pool.");
        return nullptr;
    }
    if (!_waitingPool)
        _waitingPool = engine::GameObject::Create("[SimpleObjectPooler] " + gameObject().name());
    engine::GameObject& clone = engine::Instantiate(ObjectToPool);
    clone.SetActive(false);
    clone.transform().SetParent(&_waitingPool->transform());
    // Numbered by the count before this clone joins: the first ends in "-0".
    clone.SetName(ObjectToPool.name + "-" + std::to_string(_pooledObjects.size()));
    _pooledObjects.emplace_back(clone);
    return &clone;
}

// Takes the first free clone in list order and does not activate it: until the caller does so or
// reserves it, the next call can return the same one. Null when none is free and the pool cannot
// grow or has no prefab.
engine::GameObject* SimpleObjectPooler::GetPooledObject() {
    for (const auto& ref : _pooledObjects) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        // With CheckHierarchy, a clone under an inactive parent counts as free even if its own
        // flag is on.
        const bool free = CheckHierarchy ? !go->activeInHierarchy() : !go->activeSelf();
        if (free && !IsReserved(*go)) return go;
    }
    return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

void SimpleObjectPooler::DespawnAll() {
    _reserved.clear();
    for (const auto& ref : _pooledObjects)
        if (engine::GameObject* go = ref.get()) go->SetActive(false);
}

void SimpleObjectPooler::Reserve(engine::GameObject& go) {
    if (!IsReserved(go)) _reserved.emplace_back(go);
}

void SimpleObjectPooler::Release(engine::GameObject& go) {
    // Also drops entries whose object is gone.
    std::erase_if(_reserved,
                  [&](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == &go; });
}

bool SimpleObjectPooler::IsReserved(const engine::GameObject& go) const {
    for (const auto& r : _reserved)
        if (r.get() == &go) return true;
    return false;
}

}  // namespace Misc::Poolers
