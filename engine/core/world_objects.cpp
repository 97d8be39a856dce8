/*
 * Creates game objects, hands over their ownership and walks the object tree. An object is owned
 * by one unique_ptr, held by its parent's children_ or by the roots of a scene; Detach takes it
 * out and AddRoot puts it into a scene. When a root has no scene to go to, a loaded one is made
 * and becomes the active scene.
 */
#include "engine/core/world.hpp"

namespace engine {

GameObject& World::CreateGameObject(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& go = *owned;
    std::unique_ptr<Transform> t = transform ? std::move(transform) : std::make_unique<Transform>();
    go.transform_ = t.get();
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        // While a scene is being built, new roots go to it rather than to the active scene; a
        // negative buildingScene_ means no build is running.
        int handle = buildingScene_ >= 0 ? buildingScene_ : activeScene_;
        if (!FindScene(handle)) {
            SceneData& s = NewScene("Untitled", -1);
            s.loaded = true;
            activeScene_ = handle = s.handle;
        }
        AddRoot(std::move(owned), handle);
    }
    // Attached last, when the object already has its place under a parent or in a scene.
    go.Attach(std::move(t), nullptr);
    return go;
}

void World::AddRoot(std::unique_ptr<GameObject> go, int sceneHandle) {
    SceneData* s = FindScene(sceneHandle);
    // An unknown handle falls back to the active scene, then to a newly made one.
    if (!s) s = FindScene(activeScene_);
    if (!s) {
        s = &NewScene("Untitled", -1);
        s->loaded = true;
        activeScene_ = s->handle;
    }
    go->sceneHandle_ = s->handle;
    s->roots.push_back(std::move(go));
}

// The result is the sole owner, so a caller that drops it destroys the object. It is null when the
// object is not in the list it should be in. A detached root is left with handle -1 until the
// caller sets a new one.
std::unique_ptr<GameObject> World::Detach(GameObject& go) {
    std::unique_ptr<GameObject> out;
    if (Transform* p = go.transform().parent_) {
        auto& list = p->children_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &go) {
                out = std::move(*it);
                list.erase(it);
                break;
            }
        }
        go.transform().parent_ = nullptr;
        return out;
    }
    if (SceneData* s = FindScene(go.sceneHandle_)) {
        for (auto it = s->roots.begin(); it != s->roots.end(); ++it) {
            if (it->get() == &go) {
                out = std::move(*it);
                s->roots.erase(it);
                break;
            }
        }
    }
    go.sceneHandle_ = -1;
    return out;
}

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& f) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& go) {
        // Returning true skips this subtree and carries on with its siblings, while a false from f
        // ends the walk across all scenes.
        if (!includeInactive && !go.activeSelf()) return true;
        if (!f(go)) return false;
        // Indexing with a fresh size lets f append children during the walk, which would
        // invalidate iterators. The scene loop below does use iterators, so f must not add or
        // remove scenes.
        for (std::size_t i = 0; i < go.transform().children_.size(); ++i)
            if (!walk(*go.transform().children_[i])) return false;
        return true;
    };
    for (const auto& s : scenes_) {
        if (!s->loaded) continue;
        for (std::size_t i = 0; i < s->roots.size(); ++i)
            if (!walk(*s->roots[i])) return;
    }
}

}  // namespace engine
