#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Component;

// A template to clone: a builder that fills a fresh root object. Pools hold one of these.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct Prefabs {
    static void Register(std::string name, std::function<void(GameObject&)> build);
    // An empty prefab (false) when none has that name.
    static Prefab Get(std::string_view name);
};

// Builds the prefab under parent (or as a root of the active scene). Awake and OnEnable of the
// whole clone run after the builder, in creation order, so its fields are set before they run.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr);

// Destroys at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject& go, double delay = 0);
void Destroy(Component& c);
void DestroyImmediate(GameObject& go);
void DestroyImmediate(Component& c);

}  // namespace engine
