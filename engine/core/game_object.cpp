/*
 * Implements the parts of a game object that need the world: creation, lookup by name, attaching
 * components and switching active state. The object keeps its own flags and component list, and
 * tells the world after changing them. Whether it is active is worked out by walking up the
 * parents each time, not stored.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/world.hpp"

namespace engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
}

GameObject::~GameObject() {
    // Children first, through the transform; then the other components.
    while (components_.size() > 1) components_.pop_back();
    // Only the first component is left by now, so three go in the order 2, 1, 0 and later ones can
    // still rely on earlier ones.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

namespace {
GameObject* FindIn(GameObject& go, std::string_view name) {
    // An inactive object hides its whole subtree; otherwise the search is depth first, parent
    // before children.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (const auto& child : go.transform().children())
        if (GameObject* f = FindIn(*child, name)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    const auto slash = name.find('/');
    World::Current().ForEachObject(false, [&](GameObject& go) {
        if (go.transform().parent()) return true;  // roots only; FindIn walks below
        if (slash != std::string_view::npos) {
            std::string_view first = name.substr(0, slash);
            if (go.name() == first) {
                // For "a/b/c" the root must be "a" and its transform looks up "b/c". If that
                // fails, the walk goes on to the next root.
                Transform* t = go.transform().Find(name.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
            }
        } else {
            found = FindIn(go, name);
        }
        return found == nullptr;
    });
    return found;
}

void GameObject::Attach(std::unique_ptr<Component> c, Behaviour* b) {
    c->gameObject_ = this;
    c->behaviour_ = b;
    c->SetName(name());
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Comes last, so the world finds the component already linked, named and in the list.
    World::Current().OnComponentAdded(ref, b);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    transform_->MarkLayoutDirty();
    const bool now = activeInHierarchy();
    // Under an inactive parent activeSelf_ changes but both values are false, so the world isn't
    // told.
    if (was == now) return;
    if (now) {
        World::Current().OnActivated(*this);
    } else {
        World::Current().OnDeactivated(*this);
    }
}

Scene GameObject::scene() const {
    return World::Current().SceneOf(*this);
}

void GameObject::Dispatch(const Name& name, const MessageArg* arg) {
    World::Current().Dispatch(*this, name, arg);
}

}  // namespace engine
