#pragma once

#include <optional>
#include <string>

namespace Platform::Eos {

// What the online-services back end keeps about players: the devices that
// registered an identity (by a hash of the device key, never the key) and
// the product users bound to a credential ("device:<hash>" or
// "epic:<account id>").
class IUserStore {
public:
    virtual ~IUserStore() = default;

    virtual bool HasDevice(const std::string& deviceKeyHash) = 0;
    // False when the device was already registered.
    virtual bool AddDevice(const std::string& deviceKeyHash) = 0;

    virtual std::optional<std::string> FindUser(const std::string& credentialKey) = 0;
    // False when the credential already has a user or the store failed.
    virtual bool AddUser(const std::string& credentialKey, const std::string& productUserId,
                         const std::string& displayName) = 0;
};

}  // namespace Platform::Eos
