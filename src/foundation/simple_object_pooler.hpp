#pragma once
#include <vector>

#include "foundation/object_pooler.hpp"

namespace Misc::Poolers {

// One pool of clones of one prefab. A clone is taken while it is active; users give it back by
// deactivating it.
class SimpleObjectPooler : public ObjectPooler {
public:
    engine::Prefab ObjectToPool;
    int PoolSize = 20;
    bool PoolCanExpand = true;
    bool CheckHierarchy = true;
    engine::Vector3 DefaultAppearPosition{0, 0, 0};

    void FillObjectPool() override;
    engine::GameObject* GetPooledObject() override;
    virtual engine::GameObject* AddOneObjectToThePool();
    // Everything back to the pool, reservations included.
    void DespawnAll();

    // A reserved clone is not handed out even while inactive (something holds it for later).
    void Reserve(engine::GameObject& go);
    void Release(engine::GameObject& go);
    bool IsReserved(const engine::GameObject& go) const;

    const std::vector<engine::Ref<engine::GameObject>>& pooledObjects() const {
        return _pooledObjects;
    }
    engine::GameObject* waitingPool() const { return _waitingPool.get(); }

protected:
    engine::Ref<engine::GameObject> _waitingPool;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
    std::vector<engine::Ref<engine::GameObject>> _reserved;
};

}  // namespace Misc::Poolers
