/*
 * Passes draft file operations to the engine's file layer and turns its failed results into
 * exceptions, so callers of the writing operations have no result to check. Reads and existence
 * checks report through their return values instead. The atomic write is built from the
 * interface's own operations, so it works the same with a replaced file layer.
 */
#include "gameplay/maps/MapDraftFiles.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Files.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::FileResult;
using Platform::Engine::Files;

namespace {

void ThrowOnFailure(const FileResult& result) {
    if (!result) {
        throw std::runtime_error(result.error);
    }
}

}  // namespace

bool MapDraftFiles::Exists(const std::string& path) const {
    return Files::Exists(path);
}

std::optional<std::string> MapDraftFiles::ReadText(const std::string& path) const {
    return Files::ReadAllText(path);
}

void MapDraftFiles::WriteText(const std::string& path, const std::string& text) {
    ThrowOnFailure(Files::WriteAllText(path, text));
}

void MapDraftFiles::ReplaceWith(const std::string& from, const std::string& to) {
    ThrowOnFailure(Files::Move(from, to));
}

void MapDraftFiles::Delete(const std::string& path) {
    ThrowOnFailure(Files::Delete(path));
}

void MapDraftFiles::CreateDirectories(const std::string& path) {
    ThrowOnFailure(Files::CreateDirectory(path));
}

std::vector<std::string> MapDraftFiles::ListFileNames(const std::string& directory) const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    // A folder that cannot be opened sets the error, so the loop body is skipped. An error while
    // stepping ends the loop and keeps the names found so far.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // A separate error code lets an entry of unknown type be skipped without ending the
        // listing.
        std::error_code typeError;
        if (entry->is_regular_file(typeError)) {
            names.push_back(entry->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void MapDraftFiles::WriteAtomically(IMapDraftFiles& files, const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    // The order matters: if this write throws, path still holds its old content.
    files.WriteText(temporary, text);
    files.ReplaceWith(temporary, path);
}

}  // namespace Hobnook::Gameplay::Maps
