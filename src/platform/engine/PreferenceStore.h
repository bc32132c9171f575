#pragma once

#include <map>
#include <string>
#include <variant>

namespace Platform::Engine {

// The key-value preference store: small settings that survive a restart.
// Reads never fail: a missing key, a key of another type or an unreadable
// store gives the caller's default. Writes are kept in memory until Save.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Writes the store through to its backing; returns false when that failed.
    virtual bool Save() = 0;
};

// A store that lives in memory only: for tests and for runs without a data folder.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }

    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    bool Save() override { return true; }

    const std::map<std::string, Value>& Values() const { return _values; }
    void Replace(std::map<std::string, Value> values) { _values = std::move(values); }

private:
    std::map<std::string, Value> _values;
};

}  // namespace Platform::Engine
