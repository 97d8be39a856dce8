/*
 * Decides when behaviours wake, are enabled, join the start queue and are disabled. Added
 * components, activated objects and closing construction scopes lead through CanAwake to Activate,
 * which runs Awake once and OnEnable on each change to enabled. Hooks may destroy objects, so
 * passes over several behaviours first copy them into Ref handles and look each one up again just
 * before use.
 */
#include "engine/core/world.hpp"

#include "engine/core/guard.hpp"

namespace engine {

bool World::CanAwake(const GameObject& go) const {
    if (constructionDepth_ > 0 || !go.activeInHierarchy()) return false;
    // Climbs to the root because a child gets no sceneHandle_ of its own when it is created.
    const Transform* t = &go.transform();
    while (t->parent()) t = t->parent();
    const SceneData* s = FindScene(t->gameObject().sceneHandle_);
    return s && s->loaded;
}

void World::OnComponentAdded(Component& c, Behaviour* b) {
    c.seq_ = ++nextSeq_;
    c.gameObject().transform().MarkLayoutDirty();
    if (!b) return;
    behaviours_.Add(b);
    // While a scope is open the behaviour is only noted, so its Awake sees the finished object
    // rather than a half-built one.
    if (constructionDepth_ > 0) {
        constructed_.push_back(&c);
    } else if (CanAwake(c.gameObject())) {
        Activate(*b);
    }
}

void World::Activate(Behaviour& b) {
    if (b.destroyed_ || !b.alive()) return;
    if (!b.awake_) {
        // Set before the hook, so an Activate reached from inside Awake cannot run Awake again.
        b.awake_ = true;
        Guarded(&b, "Awake", [&] { b.Awake(); });
    }
    // Awake may have destroyed or deactivated the object, so this is checked anew. The behaviour
    // then stays awake but not enabled until a later Activate.
    if (b.destroyed_ || !b.gameObject().activeInHierarchy() || b.gameObject().pendingDestroy_)
        return;
    // enabled_ is the requested state and enabledState_ the one in effect; OnEnable runs only when
    // they differ. A behaviour with enabled_ false still wakes, but is not queued to start.
    if (b.enabled_ && !b.enabledState_) {
        b.enabledState_ = true;
        b.transform().MarkLayoutDirty();
        if (!b.started_ && !b.inStartQueue_) {
            b.inStartQueue_ = true;
            pendingStarts_.Add(&b);
        }
        Guarded(&b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void World::Deactivate(Behaviour& b) {
    if (!b.enabledState_) return;
    // Cleared before the hook, so a nested Deactivate from OnDisable returns at once.
    b.enabledState_ = false;
    b.transform().MarkLayoutDirty();
    Guarded(&b, "OnDisable", [&] { b.OnDisable(); });
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    b.transform().MarkLayoutDirty();
    if (b.enabled_) {
        if (b.awake_ && !b.destroyed_ && b.gameObject().activeInHierarchy()) Activate(b);
    } else {
        Deactivate(b);
    }
}

void World::CollectBehaviours(GameObject& go, std::vector<Behaviour*>& out,
                              bool includeInactive) const {
    if (!includeInactive && !go.activeInHierarchy()) return;
    // Parents come before their children, and components keep their order on the object.
    for (const auto& c : go.components_)
        if (c->behaviour_) out.push_back(c->behaviour_);
    for (const auto& child : go.transform().children_)
        CollectBehaviours(*child, out, includeInactive);
}

void World::OnActivated(GameObject& go) {
    if (!CanAwake(go)) return;
    std::vector<Behaviour*> list;
    CollectBehaviours(go, list, false);
    std::vector<Ref<Behaviour>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        // Tested per behaviour, as an earlier hook in this loop may have deactivated this one's
        // object.
        if (b && CanAwake(b->gameObject())) Activate(*b);
    }
}

void World::OnDeactivated(GameObject& go) {
    std::vector<Behaviour*> list;
    CollectBehaviours(go, list, true);
    std::vector<Ref<Behaviour>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (!b || b->gameObject().activeInHierarchy()) continue;
        // Called even when enabledState_ is false, a case in which Deactivate returns early.
        scheduler_.StopAll(*b);
        Deactivate(*b);
    }
}

World::ConstructionScope::ConstructionScope(World& world) : w(world) {
    ++w.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes anything, so nested builds wait for the whole structure.
    if (--w.constructionDepth_ > 0) return;
    std::vector<Component*> list;
    // The swap leaves constructed_ empty, so an Awake that opens its own scope gathers a fresh
    // list.
    list.swap(w.constructed_);
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->behaviour_ && w.CanAwake(c->gameObject())) w.Activate(*c->behaviour_);
    }
}

}  // namespace engine
