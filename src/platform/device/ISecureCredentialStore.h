#pragma once

#include <map>
#include <optional>
#include <string>

namespace Platform::Device {

// Secrets by key: the session token, fast-login tokens and passwords. They
// never go into the game's JSON save files and are never logged.
class ISecureCredentialStore {
public:
    virtual ~ISecureCredentialStore() = default;
    // False when the key is not valid or the secret could not be kept.
    virtual bool Put(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // True when the key is gone afterwards (also when it was never there).
    virtual bool Delete(const std::string& key) = 0;

    // Printable ASCII without spaces, 1 to 128 characters.
    static bool IsValidKey(const std::string& key);
};

class MemoryCredentialStore : public ISecureCredentialStore {
public:
    bool Put(const std::string& key, const std::string& secret) override {
        if (!IsValidKey(key)) {
            return false;
        }
        _secrets[key] = secret;
        return true;
    }
    std::optional<std::string> Get(const std::string& key) const override {
        auto found = _secrets.find(key);
        return found == _secrets.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Delete(const std::string& key) override {
        _secrets.erase(key);
        return true;
    }

private:
    std::map<std::string, std::string> _secrets;
};

}  // namespace Platform::Device
