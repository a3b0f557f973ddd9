#pragma once
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace lf {

// A map that remembers insertion order, for stored maps whose order must survive a restart (the
// JSON of a map lists its members in iteration order). Lookups are linear: these maps hold a handful
// of entries. The member names follow the standard containers so range-for and generic code work.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& e : init) (*this)[e.first] = e.second;
    }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return entries.emplace_back(key, V{}).second;
    }

    iterator find(const K& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == key) return it;
        return entries.end();
    }
    const_iterator find(const K& key) const {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == key) return it;
        return entries.end();
    }
    bool contains(const K& key) const { return find(key) != end(); }

    // Keeps the order of the remaining entries.
    std::size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        entries.erase(it);
        return 1;
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    void reserve(std::size_t n) { entries.reserve(n); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Equal when the same entries come in the same order.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries;
};

}  // namespace lf
