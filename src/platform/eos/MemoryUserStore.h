#pragma once

#include <map>
#include <mutex>
#include <set>

#include "platform/eos/IUserStore.h"

namespace Platform::Eos {

// A user store that lives as long as the process: the in-process world.
class MemoryUserStore : public IUserStore {
public:
    bool HasDevice(const std::string& deviceKeyHash) override;
    bool AddDevice(const std::string& deviceKeyHash) override;
    std::optional<std::string> FindUser(const std::string& credentialKey) override;
    bool AddUser(const std::string& credentialKey, const std::string& productUserId,
                 const std::string& displayName) override;

private:
    std::mutex _mutex;
    std::set<std::string> _devices;
    std::map<std::string, std::string> _users;
};

}  // namespace Platform::Eos
