/*
 * Puts environment lookups behind an interface, so that callers can read either the real process
 * environment or a map filled through Set.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

namespace Platform::Device {

// The process's environment variables.
class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    // Empty when the variable is not set.
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
};

class ProcessEnvironment : public IEnvironment {
public:
    std::optional<std::string> Get(const std::string& name) const override;
};

class FakeEnvironment : public IEnvironment {
public:
    std::optional<std::string> Get(const std::string& name) const override {
        // A name set to an empty string yields an empty string, not nullopt; only a name missing
        // from the map counts as unset.
        auto found = _values.find(name);
        return found == _values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Set(const std::string& name, const std::string& value) { _values[name] = value; }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace Platform::Device
