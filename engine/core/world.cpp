#include "engine/core/world.hpp"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
World* gCurrent = nullptr;
std::atomic<std::uint64_t> gWorldSerial{0};
constexpr double kTimeSlack = 1e-6;
}  // namespace

World& World::Current() {
    if (!gCurrent) {
        Log::Error("No engine world exists");
        std::abort();
    }
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

World::World(WorldConfig config)
    : serial_(++gWorldSerial),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<Clock>()),
      dataDir_(std::move(config.dataDir)),
      random_(config.seed),
      prefs_(dataDir_.empty() ? PrefsStore() : PrefsStore(dataDir_ + "/settings.json")),
      scheduler_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    Clock::SetCurrent(clock_.get());
    SceneData& s = NewScene("Untitled", -1);
    s.loaded = true;
    activeScene_ = s.handle;
    // After the world is current: a subsystem may look up those installed before it.
    for (SubsystemEntry& e : config.subsystems) {
        if (!e.make) continue;
        if (auto made = e.make()) AddSubsystem(std::move(made), std::move(e.name));
    }
}

World::~World() {
    tearingDown_ = true;
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        SceneData& s = **it;
        while (!s.roots.empty()) DestroyImmediate(*s.roots.back());
    }
    scheduler_.Shutdown();
    scenes_.clear();
    // Last installed first: a later subsystem may still reach an earlier one while it goes.
    while (!subsystems_.empty()) subsystems_.pop_back();
    states_.clear();
    if (gCurrent == this) {
        gCurrent = previous_;
        Clock::SetCurrent(previous_ ? &previous_->clock() : nullptr);
    }
}

// --- frame ---------------------------------------------------------------------------------------

void World::Step(double realDelta) {
    if (paused_ || quitDone_) return;
    if (!(realDelta >= 0)) realDelta = 0;
    inFrame_ = true;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDelta = realDelta;
    t.unscaledTime += realDelta;
    t.realtime += realDelta;
    t.delta = std::min(realDelta, t.maximumDelta) * t.timeScale;
    t.time += t.delta;

    // 1. input, fixed steps
    ForEachSubsystem(&Subsystem::Input);
    t.fixedAccumulator += t.delta;
    while (t.fixedDelta > 0 && t.fixedAccumulator + kTimeSlack >= t.fixedDelta) {
        t.fixedAccumulator -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        t.inFixedStep = true;
        RunFixedUpdates();
        ForEachSubsystem(&Subsystem::FixedStep);
        scheduler_.RunFixedStep();
        t.inFixedStep = false;
    }
    // 2. pointer events; 3. tweens
    ForEachSubsystem(&Subsystem::Pointer);
    ForEachSubsystem(&Subsystem::Tweens);
    // 4. starts and updates
    RunPendingStarts();
    RunUpdates();
    // 5. operations, invokes, tasks
    PollOperations();
    scheduler_.RunInvokes();
    scheduler_.RunFrameWaits();
    // 6. animators
    ForEachSubsystem(&Subsystem::Animators);
    // 7. late update, render, end of frame, destroys
    RunLateUpdates();
    ForEachSubsystem(&Subsystem::Render);
    scheduler_.RunEndOfFrame();
    FlushDestroys();
    inFrame_ = false;
    if (quitRequested_) Quit();
}

void World::RunPendingStarts() {
    pendingStarts_.ForEach([&](Behaviour* b) {
        b->inStartQueue_ = false;
        if (b->started_ || !b->enabledState_ || b->destroyed_) return;
        b->started_ = true;
        Guarded(b, "Start", [&] { b->Start(); });
    });
    pendingStarts_.RemoveIf([](Behaviour* b) { return !b->inStartQueue_; });
}

void World::RunUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipUpdate_)
            Guarded(b, "Update", [&] { b->Update(); });
    });
}

void World::RunLateUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipLateUpdate_)
            Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    });
}

void World::RunFixedUpdates() {
    behaviours_.ForEach([&](Behaviour* b) {
        if (b->enabledState_ && b->started_ && !b->skipFixedUpdate_)
            Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    });
}

