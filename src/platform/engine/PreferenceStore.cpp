/*
 * Typed reads from the in-memory store, all going through one helper that looks the key up and
 * checks which type it holds.
 */
#include "platform/engine/PreferenceStore.h"

namespace Platform::Engine {

namespace {

// T comes from the default value and must be one of the variant's own types. get_if returns null
// on a type mismatch instead of throwing, and nothing is converted.
template <typename T>
T GetAs(const std::map<std::string, MemoryPreferenceStore::Value>& values, const std::string& key,
        const T& defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return defaultValue;
}

}  // namespace

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return GetAs(_values, key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs(_values, key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs(_values, key, defaultValue);
}

}  // namespace Platform::Engine
