#include "engine/core/world.hpp"

#include "engine/core/guard.hpp"

namespace engine {

void World::Dispatch(GameObject& go, const Name& name, const MessageArg* arg) {
    if (!go.activeInHierarchy()) return;
    // A handler may destroy the object outright: read it only through the handle.
    const Ref<GameObject> keep(go);
    for (std::size_t i = 0;; ++i) {
        GameObject* g = keep.get();
        if (!g || !g->activeInHierarchy() || g->pendingDestroy_ || i >= g->components_.size())
            return;
        Behaviour* b = g->components_[i]->behaviour_;
        if (!b || b->destroyed_) continue;
        const MethodEntry* e = b->Methods().Find(name, arg ? arg->type : nullptr);
        if (!e) continue;
        Guarded(b, e->name, [&] { e->call(*b, arg); });
    }
}

}  // namespace engine
