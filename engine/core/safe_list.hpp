#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The one rule for lists that callbacks may change while they are walked: an item added during a
// walk waits for the next walk; an item removed during a walk is marked (set to its empty value)
// and the list is compacted once the outermost walk ends. Callers re-check liveness of what they
// reach, so a receiver that an earlier callback destroyed or deactivated is skipped.
template <class T>
class SafeList {
public:
    void Add(const T& item) {
        if (walking_ > 0) {
            pending_.push_back(item);
        } else {
            items_.push_back(item);
        }
    }

    // Removes the first match; during a walk, marks it instead.
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) {
            if (walking_ > 0) {
                *it = T{};
                dirty_ = true;
            } else {
                items_.erase(it);
            }
            return true;
        }
        auto pt = std::find(pending_.begin(), pending_.end(), item);
        if (pt != pending_.end()) {
            pending_.erase(pt);
            return true;
        }
        return false;
    }

    // Calls f on every item present when the walk began that is still not empty.
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        struct Guard {
            SafeList* l;
            ~Guard() {
                if (--l->walking_ == 0) l->Settle();
            }
        } guard{this};
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            T item = items_[i];
            if (item != T{}) f(item);
        }
    }

    // Marks every item for which pred holds as removed (compacted now, or after the walk).
    template <class P>
    void RemoveIf(P&& pred) {
        for (auto& item : items_) {
            if (item != T{} && pred(item)) {
                item = T{};
                dirty_ = true;
            }
        }
        std::erase_if(pending_, pred);
        if (walking_ == 0) Settle();
    }

    void MarkDirty() { dirty_ = true; }
    bool Walking() const { return walking_ > 0; }
    std::size_t Size() const { return items_.size() + pending_.size(); }
    bool Empty() const { return Size() == 0; }
    // Items in walk order, pending ones last (for queries, not for walking).
    template <class F>
    void Peek(F&& f) const {
        for (const auto& i : items_)
            if (i != T{}) f(i);
        for (const auto& i : pending_) f(i);
    }
    void Clear() {
        if (walking_ > 0) {
            for (auto& i : items_) i = T{};
            dirty_ = true;
            pending_.clear();
        } else {
            items_.clear();
            pending_.clear();
        }
    }

private:
    void Settle() {
        if (dirty_) {
            std::erase(items_, T{});
            dirty_ = false;
        }
        if (!pending_.empty()) {
            items_.insert(items_.end(), pending_.begin(), pending_.end());
            pending_.clear();
        }
    }

    std::vector<T> items_;
    std::vector<T> pending_;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
