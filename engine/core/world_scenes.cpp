/*
 * Creates, fills, activates and unloads scenes, at once or over several frames. A load runs
 * BuildFromList, which fills the scene while it is not yet marked loaded so that its behaviours
 * stay asleep, and then FinishLoad, which marks it loaded and wakes them. The async calls wrap the
 * same steps in operations that PollOperations drives. Scenes are named by handle and looked up
 * again after steps that can run hooks. The scene marked dontDestroy is not counted, unloaded or
 * made active here.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

World::SceneData* World::FindScene(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

Scene World::SceneOf(const GameObject& go) const {
    const Transform* t = &go.transform();
    while (t->parent()) t = t->parent();
    return Scene(t->gameObject().sceneHandle_);
}

World::SceneData& World::NewScene(std::string name, int buildIndex) {
    auto s = std::make_unique<SceneData>();
    // Handles count upwards, so a Scene kept after its unload finds nothing rather than some newer
    // scene.
    s->handle = nextSceneHandle_++;
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    // Scenes are held by pointer, so the returned reference survives growth of the vector and ends
    // only when the scene is erased.
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

void World::BuildScene(SceneData& s) {
    // Kept and restored, so a build function that loads another scene goes on filling its own
    // afterwards.
    const int previous = buildingScene_;
    buildingScene_ = s.handle;
    {
        ConstructionScope scope(*this);
        // A scene made outside the build list has index -1 and stays empty here.
        if (s.buildIndex >= 0 && s.buildIndex < static_cast<int>(buildList_.size())) {
            const auto& build = buildList_[static_cast<std::size_t>(s.buildIndex)].build;
            if (build) Guarded(nullptr, "scene builder " + s.name, [&] { build(); });
        }
    }
    buildingScene_ = previous;
}

void World::ActivateScene(SceneData& s) {
    // Must come first, because CanAwake refuses objects whose scene is not loaded.
    s.loaded = true;
    std::vector<Behaviour*> list;
    for (auto& root : s.roots) CollectBehaviours(*root, list, false);
    // Behaviours are collected in tree order but wake in creation order: sequence numbers 7, 3, 5
    // run as 3, 5, 7.
    std::stable_sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->creationSeq() < b->creationSeq();
    });
    std::vector<Ref<Behaviour>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (b && CanAwake(b->gameObject())) Activate(*b);
    }
}

void World::UnloadScene(int handle) {
    SceneData* s = FindScene(handle);
    if (!s || s->dontDestroy) return;
    while (!s->roots.empty()) DestroyImmediate(*s->roots.back());
    // Read now, since the erase below frees the scene. One that was built but never activated goes
    // without the sceneUnloaded event.
    const bool wasLoaded = s->loaded;
    std::erase_if(scenes_, [&](const auto& p) { return p->handle == handle; });
    // The first loaded ordinary scene takes over. With none left the handle stays -1, and the next
    // root created outside a build brings a new scene.
    if (activeScene_ == handle) {
        activeScene_ = -1;
        for (const auto& o : scenes_)
            if (o->loaded && !o->dontDestroy) {
                activeScene_ = o->handle;
                break;
            }
    }
    if (wasLoaded) sceneUnloaded.Raise(Scene(handle));
}

Scene World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return Scene();
    }
    // At once, the old scenes go before the new one is built.
    if (mode == LoadSceneMode::Single) UnloadScenesExcept(-1);
    const int handle = BuildFromList(buildIndex);
    FinishLoad(handle, mode, false);
    sceneLoaded.Raise(Scene(handle), mode);
    return Scene(handle);
}

// The sequence both loads share: a new scene built from the list, then (once it may activate)
// the old scenes unloaded when it replaces them, its objects woken, and the load time noted.
int World::BuildFromList(int buildIndex) {
    SceneData& s = NewScene(buildList_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    const int handle = s.handle;
    BuildScene(s);
    return handle;
}

void World::FinishLoad(int handle, LoadSceneMode mode, bool unloadOthers) {
    if (mode == LoadSceneMode::Single) {
        if (unloadOthers) UnloadScenesExcept(handle);
        // Set before activation, so roots created by an Awake land in the new scene.
        activeScene_ = handle;
    }
    // Looked up by handle, because hooks run by the unloading above may have removed this scene as
    // well.
    if (SceneData* s = FindScene(handle)) ActivateScene(*s);
    if (mode == LoadSceneMode::Single) time_.levelLoadTime = time_.time;
}

void World::UnloadScenesExcept(int handle) {
    // The handles are gathered first because UnloadScene erases from scenes_, which would break a
    // loop over it.
    std::vector<int> old;
    for (const auto& s : scenes_)
        if (!s->dontDestroy && s->handle != handle) old.push_back(s->handle);
    for (int h : old) UnloadScene(h);
}

// Loads a scene in two stages. The first Poll builds it and reports 0.9; later ones return false
// until activation is allowed, then finish the load. If it is allowed from the start, both stages
// happen in the same Poll. A negative handle_ means the scene is not built yet.
class World::SceneLoadOp : public AsyncOperation {
public:
    SceneLoadOp(World& w, int index, LoadSceneMode mode) : w_(w), index_(index), mode_(mode) {}
    bool Poll() override {
        if (handle_ < 0) {
            handle_ = w_.BuildFromList(index_);
            SetProgress(0.9f);
        }
        if (!allowSceneActivation()) return false;
        // Over frames, the old scenes stay until the new one activates.
        w_.FinishLoad(handle_, mode_, true);
        // Marked before the event, so sceneLoaded handlers already see it done; PollOperations
        // raises completed after that.
        MarkDone();
        w_.sceneLoaded.Raise(Scene(handle_), mode_);
        return true;
    }

private:
    World& w_;
    int index_;
    LoadSceneMode mode_;
    int handle_ = -1;
};

// Puts the unload off until operations are polled. If the scene has gone in the meantime,
// UnloadScene returns quietly and the operation still completes.
class World::SceneUnloadOp : public AsyncOperation {
public:
    SceneUnloadOp(World& w, int handle) : w_(w), handle_(handle) {}
    bool Poll() override {
        w_.UnloadScene(handle_);
        MarkDone();
        return true;
    }

private:
    World& w_;
    int handle_;
};

namespace {
class FailedOp : public AsyncOperation {
public:
    FailedOp() { MarkDone(); }
};
}  // namespace

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // This is the only range check on the way to BuildFromList, which indexes the list directly.
    // Callers get null for a bad index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOp>(*this, buildIndex, mode);
    operations_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene scene) {
    SceneData* s = FindScene(scene.handle());
    if (!s || s->dontDestroy) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<SceneUnloadOp>(*this, scene.handle());
    operations_.push_back(op);
    return op;
}

bool World::SetActiveScene(Scene scene) {
    SceneData* s = FindScene(scene.handle());
    if (!s || !s->loaded || s->dontDestroy) return false;
    activeScene_ = s->handle;
    return true;
}

int World::sceneCount() const {
    int n = 0;
    for (const auto& s : scenes_)
        if (!s->dontDestroy) ++n;
    return n;
}

Scene World::GetSceneAt(int index) const {
    int n = 0;
    for (const auto& s : scenes_) {
        if (s->dontDestroy) continue;
        // The index counts ordinary scenes only: if the dontDestroy scene is stored first, index 0
        // gives the second stored one. An index out of range gives a default Scene.
        if (n++ == index) return Scene(s->handle);
    }
    return Scene();
}

Scene World::GetSceneByBuildIndex(int buildIndex) const {
    // When the same build index is loaded more than once, the scene created first is returned.
    for (const auto& s : scenes_)
        if (!s->dontDestroy && s->buildIndex == buildIndex) return Scene(s->handle);
    return Scene();
}

void World::MoveGameObjectToScene(GameObject& go, Scene scene) {
    SceneData* target = FindScene(scene.handle());
    if (!target || go.transform().parent()) {
        Log::Error("MoveGameObjectToScene: only a root object can move, into a valid scene");
        return;
    }
    if (go.sceneHandle_ == target->handle) return;
    std::unique_ptr<GameObject> owned = Detach(go);
    if (!owned) return;
    // Set after Detach, which has reset the handle to -1.
    go.sceneHandle_ = target->handle;
    target->roots.push_back(std::move(owned));
    // Wakes behaviours that were waiting in a scene not yet loaded; for those already awake and
    // enabled, Activate changes nothing.
    if (target->loaded && go.activeInHierarchy()) OnActivated(go);
}

void World::DontDestroyOnLoad(GameObject& go) {
    // Only roots can change scene, so calling this on a child moves its whole tree, siblings
    // included.
    GameObject& root = go.transform().root().gameObject();
    SceneData* s = FindScene(dontDestroyScene_);
    if (!s) {
        s = &NewScene("DontDestroyOnLoad", -1);
        // Marked loaded by hand, as no load ever runs for this scene and its objects could not
        // wake otherwise.
        s->loaded = true;
        s->dontDestroy = true;
        dontDestroyScene_ = s->handle;
    }
    MoveGameObjectToScene(root, Scene(s->handle));
}

}  // namespace engine