void World::AddOperation(std::shared_ptr<AsyncOperation> op) {
    if (op && !op->isDone()) operations_.push_back(std::move(op));
}

void World::PollOperations() {
    const std::size_t n = operations_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<AsyncOperation> op = operations_[i];
        bool finished = true;
        Guarded(nullptr, "async operation", [&] { finished = op->Poll(); });
        if (finished) {
            if (!op->isDone()) op->MarkDone();
            op->completed.Raise(*op);
            continue;
        }
        operations_[kept++] = std::move(op);
    }
    operations_.erase(operations_.begin() + static_cast<std::ptrdiff_t>(kept),
                      operations_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::Broadcast(const std::function<void(Behaviour&)>& f, const char* hook) {
    behaviours_.ForEach([&](Behaviour* b) {
        if (!b->awake_ || b->destroyed_ || !b->gameObject().activeInHierarchy()) return;
        Guarded(b, hook, [&] { f(*b); });
    });
}

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); }, "OnApplicationPause");
    if (paused) prefs_.Save();
}

void World::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    Broadcast([](Behaviour& b) { b.OnApplicationQuit(); }, "OnApplicationQuit");
    prefs_.Save();
}

void World::AddSubsystem(std::unique_ptr<Subsystem> s, std::string name) {
    if (!s) return;
    subsystems_.push_back(std::move(s));
    subsystemNames_.push_back(std::move(name));
}

void World::MissingSubsystem(const char* mangledType) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledType, nullptr, nullptr, &status);
    Log::Error(std::string("The world has no ") +
               (status == 0 && readable ? readable : mangledType) +
               ": its subsystem list does not install it");
    std::free(readable);
    std::abort();
}

void World::ForEachSubsystem(void (Subsystem::*phase)()) {
    // By index: a callback of one phase may create a facility (a tween started by a click).
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        Subsystem* s = subsystems_[i].get();
        Guarded(nullptr, "engine phase", [&] { (s->*phase)(); });
    }
}

// --- lifecycle -----------------------------------------------------------------------------------

bool World::CanAwake(const GameObject& go) const {
    if (constructionDepth_ > 0 || !go.activeInHierarchy()) return false;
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
    if (constructionDepth_ > 0) {
        constructed_.push_back(&c);
    } else if (CanAwake(c.gameObject())) {
        Activate(*b);
    }
}

void World::Activate(Behaviour& b) {
    if (b.destroyed_ || !b.alive()) return;
    if (!b.awake_) {
        b.awake_ = true;
        Guarded(&b, "Awake", [&] { b.Awake(); });
    }
    if (b.destroyed_ || !b.gameObject().activeInHierarchy() || b.gameObject().pendingDestroy_)
        return;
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
        scheduler_.StopAll(*b);
        Deactivate(*b);
    }
}

World::ConstructionScope::ConstructionScope(World& world) : w(world) {
    ++w.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    if (--w.constructionDepth_ > 0) return;
    std::vector<Component*> list;
    list.swap(w.constructed_);
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->behaviour_ && w.CanAwake(c->gameObject())) w.Activate(*c->behaviour_);
    }
}

// --- call by name --------------------------------------------------------------------------------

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

// --- objects -------------------------------------------------------------------------------------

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
        int handle = buildingScene_ >= 0 ? buildingScene_ : activeScene_;
        if (!FindScene(handle)) {
            SceneData& s = NewScene("Untitled", -1);
            s.loaded = true;
            activeScene_ = handle = s.handle;
        }
        AddRoot(std::move(owned), handle);
    }
    go.Attach(std::move(t), nullptr);
    return go;
}

void World::AddRoot(std::unique_ptr<GameObject> go, int sceneHandle) {
    SceneData* s = FindScene(sceneHandle);
    if (!s) s = FindScene(activeScene_);
    if (!s) {
        s = &NewScene("Untitled", -1);
        s->loaded = true;
        activeScene_ = s->handle;
    }
    go->sceneHandle_ = s->handle;
    s->roots.push_back(std::move(go));
}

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
        if (!includeInactive && !go.activeSelf()) return true;
        if (!f(go)) return false;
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

void World::RegisterPrefab(std::string name, std::function<void(GameObject&)> build) {
    prefabs_[std::move(name)] = std::move(build);
}

