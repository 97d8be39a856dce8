#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/name.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
class Behaviour;

// Something attached to a game object. Non-behaviour components (the transform, renderers that
// need no callbacks) have no lifecycle of their own.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool CompareTag(std::string_view tag) const;
    void SendMessage(const Name& name) const;
    template <class A>
    void SendMessage(const Name& name, const A& arg) const;

    // Creation order across the world: the order in which the game added components.
    std::uint64_t creationSeq() const { return seq_; }
    Behaviour* AsBehaviour() { return behaviour_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // set when this is a behaviour, to skip casts on hot paths
    std::uint64_t seq_ = 0;
    bool pendingDestroy_ = false;
};

}  // namespace engine
