/*
 * Resolves a behaviour's requests for tasks, delayed calls and calls by name, mostly by handing
 * them to the current world's scheduler. Names are looked up in the table from Methods(); the
 * entry found holds the function to run and the hash that later identifies it. A task start
 * refused for a missing name or an inactive object is logged and gives an empty Coroutine. Delayed
 * calls don't need an active object, and CallMethod bypasses the scheduler and runs the member at
 * once.
 */
#include "engine/core/behaviour.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

// An empty table built on first use, so a class that doesn't override Methods() has no members
// callable by name.
const MethodTable& Behaviour::StaticMethods() {
    static const MethodTable table(nullptr, {});
    return table;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the world reads the new value; enabledState_ is not touched
    // here.
    World::Current().OnBehaviourEnabledChanged(*this);
}

namespace {
bool CanRunTasks(const Behaviour& b) {
    // enabled() isn't tested, so a disabled behaviour on an active object can still start tasks.
    return b.alive() && b.gameObject().activeInHierarchy();
}
}  // namespace

Coroutine Behaviour::StartCoroutine(Task task) {
    if (!task.valid()) return {};
    if (destroyed_ || !CanRunTasks(*this)) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name() +
                   "' is inactive!");
        return {};
    }
    // The 0 stands where StartFromEntry passes the entry's hash: a task started this way carries
    // no name.
    return World::Current().scheduler().Start(*this, std::move(task), 0);
}

Coroutine Behaviour::StartCoroutine(const Name& name) {
    return StartFromEntry(name, Methods().FindTask(name), nullptr);
}

Coroutine Behaviour::StartFromEntry(const Name& name, const MethodEntry* e, const MessageArg* arg) {
    if (!e) {
        Log::Error("Coroutine '" + std::string(name.text) + "' couldn't be started: '" +
                   gameObject().name() + "' has no such task");
        return {};
    }
    // Tested before e->start, which calls the member itself, so a refused start runs none of it.
    if (destroyed_ || !CanRunTasks(*this)) {
        Log::Error("Coroutine '" + std::string(name.text) +
                   "' couldn't be started because the game object '" + gameObject().name() +
                   "' is inactive!");
        return {};
    }
    return World::Current().scheduler().Start(*this, e->start(*this, arg), e->hash);
}

void Behaviour::StopCoroutine(const Name& name) {
    World::Current().scheduler().StopNamed(*this, name.hash);
}
void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    World::Current().scheduler().Stop(coroutine);
}
void Behaviour::StopAllCoroutines() {
    World::Current().scheduler().StopAll(*this);
}

void Behaviour::Invoke(const Name& name, double delay) {
    const MethodEntry* e = Methods().Find(name, nullptr);
    // A delayed call has no argument to give, so an entry that takes one is refused.
    if (!e || e->argType || destroyed_) {
        Log::Error("Trying to Invoke method: " + gameObject().name() + "." +
                   std::string(name.text) + " couldn't be called.");
        return;
    }
    World::Current().scheduler().AddInvoke(*this, *e, delay, 0);
}

void Behaviour::InvokeRepeating(const Name& name, double delay, double rate) {
    // The negated test refuses NaN as well as 0 and -1. Invoke passes a rate of 0 for a single
    // call, so a repeating one must not.
    if (!(rate > 0)) {
        Log::Error("InvokeRepeating " + std::string(name.text) + ": the rate must be above 0");
        return;
    }
    const MethodEntry* e = Methods().Find(name, nullptr);
    if (!e || e->argType || destroyed_) {
        Log::Error("Trying to Invoke method: " + gameObject().name() + "." +
                   std::string(name.text) + " couldn't be called.");
        return;
    }
    World::Current().scheduler().AddInvoke(*this, *e, delay, rate);
}

void Behaviour::CancelInvoke(const Name& name) {
    if (invokes_ == 0) return;
    // CancelInvokes takes an entry, so a temporary one carries just the hash; the overload below
    // passes null to name no method.
    MethodEntry key;
    key.hash = name.hash;
    World::Current().scheduler().CancelInvokes(*this, &key);
}

void Behaviour::CancelInvoke() {
    if (invokes_ == 0) return;
    World::Current().scheduler().CancelInvokes(*this, nullptr);
}

bool Behaviour::IsInvoking(const Name& name) const {
    return World::Current().scheduler().IsInvoking(*this, name.hash);
}

bool Behaviour::IsInvoking() const {
    return invokes_ > 0;
}

bool Behaviour::CallMethod(const Name& name, const MessageArg* arg) {
    const MethodEntry* e = Methods().Find(name, arg ? arg->type : nullptr);
    if (!e) return false;
    e->call(*this, arg);
    return true;
}

}  // namespace engine
