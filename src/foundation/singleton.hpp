#pragma once
#include <vector>

#include "engine/core/world.hpp"

namespace Misc::Singletons {

namespace detail {
// Instance lookup shared by the bases: the registered one, else an active T in a loaded scene
// (even one whose Awake has not run yet), else a new T on a new empty object.
template <class T>
T& FindOrCreate(engine::Ref<T>& instance, const char* name, bool persistent) {
    if (T* t = instance.get()) return *t;
    if (T* found = engine::FindObjectOfType<T>()) {
        instance = found;
        return *found;
    }
    engine::GameObject& go = engine::GameObject::Create(name);
    if (persistent) engine::DontDestroyOnLoad(go);
    T& created = go.AddComponent<T>();
    if (!instance) instance = &created;
    return *instance.get();
}
}  // namespace detail

// One instance per scene: the most recently created copy wins. A subclass with an Awake of its
// own that does not call this one's becomes the instance at its first lookup instead.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T& Instance() { return detail::FindOrCreate<T>(instance_, "Singleton", false); }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Awake() override { instance_ = static_cast<T*>(this); }

protected:
    static inline engine::Ref<T> instance_;
};

// The first copy lives across scene loads; later copies destroy their own object.
template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    static T& Instance() {
        return detail::FindOrCreate<T>(instance_, "PersistentSingleton", false);
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Awake() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            engine::DontDestroyOnLoad(gameObject());
            _enabled = true;
        } else if (instance_.get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
        }
    }

    bool _enabled = false;

protected:
    static inline engine::Ref<T> instance_;
};

// The newest copy lives across scene loads; older copies give way to it.
template <class T>
class PersistentHumbleSingleton : public engine::Behaviour {
public:
    static T& Instance() {
        return detail::FindOrCreate<T>(instance_, "PersistentHumbleSingleton", true);
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Awake() override {
        InitializationTime = static_cast<float>(engine::Time::time());
        engine::DontDestroyOnLoad(gameObject());
        for (T* other : engine::FindObjectsOfType<T>()) {
            if (other != static_cast<T*>(this) && other->InitializationTime < InitializationTime)
                engine::Destroy(other->gameObject());
        }
        if (!instance_) instance_ = static_cast<T*>(this);
    }

    float InitializationTime = 0;

protected:
    static inline engine::Ref<T> instance_;
};

}  // namespace Misc::Singletons
