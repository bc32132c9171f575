#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/device/ISecureCredentialStore.h"

namespace Platform::Device {

// The credential store of a desktop run: one file in the persistent data
// folder, readable by the user only (mode 0600), replaced whole on every
// change so a crash never leaves half a file. A file that cannot be read is
// set aside (never overwritten) and the store starts empty.
class FileCredentialStore : public ISecureCredentialStore {
public:
    static constexpr const char* FileName = "credentials.store";

    explicit FileCredentialStore(std::filesystem::path dataFolder);

    bool Put(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Delete(const std::string& key) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void Load();
    bool WriteLocked(const std::map<std::string, std::string>& secrets);

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _secrets;
};

}  // namespace Platform::Device