Prefab World::GetPrefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) return {};
    return Prefab{it->first, it->second};
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& go = CreateGameObject(prefab.name + "(Clone)", parent);
    if (prefab.build) {
        Guarded(&go, "prefab " + prefab.name, [&] { prefab.build(go); });
    } else {
        Log::Error("Instantiate: the prefab is empty");
    }
    return go;
}

void World::Destroy(GameObject& go, double delay) {
    if (!go.alive() || go.pendingDestroy_) return;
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
    b.destroyed_ = true;
    if (b.awake_) Guarded(&b, "OnDestroy", [&] { b.OnDestroy(); });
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
            list.erase(it);
            break;
        }
    }
    go.transform().MarkLayoutDirty();
}

// --- scenes --------------------------------------------------------------------------------------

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
    s->handle = nextSceneHandle_++;
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

void World::BuildScene(SceneData& s) {
    const int previous = buildingScene_;
    buildingScene_ = s.handle;
    {
        ConstructionScope scope(*this);
        if (s.buildIndex >= 0 && s.buildIndex < static_cast<int>(buildList_.size())) {
            const auto& build = buildList_[static_cast<std::size_t>(s.buildIndex)].build;
            if (build) Guarded(nullptr, "scene builder " + s.name, [&] { build(); });
        }
    }
    buildingScene_ = previous;
}

void World::ActivateScene(SceneData& s) {
    s.loaded = true;
    std::vector<Behaviour*> list;
    for (auto& root : s.roots) CollectBehaviours(*root, list, false);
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
    const bool wasLoaded = s->loaded;
    std::erase_if(scenes_, [&](const auto& p) { return p->handle == handle; });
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
    if (mode == LoadSceneMode::Single) {
        std::vector<int> old;
        for (const auto& s : scenes_)
            if (!s->dontDestroy) old.push_back(s->handle);
        for (int h : old) UnloadScene(h);
    }
    SceneData& s = NewScene(buildList_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    const int handle = s.handle;
    BuildScene(s);
    if (mode == LoadSceneMode::Single) activeScene_ = handle;
    if (SceneData* built = FindScene(handle)) ActivateScene(*built);
    if (mode == LoadSceneMode::Single) time_.levelLoadTime = time_.time;
    sceneLoaded.Raise(Scene(handle), mode);
    return Scene(handle);
}

class World::SceneLoadOp : public AsyncOperation {
public:
    SceneLoadOp(World& w, int index, LoadSceneMode mode) : w_(w), index_(index), mode_(mode) {}
    bool Poll() override {
        if (handle_ < 0) {
            SceneData& s =
                w_.NewScene(w_.buildList_[static_cast<std::size_t>(index_)].name, index_);
            handle_ = s.handle;
            w_.BuildScene(s);
            SetProgress(0.9f);
        }
        if (!allowSceneActivation()) return false;
        if (mode_ == LoadSceneMode::Single) {
            std::vector<int> old;
            for (const auto& s : w_.scenes_)
                if (!s->dontDestroy && s->handle != handle_) old.push_back(s->handle);
            for (int h : old) w_.UnloadScene(h);
            w_.activeScene_ = handle_;
        }
        if (SceneData* s = w_.FindScene(handle_)) w_.ActivateScene(*s);
        if (mode_ == LoadSceneMode::Single) w_.time_.levelLoadTime = w_.time_.time;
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
        if (n++ == index) return Scene(s->handle);
    }
    return Scene();
}

Scene World::GetSceneByBuildIndex(int buildIndex) const {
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
    go.sceneHandle_ = target->handle;
    target->roots.push_back(std::move(owned));
    if (target->loaded && go.activeInHierarchy()) OnActivated(go);
}

void World::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform().root().gameObject();
    SceneData* s = FindScene(dontDestroyScene_);
    if (!s) {
        s = &NewScene("DontDestroyOnLoad", -1);
        s->loaded = true;
        s->dontDestroy = true;
        dontDestroyScene_ = s->handle;
    }
    MoveGameObjectToScene(root, Scene(s->handle));
}

}  // namespace engine
