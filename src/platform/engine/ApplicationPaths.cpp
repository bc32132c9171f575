/*
 * Works out the data, cache and resource folders of the application. Each path is computed on
 * first use, kept in a shared record under one mutex, and returned as a copy. A setter replaces
 * the kept value, and Reset clears all three so that the next read computes them again. Only the
 * Ensure methods create a folder.
 */
#include "platform/engine/ApplicationPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "HobnookBuildPaths.h"

namespace Platform::Engine {

namespace {

// An empty optional means "not worked out yet", which differs from a path set to an empty string.
struct PathState {
    std::mutex mutex;
    std::optional<std::string> persistent;
    std::optional<std::string> temporary;
    std::optional<std::string> resources;
};

PathState& State() {
    static PathState state;
    return state;
}

// Unset and empty both come back as an empty string, so the callers below treat them alike and
// move on to the next choice.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string DefaultPersistentPath() {
    // The first non-empty variable wins. With only HOME=/home/u set, the result is
    // /home/u/.local/share/hobnook. The explicit folder is used as given, with no "hobnook" added.
    const std::string explicitPath = FromEnvironment("HOBNOOK_DATA_DIR");
    if (!explicitPath.empty()) {
        return explicitPath;
    }
    const std::string xdg = FromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) {
        return Files::Join(xdg, "hobnook");
    }
    const std::string home = FromEnvironment("HOME");
    if (!home.empty()) {
        return Files::Join(home, ".local/share/hobnook");
    }
    return Files::FullPath("hobnook-data");
}

std::string DefaultTemporaryPath() {
    std::error_code error;
    // The error_code overload reports a missing temp folder without throwing, and /tmp then takes
    // its place.
    const std::filesystem::path systemTemp = std::filesystem::temp_directory_path(error);
    return Files::Join(error ? std::string("/tmp") : systemTemp.string(), "hobnook");
}

std::string DefaultResourcePath() {
#ifdef HOBNOOK_RESOURCE_DIR
    // A folder fixed at build time wins, and no environment variable is consulted.
    return HOBNOOK_RESOURCE_DIR;
#else
    return Files::FullPath("resources");
#endif
}

}  // namespace

std::string ApplicationPaths::PersistentDataPath() {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().persistent) {
        // Runs with the mutex held, so two first callers cannot both compute the path. The helper
        // must therefore not call back into these methods, since the mutex is not recursive. Later
        // changes to the environment go unnoticed until Reset.
        State().persistent = DefaultPersistentPath();
    }
    return *State().persistent;
}

std::string ApplicationPaths::TemporaryCachePath() {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().temporary) {
        State().temporary = DefaultTemporaryPath();
    }
    return *State().temporary;
}

std::string ApplicationPaths::ResourcePath() {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().resources) {
        State().resources = DefaultResourcePath();
    }
    return *State().resources;
}

void ApplicationPaths::SetPersistentDataPath(std::string path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().persistent = std::move(path);
}

void ApplicationPaths::SetTemporaryCachePath(std::string path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().temporary = std::move(path);
}

void ApplicationPaths::SetResourcePath(std::string path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().resources = std::move(path);
}

void ApplicationPaths::Reset() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().persistent.reset();
    State().temporary.reset();
    State().resources.reset();
}

FileResult ApplicationPaths::EnsurePersistentDataPath() {
    // Takes no lock here, because PersistentDataPath locks the same mutex itself and a second lock
    // on one thread would be undefined. The folder is created after that lock is released.
    return Files::CreateDirectory(PersistentDataPath());
}

FileResult ApplicationPaths::EnsureTemporaryCachePath() {
    return Files::CreateDirectory(TemporaryCachePath());
}

}  // namespace Platform::Engine
