#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.hpp"
#include "engine/core/event.hpp"

namespace engine {

class GameObject;
class World;
struct SceneRecord;

enum class LoadSceneMode { Single, Additive };

// A scene as the game sees it: a small value naming one scene of the world.
class Scene {
public:
    Scene() = default;
    bool IsValid() const;
    const std::string& name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int handle() const { return handle_; }
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    friend class World;
    explicit Scene(int handle) : handle_(handle) {}
    static SceneRecord* Record(int handle);  // the current world's, or null
    int handle_ = -1;
};

// A scene of the build list: a name and the C++ builder that creates its objects.
struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

struct SceneManager {
    static void SetBuildList(std::vector<SceneEntry> entries);
    static int sceneCountInBuildSettings();
    // Loads at once (builder, then every Awake/OnEnable of the scene in creation order).
    static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds during the next frame; activation waits while allowSceneActivation is false, with
    // progress held at 0.9.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneAt(int index);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static void MoveGameObjectToScene(GameObject& go, Scene scene);
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
};

// Keeps a root object (and its children) across single-mode scene loads.
void DontDestroyOnLoad(GameObject& go);

}  // namespace engine
