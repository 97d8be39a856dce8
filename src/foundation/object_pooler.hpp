#pragma once
#include "engine/core/world.hpp"

namespace Misc::Poolers {

// The base of pools. Its Awake fills the pool.
class ObjectPooler : public engine::Behaviour {
public:
    static inline engine::Ref<ObjectPooler> Instance;

    void Awake() override {
        Instance = this;
        FillObjectPool();
    }
    void Start() override {}
    virtual void FillObjectPool() {}
    virtual engine::GameObject* GetPooledObject() { return nullptr; }
};

}  // namespace Misc::Poolers
