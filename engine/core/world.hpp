#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "engine/core/safe_list.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/task_scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/sys/clock.hpp"

namespace engine {

// One loaded (or loading) scene as the world keeps it; Scene is the game's handle to it.
struct SceneRecord {
    int handle;
    std::string name;
    int buildIndex;
    bool loaded = false;
    bool dontDestroy = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

struct WorldConfig {
    std::string dataDir;  // empty: the settings store is not persisted
    std::uint64_t seed = 0x5EEDull;
    std::unique_ptr<Clock> clock;  // null: the system clock
    // The engine subsystems, installed at construction in this order: every phase of a frame
    // walks them in it. The runners and the test world pass the engine's one list.
    std::vector<SubsystemEntry> subsystems;
};

// Everything the engine keeps: scenes, objects, time, tasks, the settings store, the clock,
// random numbers. The game reaches the current world through static accessors; a test makes a
// fresh one and throws it away.
class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame. realDelta is the wall time since the previous frame, in seconds.
    void Step(double realDelta);
    // Pausing sends OnApplicationPause(true) and saves the settings; no frame runs while paused.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Wall time that passed without frames (while paused), for the real-time clock.
    void AddRealtime(double seconds) { time_.realtime += seconds; }
    // OnApplicationQuit to every behaviour, then the settings are saved. Runs once.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool quitDone() const { return quitDone_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    TaskScheduler& scheduler() { return scheduler_; }
    PrefsStore& prefs() { return prefs_; }
    Clock& clock() { return *clock_; }
    RandomGenerator& random() { return random_; }
    const std::string& dataDir() const { return dataDir_; }

