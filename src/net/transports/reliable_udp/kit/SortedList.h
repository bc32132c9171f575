#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Plumwise::Types {

// Key/value pairs kept in key order in one array, so that clearing keeps the storage (the
// reason the pools use it instead of a tree map). Keys are unique.
template <typename TKey, typename TValue, typename TLess = std::less<TKey>>
class SortedList {
public:
    using Entry = std::pair<TKey, TValue>;

    // Throws std::invalid_argument when the key is already present.
    void Add(TKey key, TValue value) {
        auto at = LowerBound(key);
        if (at != _entries.end() && !TLess{}(key, at->first)) {
            throw std::invalid_argument("An entry with the same key already exists.");
        }
        _entries.emplace(at, std::move(key), std::move(value));
    }

    // Inserts or overwrites.
    void Set(TKey key, TValue value) {
        auto at = LowerBound(key);
        if (at != _entries.end() && !TLess{}(key, at->first)) {
            at->second = std::move(value);
            return;
        }
        _entries.emplace(at, std::move(key), std::move(value));
    }

    TValue* Find(const TKey& key) {
        auto at = LowerBound(key);
        return (at != _entries.end() && !TLess{}(key, at->first)) ? &at->second : nullptr;
    }

    bool Remove(const TKey& key) {
        auto at = LowerBound(key);
        if (at == _entries.end() || TLess{}(key, at->first)) {
            return false;
        }
        _entries.erase(at);
        return true;
    }

    void Clear() { _entries.clear(); }
    int Count() const { return static_cast<int>(_entries.size()); }
    std::size_t Capacity() const { return _entries.capacity(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    typename std::vector<Entry>::iterator LowerBound(const TKey& key) {
        return std::lower_bound(_entries.begin(), _entries.end(), key,
                                [](const Entry& entry, const TKey& k) { return TLess{}(entry.first, k); });
    }

    std::vector<Entry> _entries;
};

}  // namespace Plumwise::Types
