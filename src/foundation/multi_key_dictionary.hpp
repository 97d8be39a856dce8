#pragma once
#include <map>

// A table from T1 to tables from T2 to T3; indexing creates the inner table when missing.
template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
    std::map<T2, T3>& operator[](const T1& k1) { return table_[k1]; }
    bool ContainsKey(const T1& k1, const T2& k2) const {
        auto it = table_.find(k1);
        return it != table_.end() && it->second.count(k2) > 0;
    }
    bool ContainsKey(const T1& k1) const { return table_.count(k1) > 0; }
    std::size_t size() const { return table_.size(); }

private:
    std::map<T1, std::map<T2, T3>> table_;
};
