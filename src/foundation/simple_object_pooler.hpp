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
    void DespawnAll();

    const std::vector<engine::Ref<engine::GameObject>>& pooledObjects() const { return _pooledObjects; }
    engine::GameObject* waitingPool() const { return _waitingPool.get(); }

protected:
    engine::Ref<engine::GameObject> _waitingPool;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
};

}  // namespace Misc::Poolers
