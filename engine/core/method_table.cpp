/*
 * Merges a class's callable members with its base's into one list sorted by name hash, and looks
 * them up in it. The constructor lays down the class's own entries first, then the base entries
 * they do not replace. Each lookup binary-searches the first entry of a hash and walks the equal
 * ones, comparing text because two names may share a hash.
 */
#include "engine/core/method_table.hpp"

#include <algorithm>

namespace engine {

MethodTable::MethodTable(const MethodTable* base, std::initializer_list<MethodEntry> own) {
    entries_.assign(own.begin(), own.end());
    if (base) {
        for (const MethodEntry& b : base->entries_) {
            // Replacing needs the same argument type too, so an own Foo() leaves an inherited
            // Foo(int) callable.
            bool shadowed = std::any_of(own.begin(), own.end(), [&](const MethodEntry& e) {
                return e.hash == b.hash && e.argType == b.argType && e.kind == b.kind;
            });
            if (!shadowed) entries_.push_back(b);
        }
    }
    // Stable, so own entries stay ahead of inherited ones with the same hash, and FindTask meets
    // them first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const MethodEntry& a, const MethodEntry& b) { return a.hash < b.hash; });
}

const MethodEntry* MethodTable::Find(const Name& name, const void* argType) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name.hash,
                               [](const MethodEntry& e, std::uint64_t h) { return e.hash < h; });
    const MethodEntry* noArg = nullptr;
    for (; it != entries_.end() && it->hash == name.hash; ++it) {
        if (it->kind != MethodEntry::Kind::Handler || name.text != it->name) continue;
        if (it->argType == argType) return &*it;
        // Only a fallback: the walk goes on, as an exact argument type may follow.
        if (!it->argType) noArg = &*it;
    }
    return noArg;
}

const MethodEntry* MethodTable::FindTask(const Name& name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name.hash,
                               [](const MethodEntry& e, std::uint64_t h) { return e.hash < h; });
    for (; it != entries_.end() && it->hash == name.hash; ++it) {
        if (it->kind == MethodEntry::Kind::Task && name.text == it->name) return &*it;
    }
    return nullptr;
}

bool MethodTable::Has(const Name& name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name.hash,
                               [](const MethodEntry& e, std::uint64_t h) { return e.hash < h; });
    for (; it != entries_.end() && it->hash == name.hash; ++it)
        if (name.text == it->name) return true;
    return false;
}

}  // namespace engine
