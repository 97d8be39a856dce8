#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

// Reading through an empty Ref: logged, then an abort in a debug build; elsewhere it throws
// NullReferenceError, which ends only the callback that made the mistake.
[[noreturn]] void FailNullRef(const char* where);
}  // namespace detail

// Thrown where a Ref to a destroyed (or never set) object is read through * or ->.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Base of everything that can be destroyed: a name, an instance id and a handle that Refs share.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    // False once destroyed (after OnDestroy ran), true until then, even while a destroy is pending.
    bool alive() const { return handle_->object != nullptr; }

    const std::shared_ptr<detail::ObjectHandle>& handle() const { return handle_; }

protected:
    // Cuts every Ref to this object; the owner calls it when the object is torn down.
    void Kill() { handle_->object = nullptr; }
    friend class World;
    friend class GameObject;

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

// A non-owning handle to an object (or to an interface an object implements) that reads null
// once its target is destroyed. The only way to hold another object across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT
    Ref(T* target) { Reset(target); }   // NOLINT
    Ref(T& target) { Reset(&target); }  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.get());
    }

    T* get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
    // The target itself; reading through a Ref whose target is gone is a defined failure, never
    // a null dereference. Test with get() or the bool first where the target may be gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* target = nullptr) {
        if (!target) {
            handle_.reset();
            ptr_ = nullptr;
            return;
        }
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = target;
        } else {
            obj = dynamic_cast<const Object*>(target);
        }
        if (!obj || !obj->alive()) {
            handle_.reset();
            ptr_ = nullptr;
            return;
        }
        handle_ = obj->handle();
        ptr_ = target;
    }

    // The same target seen as another type (null when it is not one).
    template <class U>
    Ref<U> As() const {
        T* p = get();
        return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
    }

private:
    T* Checked() const {
        if (T* p = get()) return p;
        detail::FailNullRef(__PRETTY_FUNCTION__);
    }

    std::shared_ptr<detail::ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace engine
