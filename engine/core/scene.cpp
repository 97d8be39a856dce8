/*
 * Gives game code static access to scenes, objects, time, random numbers and the application by
 * forwarding each call to the current world, which holds the state. A Scene is only an integer
 * handle, so each of its queries looks the record up again through Record and falls back to a
 * default when nothing is found. The other functions call World::Current() directly, without first
 * checking that there is a current world. Because nothing is cached here, the same call reaches
 * another world as soon as that one becomes current.
 */
#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Checks for a current world before the lookup, so a Scene kept after its world is gone reads as
// invalid. The pointer is fetched anew for each query and not stored in the Scene.
SceneRecord* Scene::Record(int handle) {
    return World::HasCurrent() ? World::Current().FindScene(handle) : nullptr;
}

bool Scene::IsValid() const {
    return Record(handle_) != nullptr;
}
// The static empty string gives the returned reference something that outlives the call when no
// record is found. Otherwise the reference points into the record, so copy the name if it must
// outlast the scene.
const std::string& Scene::name() const {
    static const std::string empty;
    auto* s = Record(handle_);
    return s ? s->name : empty;
}
int Scene::buildIndex() const {
    auto* s = Record(handle_);
    return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
    auto* s = Record(handle_);
    return s && s->loaded;
}
int Scene::rootCount() const {
    auto* s = Record(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}
// The result is a separate vector of plain pointers, so changing the scene's roots does not
// disturb a caller's loop over it, and holding it keeps no object alive.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* s = Record(handle_))
        for (auto& r : s->roots) out.push_back(r.get());
    return out;
}

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) {
    World::Current().SetBuildList(std::move(entries));
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Current().buildList().size());
}
Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return World::Current().LoadScene(buildIndex, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return World::Current().LoadSceneAsync(buildIndex, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return World::Current().UnloadSceneAsync(scene);
}
// Turns the build index into a Scene first, so both overloads end in the same world call.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return World::Current().UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}
Scene SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}
bool SceneManager::SetActiveScene(Scene scene) {
    return World::Current().SetActiveScene(scene);
}
Scene SceneManager::GetSceneAt(int index) {
    return World::Current().GetSceneAt(index);
}
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    return World::Current().GetSceneByBuildIndex(buildIndex);
}
int SceneManager::sceneCount() {
    return World::Current().sceneCount();
}
void SceneManager::MoveGameObjectToScene(GameObject& go, Scene scene) {
    World::Current().MoveGameObjectToScene(go, scene);
}
// Returned by reference so that subscribing changes the world's own event and not a copy.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return World::Current().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return World::Current().sceneUnloaded;
}

void DontDestroyOnLoad(GameObject& go) {
    World::Current().DontDestroyOnLoad(go);
}

// Free functions of the object model.
void Prefabs::Register(std::string name, std::function<void(GameObject&)> build) {
    World::Current().RegisterPrefab(std::move(name), std::move(build));
}
Prefab Prefabs::Get(std::string_view name) {
    return World::Current().GetPrefab(name);
}
GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return World::Current().Instantiate(prefab, parent);
}
// Looks the prefab up by name before building anything. An unknown name is logged and gives null,
// which is why this overload returns a pointer while the one taking a Prefab returns a reference.
GameObject* Instantiate(std::string_view prefabName, Transform* parent) {
    Prefab p = World::Current().GetPrefab(prefabName);
    if (!p) {
        Log::Error("Instantiate: no prefab named '" + std::string(prefabName) + "'");
        return nullptr;
    }
    return &World::Current().Instantiate(p, parent);
}
void Destroy(GameObject& go, double delay) {
    World::Current().Destroy(go, delay);
}
void Destroy(Component& c) {
    World::Current().Destroy(c);
}
void DestroyImmediate(GameObject& go) {
    World::Current().DestroyImmediate(go);
}
void DestroyImmediate(Component& c) {
    World::Current().DestroyImmediate(c);
}

// Time, random numbers and the application.
float Time::deltaTime() {
    const TimeState& t = World::Current().time();
    // During a fixed step the step length replaces the frame's delta: with fixedDelta 0.02 and
    // delta 0.05, code there reads 0.02. The same function therefore suits both kinds of update.
    return static_cast<float>(t.inFixedStep ? t.fixedDelta : t.delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().time().unscaledDelta);
}
double Time::time() {
    const TimeState& t = World::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() {
    return World::Current().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return World::Current().time().realtime;
}
// Measured on the frame clock even inside a fixed step, unlike time(). With time 12.5 and
// levelLoadTime 10 the result is 2.5.
double Time::timeSinceLevelLoad() {
    const TimeState& t = World::Current().time();
    return t.time - t.levelLoadTime;
}
double Time::fixedTime() {
    return World::Current().time().fixedTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(World::Current().time().fixedDelta);
}
// Zero and negative values are ignored and the previous step stays in force.
void Time::SetFixedDeltaTime(float dt) {
    if (dt > 0) World::Current().time().fixedDelta = dt;
}
float Time::maximumDeltaTime() {
    return static_cast<float>(World::Current().time().maximumDelta);
}
void Time::SetMaximumDeltaTime(float dt) {
    if (dt > 0) World::Current().time().maximumDelta = dt;
}
float Time::timeScale() {
    return static_cast<float>(World::Current().time().timeScale);
}
// Negative scales are stored as 0, so the stored scale does not go below zero here.
void Time::SetTimeScale(float scale) {
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::frameCount() {
    return World::Current().time().frameCount;
}

// Range, value and Generator all draw from this one generator, so reseeding restarts the sequence
// for every user of it, and one extra draw anywhere shifts all later results.
void Random::InitState(std::uint64_t seed) {
    World::Current().random().Seed(seed);
}
int Random::Range(int min, int max) {
    return World::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return World::Current().random().Range(min, max);
}
float Random::value() {
    return World::Current().random().Value();
}
RandomGenerator& Random::Generator() {
    return World::Current().random();
}

const std::string& Application::persistentDataPath() {
    return World::Current().dataDir();
}
void Application::Quit() {
    World::Current().RequestQuit();
}
bool Application::isPaused() {
    return World::Current().paused();
}

}  // namespace engine
