/*
 * Defines the game object that owns components and answers typed queries over them, on itself,
 * down its children or up its parents. Queries go through Cast, which picks the cheapest valid
 * type test, and pass over components marked for destruction. AddComponent hands ownership to
 * Attach, which links the component and informs the world. The templates that Component declares
 * are defined at the end, since they forward to the owning object and need its full definition.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

// A thing in a scene: a name, an active flag, a transform and components it owns.
class GameObject final : public Object {
public:
    // A new root object in the active scene (or in the scene being built), or a child of parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object of that name; a path "a/b" goes down from a root.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }

    // The reference stays valid after the move because only the owning pointer moves, not the
    // component. It holds until the component is destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), CastToBehaviour(&ref));
        return ref;
    }

    // T may be an interface that components implement.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // A component waiting for destruction is still in the list, but queries must no longer
            // return it.
            if (c->pendingDestroy_) continue;
            if (T* t = Cast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // The result is a snapshot of non-owning pointers in component order; components added later
    // don't appear in it.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = Cast<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Scene scene() const;

    // Calls the member of that name on every component that has it, in component order.
    void SendMessage(const Name& name) { Dispatch(name, nullptr); }
    template <class A>
    void SendMessage(const Name& name, const A& arg) {
        // m lives in this stack frame, so the dispatch must be finished with it before returning.
        MessageArg m = MessageArg::Of(arg);
        Dispatch(name, &m);
    }
    // Literals and C strings choose this overload over the template, so the message carries a
    // std::string rather than a char array or pointer.
    void SendMessage(const Name& name, const char* text) { SendMessage(name, std::string(text)); }

private:
    friend class World;
    friend class Transform;
    // Private, so game code makes objects through Create, which leaves the work to the world.
    GameObject(std::string name);

    template <class T>
    static T* Cast(Component* c) {
        // Nothing can derive from a final class, so comparing exact types is enough and avoids a
        // dynamic_cast. Other types, including interfaces unrelated to Component, need the
        // dynamic_cast. c must not be null, as typeid would throw on it.
        if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // Decided at compile time from the static type; null marks a component that is not a
    // behaviour.
    template <class T>
    static Behaviour* CastToBehaviour(T* c) {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            return c;
        } else {
            return nullptr;
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void Attach(std::unique_ptr<Component> c, Behaviour* b);
    void Dispatch(const Name& name, const MessageArg* arg);

    std::vector<std::unique_ptr<Component>> components_;
    // Non-owning, and transform() dereferences it unchecked, so it must be set before the object
    // is used.
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = -1;  // for roots
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search here, so its children aren't looked at either. With
    // includeInactive the test is skipped at every level.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : transform_->children()) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

// Appends to one shared vector, parent before children: a root with children B and D, where B has
// a child C, gives root, B, C, D.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (T* t = Cast<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    for (const auto& child : transform_->children())
        child->CollectInChildren<T>(out, includeInactive);
}

// Starts at this object itself, so the nearest match wins. Active state plays no part.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

// The search covers the whole owning object, so a component can find itself.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
// Not a template, so it needs inline to be defined in a header that several sources include.
inline void Component::SendMessage(const Name& name) const {
    gameObject_->SendMessage(name);
}
// A string literal passed here still reaches the std::string overload of GameObject.
template <class A>
void Component::SendMessage(const Name& name, const A& arg) const {
    gameObject_->SendMessage(name, arg);
}
inline bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}
inline Transform& Component::transform() const {
    return gameObject_->transform();
}

}  // namespace engine
