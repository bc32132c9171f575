/*
 * Keeps named secrets in memory and mirrors them to one JSON file. The constructor loads the file
 * once; after that, reads come from the map alone. Each change is made on a copy of the map,
 * written out in full, and taken over in memory only once the write has succeeded, so memory never
 * gets ahead of the file. The mutex covers reads and changes, and WriteLocked expects its caller
 * to hold it.
 */
#include "platform/device/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/crypto/Base64.h"
#include "platform/engine/Log.h"

namespace Platform::Device {

namespace {

// Load accepts only this number. Raising it makes existing files count as unreadable, so they are
// set aside and the store starts empty.
constexpr int FormatVersion = 1;

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool ISecureCredentialStore::IsValidKey(const std::string& key) {
    if (key.empty() || key.size() > 128) {
        return false;
    }
    for (char c : key) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Leaves printable ASCII without the space, 0x21 to 0x7e. Such keys are always valid
        // UTF-8, which JSON text needs.
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
    }
    return true;
}

FileCredentialStore::FileCredentialStore(std::filesystem::path dataFolder)
    : _path(std::move(dataFolder) / FileName) {
    // Needs no lock, as no other thread can have the object yet.
    Load();
}

void FileCredentialStore::Load() {
    std::error_code error;
    // No file is the normal first start: the store begins empty, with no warning.
    if (!std::filesystem::exists(_path, error)) {
        return;
    }
    std::ifstream in(_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Collected apart from the member, so a file that turns out bad halfway leaves nothing behind
    // in the store.
    std::map<std::string, std::string> secrets;
    bool readable = false;
    try {
        const nlohmann::json document = nlohmann::json::parse(text.str());
        // The object check has to come first, since value() throws on any other JSON type. A
        // version of the wrong type throws as well and is caught below.
        if (document.is_object() && document.value("version", 0) == FormatVersion &&
            document.contains("secrets") && document["secrets"].is_object()) {
            readable = true;
            for (const auto& [key, value] : document["secrets"].items()) {
                std::optional<Crypto::Bytes> decoded =
                    value.is_string() ? Crypto::Base64::Decode(value.get<std::string>()) : std::nullopt;
                if (!IsValidKey(key) || !decoded) {
                    // One bad entry rejects the whole file. Loading the rest would let the next
                    // write drop that entry for good.
                    readable = false;
                    break;
                }
                secrets[key] = std::string(decoded->begin(), decoded->end());
            }
        }
    } catch (const nlohmann::json::exception&) {
        readable = false;
    }
    if (readable) {
        _secrets = std::move(secrets);
        return;
    }
    // Keep the damaged file for inspection; the next write must not destroy it.
    std::filesystem::path aside = _path;
    aside += ".unreadable";
    std::filesystem::rename(_path, aside, error);
    Engine::Log::Warning(
        "the credential store could not be read and was set aside; signed-in state starts over");
}

bool FileCredentialStore::WriteLocked(const std::map<std::string, std::string>& secrets) {
    nlohmann::json document;
    document["version"] = FormatVersion;
    document["secrets"] = nlohmann::json::object();
    for (const auto& [key, secret] : secrets) {
        // A secret may hold any bytes, while a JSON string has to be valid UTF-8; Base64 bridges
        // the two.
        document["secrets"][key] = Crypto::Base64::Encode(Crypto::AsBytes(secret));
    }
    const std::string text = document.dump();

    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    std::filesystem::path temporary = _path;
    temporary += ".tmp";
    // A temporary file left by an interrupted write would make the O_EXCL open below fail.
    std::filesystem::remove(temporary, error);
    // The file is created readable and writable by its owner alone, and the descriptor does not
    // pass to programs started with exec.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        Engine::Log::Error("the credential store could not be written");
        return false;
    }
    // The data has to reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces the old file in one step, so a reader finds either the old content or the
    // new. On failure the old file stays and the temporary one is removed.
    if (!written || ::rename(temporary.c_str(), _path.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        Engine::Log::Error("the credential store could not be written");
        return false;
    }
    return true;
}

bool FileCredentialStore::Put(const std::string& key, const std::string& secret) {
    if (!IsValidKey(key)) {
        return false;
    }
    std::lock_guard lock(_mutex);
    // If the write fails, this copy is dropped and Get goes on returning the previous secret.
    std::map<std::string, std::string> next = _secrets;
    next[key] = secret;
    if (!WriteLocked(next)) {
        return false;
    }
    _secrets = std::move(next);
    return true;
}

std::optional<std::string> FileCredentialStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto found = _secrets.find(key);
    return found == _secrets.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool FileCredentialStore::Delete(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Deleting a key that is not there counts as success and does not touch the file.
    if (_secrets.count(key) == 0) {
        return true;
    }
    std::map<std::string, std::string> next = _secrets;
    next.erase(key);
    if (!WriteLocked(next)) {
        return false;
    }
    _secrets = std::move(next);
    return true;
}

}  // namespace Platform::Device
