#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/name.hpp"

namespace engine {

class Behaviour;
class Task;

// A key per argument type, without RTTI.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

// One argument of a call by name, seen through its type key.
struct MessageArg {
    const void* value = nullptr;
    const void* type = nullptr;

    template <class T>
    static MessageArg Of(const T& v) {
        return {&v, TypeKey<std::decay_t<T>>()};
    }
};

// A callable member: a handler with no argument or one, or a task factory.
struct MethodEntry {
    enum class Kind : std::uint8_t { Handler, Task };
    const char* name = "";
    std::uint64_t hash = 0;
    Kind kind = Kind::Handler;
    const void* argType = nullptr;  // nullptr: takes no argument
    void (*call)(Behaviour&, const MessageArg*) = nullptr;
    Task (*start)(Behaviour&, const MessageArg*) = nullptr;

    template <class Obj, auto M>
    static MethodEntry Make(const char* name);
};

// The callable members of one behaviour class, extending its base's. Built once, on first use.
class MethodTable {
public:
    MethodTable() = default;
    MethodTable(const MethodTable* base, std::initializer_list<MethodEntry> own);

    // The entry of that name that takes `argType` (or nothing, when argType is null). A handler
    // with no argument also answers a call that passes one, as the game's messages expect.
    const MethodEntry* Find(const Name& name, const void* argType) const;
    const MethodEntry* FindTask(const Name& name) const;
    bool Has(const Name& name) const;

private:
    std::vector<MethodEntry> entries_;  // sorted by hash; derived entries shadow base ones
};

namespace detail {
template <class M>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)()> {
    using Ret = R;
    using Arg = void;
};
template <class C, class R, class A>
struct MemberTraits<R (C::*)(A)> {
    using Ret = R;
    using Arg = std::decay_t<A>;
};
template <class C, class R>
struct MemberTraits<R (C::*)() const> : MemberTraits<R (C::*)()> {};
template <class C, class R, class A>
struct MemberTraits<R (C::*)(A) const> : MemberTraits<R (C::*)(A)> {};
}  // namespace detail

}  // namespace engine

// Declares the callable-member table of a behaviour class (inside the class body).
#define ENGINE_BEHAVIOUR(Class, Base)                       \
public:                                                     \
    using Self = Class;                                     \
    using Super = Base;                                     \
    static const ::engine::MethodTable& StaticMethods();    \
    const ::engine::MethodTable& Methods() const override { \
        return StaticMethods();                             \
    }                                                       \
                                                            \
private:

// Defines the table (in one source file): ENGINE_METHODS(Class, ENGINE_M(Foo), ENGINE_M(Bar)).
#define ENGINE_METHODS(Class, ...)                                                        \
    const ::engine::MethodTable& Class::StaticMethods() {                                 \
        static const ::engine::MethodTable table(&Super::StaticMethods(), {__VA_ARGS__}); \
        return table;                                                                     \
    }

#define ENGINE_M(method) ::engine::MethodEntry::Make<Self, &Self::method>(#method)
// For an overloaded member: ENGINE_M_SIG(OnTap, void (Self::*)(int)).
#define ENGINE_M_SIG(method, sig) \
    ::engine::MethodEntry::Make<Self, static_cast<sig>(&Self::method)>(#method)
