#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Hobnook::Gameplay::Maps {

// The file operations the draft store needs, behind a seam so that tests can
// stop a save half-way. Paths are full paths. Failures of writes throw
// std::runtime_error with the path in the message.
class IMapDraftFiles {
public:
    virtual ~IMapDraftFiles() = default;

    virtual bool Exists(const std::string& path) const = 0;
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
    // Writes the whole text and flushes it to the disk.
    virtual void WriteText(const std::string& path, const std::string& text) = 0;
    // Moves from over to in one step: a reader sees the old file or the new
    // one, never neither.
    virtual void ReplaceWith(const std::string& from, const std::string& to) = 0;
    virtual void Delete(const std::string& path) = 0;
    virtual void CreateDirectories(const std::string& path) = 0;
    // The names of the regular files in a folder, sorted; none for a missing
    // or unreadable folder.
    virtual std::vector<std::string> ListFileNames(const std::string& directory) const = 0;
};

// The disk, through the engine's file layer (rename for the replace).
class MapDraftFiles : public IMapDraftFiles {
public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadText(const std::string& path) const override;
    void WriteText(const std::string& path, const std::string& text) override;
    void ReplaceWith(const std::string& from, const std::string& to) override;
    void Delete(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    std::vector<std::string> ListFileNames(const std::string& directory) const override;

    // Writes to path + ".tmp", then replaces path with it.
    static void WriteAtomically(IMapDraftFiles& files, const std::string& path, const std::string& text);
};

}  // namespace Hobnook::Gameplay::Maps
