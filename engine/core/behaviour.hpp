#pragma once
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/method_table.hpp"
#include "engine/core/task.hpp"

namespace engine {

struct TaskRecord;
class Collider2D;

// A component with a lifecycle, tasks, delayed calls and members callable by name. The engine
// drives the hooks from non-virtual code, so a subclass never has to call its base's hook.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { skipUpdate_ = true; }
    virtual void LateUpdate() { skipLateUpdate_ = true; }
    virtual void FixedUpdate() { skipFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // 2D physics: trigger contacts on every fixed step between overlapping colliders where one is
    // a trigger, delivered to the behaviours of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // The mouse on this object's topmost collider (never sent for touches).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // Tasks. A task belongs to this behaviour: deactivating or destroying the object ends it
    // (even while it runs); disabling the behaviour does not.
    Coroutine StartCoroutine(Task task);
    Coroutine StartCoroutine(const Name& name);
    template <class A>
    Coroutine StartCoroutine(const Name& name, const A& arg);
    void StopCoroutine(const Name& name);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Delayed calls on scaled time. They go on while the object is inactive.
    void Invoke(const Name& name, double delay);
    void InvokeRepeating(const Name& name, double delay, double rate);
    void CancelInvoke(const Name& name);
    void CancelInvoke();
    bool IsInvoking(const Name& name) const;
    bool IsInvoking() const;

    // Call by name on this behaviour only; false when it has no such member.
    bool CallMethod(const Name& name, const MessageArg* arg = nullptr);

    static const MethodTable& StaticMethods();
    virtual const MethodTable& Methods() const { return StaticMethods(); }

    bool awake() const { return awake_; }
    bool started() const { return started_; }

    Behaviour();
    ~Behaviour() override;

private:
    friend class World;
    friend class GameObject;
    friend class TaskScheduler;
    Coroutine StartFromEntry(const Name& name, const MethodEntry* e, const MessageArg* arg);

    bool enabled_ = true;
    bool awake_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool inStartQueue_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
    bool skipFixedUpdate_ = false;
    TaskRecord* tasks_ = nullptr;  // intrusive list of live tasks
    int invokes_ = 0;
};

template <class Obj, auto M>
MethodEntry MethodEntry::Make(const char* name) {
    using Traits = detail::MemberTraits<decltype(M)>;
    using Arg = typename Traits::Arg;
    MethodEntry e;
    e.name = name;
    e.hash = HashName(name);
    if constexpr (!std::is_void_v<Arg>) e.argType = TypeKey<Arg>();
    if constexpr (std::is_same_v<typename Traits::Ret, Task>) {
        e.kind = Kind::Task;
        e.start = [](Behaviour& b, const MessageArg* a) -> Task {
            Obj& o = static_cast<Obj&>(b);
            if constexpr (std::is_void_v<Arg>) {
                (void)a;
                return (o.*M)();
            } else {
                return (o.*M)(*static_cast<const Arg*>(a->value));
            }
        };
    } else {
        e.kind = Kind::Handler;
        e.call = [](Behaviour& b, const MessageArg* a) {
            Obj& o = static_cast<Obj&>(b);
            if constexpr (std::is_void_v<Arg>) {
                (void)a;
                (o.*M)();
            } else {
                (o.*M)(*static_cast<const Arg*>(a->value));
            }
        };
    }
    return e;
}

template <class A>
Coroutine Behaviour::StartCoroutine(const Name& name, const A& arg) {
    const MethodEntry* e = Methods().FindTask(name);
    MessageArg m = MessageArg::Of(arg);
    if (e && e->argType != m.type) e = nullptr;
    return StartFromEntry(name, e, &m);
}

}  // namespace engine