    // Appends a subsystem after the installed ones (a test's probe).
    void AddSubsystem(std::unique_ptr<Subsystem> s, std::string name = {});
    // The installed subsystems' names, in frame order.
    const std::vector<std::string>& subsystemNames() const { return subsystemNames_; }
    // The world's T, or null. Found once per world and type (facilities ask for theirs on hot
    // paths); a subsystem lives as long as its world, and the first match never changes since
    // subsystems only come.
    template <class T>
    T* GetSubsystem() const {
        struct Found {
            std::uint64_t world = 0;
            T* subsystem = nullptr;
        };
        thread_local Found cache;
        if (cache.world == serial_ && !tearingDown_) return cache.subsystem;
        for (const auto& s : subsystems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (!tearingDown_) cache = {serial_, t};
                return t;
            }
        }
        return nullptr;
    }
    // The world's T, which its subsystem list must have installed: a missing one is a
    // programming error, logged, then the program stops.
    template <class T>
    T& RequireSubsystem() const {
        if (T* t = GetSubsystem<T>()) return *t;
        MissingSubsystem(typeid(T).name());
    }
    // Per-world state that takes no part in the frame (a backend's or the game's bookkeeping),
    // made on first use and dropped with the world.
    // Found once per world and type, as subsystems are.
    template <class T>
    T& GetOrAddState() {
        struct Found {
            std::uint64_t world = 0;
            T* state = nullptr;
        };
        thread_local Found cache;
        if (cache.world == serial_ && !tearingDown_) return *cache.state;
        T* found = nullptr;
        for (const auto& s : states_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (!found) {
            auto owned = std::make_unique<T>();
            found = owned.get();
            states_.push_back(std::move(owned));
        }
        if (!tearingDown_) cache = {serial_, found};
        return *found;
    }

    // Pending operations polled each frame.
    void AddOperation(std::shared_ptr<AsyncOperation> op);

    // Object lookups over every loaded scene.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Calls f on objects depth-first, root by root, scene by scene, while it returns true.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& f) const;

    // Scenes.
    void SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    Scene LoadScene(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    Scene activeScene() const { return Scene(activeScene_); }
    bool SetActiveScene(Scene s);
    int sceneCount() const;
    Scene GetSceneAt(int index) const;
    Scene GetSceneByBuildIndex(int buildIndex) const;
    void MoveGameObjectToScene(GameObject& go, Scene s);
    void DontDestroyOnLoad(GameObject& go);
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;

    // Prefabs.
    void RegisterPrefab(std::string name, std::function<void(GameObject&)> build);
    Prefab GetPrefab(std::string_view name) const;
    GameObject& Instantiate(const Prefab& prefab, Transform* parent);

    void Destroy(GameObject& go, double delay);
    void Destroy(Component& c);
    void DestroyImmediate(GameObject& go);
    void DestroyImmediate(Component& c);

    // Number of component Awakes deferred while objects are built (scenes, prefabs).
    struct ConstructionScope {
        explicit ConstructionScope(World& w);
        ~ConstructionScope();
        World& w;
    };

    // A new object: a root of the scene being built (else the active one), or parent's child.
    // transform: a Transform subclass to use (a RectTransform for interface objects), or null.
    GameObject& CreateGameObject(std::string name, Transform* parent,
                                 std::unique_ptr<Transform> transform = nullptr);

private:
    // What the objects, their transforms and scene handles tell the world.
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Scene;
    using SceneData = SceneRecord;
    SceneData* FindScene(int handle) const;
    Scene SceneOf(const GameObject& go) const;
    std::unique_ptr<GameObject> DetachForReparent(GameObject& go) { return Detach(go); }
    void AddRoot(std::unique_ptr<GameObject> go, int sceneHandle);
    void OnComponentAdded(Component& c, Behaviour* b);
    void OnActivated(GameObject& go);    // became active in hierarchy
    void OnDeactivated(GameObject& go);  // became inactive in hierarchy
    void OnBehaviourEnabledChanged(Behaviour& b);
    bool CanAwake(const GameObject& go) const;
    void Dispatch(GameObject& go, const Name& name, const MessageArg* arg);

    class SceneLoadOp;
    class SceneUnloadOp;
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void ActivateScene(SceneData& s);
    void BuildScene(SceneData& s);
    void UnloadScene(int handle);
    void UnloadScenesExcept(int handle);  // all but the kept-across-loads one
    int BuildFromList(int buildIndex);
    void FinishLoad(int handle, LoadSceneMode mode, bool unloadOthers);
    SceneData& NewScene(std::string name, int buildIndex);
    void CollectBehaviours(GameObject& go, std::vector<Behaviour*>& out,
                           bool includeInactive) const;
    void TearDown(GameObject& go);  // hooks and list removal, then freed by the owner
    void TearDown(Behaviour& b);
    std::unique_ptr<GameObject> Detach(GameObject& go);
    void FlushDestroys();
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void PollOperations();
    void Broadcast(const std::function<void(Behaviour&)>& f, const char* hook);
    void ForEachSubsystem(void (Subsystem::*phase)());
    [[noreturn]] static void MissingSubsystem(const char* mangledType);

    std::uint64_t serial_;  // unique among the worlds of the process
    std::unique_ptr<Clock> clock_;
    World* previous_ = nullptr;
    std::string dataDir_;
    TimeState time_;
    RandomGenerator random_;
    PrefsStore prefs_;
    TaskScheduler scheduler_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::string> subsystemNames_;
    std::vector<std::unique_ptr<WorldState>> states_;

    std::vector<std::unique_ptr<SceneData>> scenes_;  // in load order
    int activeScene_ = -1;
    int dontDestroyScene_ = -1;
    int nextSceneHandle_ = 1;
    int buildingScene_ = -1;
    std::vector<SceneEntry> buildList_;
    std::map<std::string, std::function<void(GameObject&)>, std::less<>> prefabs_;

    SafeList<Behaviour*> behaviours_;  // creation order
    SafeList<Behaviour*> pendingStarts_;
    std::vector<Component*> constructed_;  // components whose Awake waits for the scope's end
    int constructionDepth_ = 0;
    std::uint64_t nextSeq_ = 0;

    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool isComponent;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool inFrame_ = false;
    bool tearingDown_ = false;
};

// The game's names for world lookups.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

struct Application {
    static const std::string& persistentDataPath();
    static void Quit();
    static bool isPaused();
};

}  // namespace engine
