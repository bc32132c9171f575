/*
 * Derives a folder name under the system's temporary directory from the process id and a
 * per-process counter, so that instances alive together, in one process or several, don't share a
 * folder.
 */
#include "platform/engine/TestFolder.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace Platform::Engine {

TestFolder::TestFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    _path =
        (base / ("hobnook-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TestFolder::~TestFolder() {
    // With an error code, remove_all reports a file system failure there instead of throwing,
    // which in a destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

}  // namespace Platform::Engine
