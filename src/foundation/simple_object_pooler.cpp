#include "foundation/simple_object_pooler.hpp"

#include "engine/core/log.hpp"

namespace Misc::Poolers {

void SimpleObjectPooler::FillObjectPool() {
    _waitingPool = engine::GameObject::Create("[SimpleObjectPooler] " + gameObject().name());
    _pooledObjects.clear();
    for (int i = 0; i < PoolSize; ++i) AddOneObjectToThePool();
}

engine::GameObject* SimpleObjectPooler::AddOneObjectToThePool() {
    if (!ObjectToPool) {
        engine::Log::Warning(gameObject().name() + " : The pooler doesn't have any object to pool.");
        return nullptr;
    }
    if (!_waitingPool) _waitingPool = engine::GameObject::Create("[SimpleObjectPooler] " + gameObject().name());
    engine::GameObject& clone = engine::Instantiate(ObjectToPool);
    clone.SetActive(false);
    clone.transform().SetParent(&_waitingPool->transform());
    clone.SetName(ObjectToPool.name + "-" + std::to_string(_pooledObjects.size()));
    _pooledObjects.emplace_back(clone);
    return &clone;
}

engine::GameObject* SimpleObjectPooler::GetPooledObject() {
    for (const auto& ref : _pooledObjects) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        const bool free = CheckHierarchy ? !go->activeInHierarchy() : !go->activeSelf();
        if (free) return go;
    }
    return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

void SimpleObjectPooler::DespawnAll() {
    for (const auto& ref : _pooledObjects)
        if (engine::GameObject* go = ref.get()) go->SetActive(false);
}

}  // namespace Misc::Poolers
