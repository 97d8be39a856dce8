#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A dictionary that walks its entries in insertion order, as the saved dictionaries must: their
// stored order is the order the game added the keys. A new key goes to the end; assigning to an
// existing key keeps its place; removing closes the gap. Lookups are linear, which is what the
// handful of entries these tables hold calls for.
template <class K, class V>
class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool ContainsKey(const K& key) const { return find(key) != end(); }

    // The value of `key`, added with a default value at the end when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // False when the key is already present (the dictionary is unchanged).
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        entries_.erase(it);
        return true;
    }
    const V* TryGet(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V* TryGet(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) {
        return a.entries_ == b.entries_;
    }

private:
    std::vector<value_type> entries_;
};
