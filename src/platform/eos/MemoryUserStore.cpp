#include "platform/eos/MemoryUserStore.h"

namespace Platform::Eos {

bool MemoryUserStore::HasDevice(const std::string& deviceKeyHash) {
    std::lock_guard lock(_mutex);
    return _devices.count(deviceKeyHash) != 0;
}

bool MemoryUserStore::AddDevice(const std::string& deviceKeyHash) {
    std::lock_guard lock(_mutex);
    return _devices.insert(deviceKeyHash).second;
}

std::optional<std::string> MemoryUserStore::FindUser(const std::string& credentialKey) {
    std::lock_guard lock(_mutex);
    const auto found = _users.find(credentialKey);
    if (found == _users.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryUserStore::AddUser(const std::string& credentialKey, const std::string& productUserId,
                              const std::string& /*displayName*/) {
    std::lock_guard lock(_mutex);
    return _users.emplace(credentialKey, productUserId).second;
}

}  // namespace Platform::Eos
