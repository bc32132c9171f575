/*
 * Tells the game about its device: a lasting random id, fixed model and device names, the system's
 * name and release, and the process id. The id is loaded from its file or created on first
 * request, then held in one process-wide state behind a mutex. Setting or resetting it changes
 * only that state, not the file.
 */
#include "platform/engine/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>
#include <optional>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Platform::Engine {

namespace {

constexpr const char* DeviceIdFileName = "device_id";

struct DeviceState {
    std::mutex mutex;
    // Empty means not loaded yet, which differs from holding "": that is a finished answer and is
    // not looked up again until Reset.
    std::optional<std::string> uniqueId;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Accepts exactly 32 lower-case hex digits, so a stored id with capitals or a trailing newline (33
// characters) counts as malformed and is replaced.
bool IsWellFormedId(const std::string& id) {
    if (id.size() != 32) {
        return false;
    }
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string LoadOrCreateId() {
    const std::string folder = ApplicationPaths::PersistentDataPath();
    const std::string path = Files::Join(folder, DeviceIdFileName);
    if (const std::optional<std::string> stored = Files::ReadAllText(path)) {
        if (IsWellFormedId(*stored)) {
            return *stored;
        }
        Log::Warning("device id file \"" + path + "\" is malformed; making a new id");
    }
    const std::string id = Random::NewIdHex();
    const FileResult created = ApplicationPaths::EnsurePersistentDataPath();
    // A folder failure is passed on as the write's result, so the one check below reports either
    // error.
    const FileResult written = created ? Files::WriteAllText(path, id) : created;
    if (!written) {
        Log::Warning("cannot keep the device id: " + written.error);
        // The new id is dropped rather than returned, since the next start could not find it and
        // would make a different one.
        return "";
    }
    return id;
}

}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    // The lock is held through loading, so two threads asking first cannot each create an id.
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().uniqueId) {
        State().uniqueId = LoadOrCreateId();
    }
    return *State().uniqueId;
}

std::string DeviceInfo::Model() {
    return "headless";
}

std::string DeviceInfo::Name() {
    return "Hobnook headless";
}

std::string DeviceInfo::OperatingSystem() {
    struct utsname system {};
    if (::uname(&system) != 0) {
        return "Linux";
    }
    return std::string(system.sysname) + " " + system.release;
}

int DeviceInfo::ProcessId() {
    return static_cast<int>(::getpid());
}

void DeviceInfo::SetUniqueIdentifier(std::string id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().uniqueId = std::move(id);
}

void DeviceInfo::Reset() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().uniqueId.reset();
}

}  // namespace Platform::Engine
