#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

// The outcome of a file operation that can fail; error says why in words fit for a log line.
struct FileResult {
    bool ok = true;
    std::string error;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string reason) { return {false, std::move(reason)}; }
    explicit operator bool() const { return ok; }
};

// Whole-file access on the local disk. Every write replaces the file through a
// temporary file beside it and a rename, so a reader sees the old or the new
// content and never half of either, and a crash mid-write loses nothing.
class Files {
public:
    static bool Exists(const std::string& path);  // a regular file
    static bool DirectoryExists(const std::string& path);
    static std::optional<std::uint64_t> Size(const std::string& path);

    // None when the file is missing or unreadable.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

    // Writes the whole file (text as given, UTF-8 by convention), replacing any
    // old one atomically. The parent folder must exist.
    static FileResult WriteAllText(const std::string& path, std::string_view text);
    static FileResult WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

    // Renames from onto to, replacing to when it exists (atomic on one file
    // system; across file systems the content is copied first, then from is removed).
    static FileResult Move(const std::string& from, const std::string& to);
    // Deletes a file; a missing file counts as deleted.
    static FileResult Delete(const std::string& path);
    // Removes the temporary files beside path that a write of path stopped
    // before its rename left ("<path>.tmp-<pid>-<n>"), only those whose
    // writing process is gone: a running process may still be mid-write.
    // Nothing else in the folder is touched. Returns how many were removed.
    static int RemoveLeftoverTemporaryFiles(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static FileResult CreateDirectory(const std::string& path);

    // Path helpers ('/' separated).
    static constexpr char DirectorySeparator = '/';
    static std::string Join(std::string_view left, std::string_view right);
    static std::string FileName(std::string_view path);
    static std::string DirectoryName(std::string_view path);
    static bool IsRooted(std::string_view path);
    static std::string FullPath(const std::string& path);
};

}  // namespace Platform::Engine
