/*
 * Removes objects and components, at once or from a queue with due times. Destroy only queues;
 * FlushDestroys passes due entries to DestroyImmediate, which runs the hooks through TearDown and
 * then frees the memory. The pendingDestroy_ flag goes up when removal starts, not when it is
 * queued, and turns away Destroy calls made from those hooks.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

void World::Destroy(GameObject& go, double delay) {
    if (!go.alive() || go.pendingDestroy_) return;
    // A negative delay counts as 0. An object may be queued twice; the flush skips an entry whose
    // target is already gone.
    pendingDestroys_.push_back({Ref<Object>(go), time_.time + std::max(0.0, delay), false});
}

void World::Destroy(Component& c) {
    if (!c.alive() || c.pendingDestroy_) return;
    if (&c == &c.gameObject().transform()) {
        Log::Error("Can't destroy the Transform of '" + c.gameObject().name() + "'");
        return;
    }
    pendingDestroys_.push_back({Ref<Object>(c), time_.time, true});
}

void World::FlushDestroys() {
    // Destroys requested by OnDestroy handlers are carried out in the same flush.
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            (p.due <= time_.time + kTimeSlack ? due : later).push_back(std::move(p));
        }
        // Put back before any hook runs, so destroys requested by hooks join the live list and are
        // seen in the next round. After 16 rounds the rest waits for another flush.
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = p.target.get();
            if (!o) continue;
            if (p.isComponent) {
                DestroyImmediate(static_cast<Component&>(*o));
            } else {
                DestroyImmediate(static_cast<GameObject&>(*o));
            }
        }
    }
}

void World::TearDown(Behaviour& b) {
    if (b.destroyed_) return;
    Deactivate(b);
    scheduler_.StopAll(b);
    scheduler_.CancelInvokes(b, nullptr);
    // Set before OnDestroy, so a nested TearDown of the same behaviour returns at once.
    b.destroyed_ = true;
    if (b.awake_) Guarded(&b, "OnDestroy", [&] { b.OnDestroy(); });
    // Repeated because OnDestroy may itself have started tasks or invokes.
    scheduler_.StopAll(b);
    scheduler_.CancelInvokes(b, nullptr);
    behaviours_.Remove(&b);
    pendingStarts_.Remove(&b);
}

void World::TearDown(GameObject& go) {
    // Behaviours first, then children, so a parent's OnDestroy still sees its children.
    for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (Behaviour* b = go.components_[i]->behaviour_) TearDown(*b);
    for (std::size_t i = 0; i < go.transform().children_.size(); ++i)
        TearDown(*go.transform().children_[i]);
    // Comes after the children's teardown, so their OnDestroy still finds this object alive.
    for (auto& c : go.components_) c->Kill();
    go.Kill();
}

void World::DestroyImmediate(GameObject& go) {
    if (!go.alive() || go.pendingDestroy_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.pendingDestroy_ = true;
        for (auto& c : g.components_) c->pendingDestroy_ = true;
        for (auto& child : g.transform().children_) mark(*child);
    };
    const bool wasActive = go.activeInHierarchy();
    // OnDisable of the whole subtree runs before any OnDestroy.
    if (wasActive) {
        std::vector<Behaviour*> list;
        CollectBehaviours(go, list, false);
        for (Behaviour* b : list) Deactivate(*b);
    }
    // Marks the whole subtree first: a hook that calls DestroyImmediate on an object in it gets an
    // early return instead of freeing what TearDown is still walking.
    mark(go);
    TearDown(go);
    if (Transform* parent = go.transform().parent()) parent->MarkLayoutDirty();
    std::unique_ptr<GameObject> owned = Detach(go);
    owned.reset();
}

void World::DestroyImmediate(Component& c) {
    if (!c.alive()) return;
    GameObject& go = c.gameObject();
    if (&c == &go.transform()) return;
    c.pendingDestroy_ = true;
    if (c.behaviour_) TearDown(*c.behaviour_);
    c.Kill();
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // This frees c, so only go, fetched earlier, is used afterwards.
            list.erase(it);
            break;
        }
    }
    go.transform().MarkLayoutDirty();
}

}  // namespace engine
