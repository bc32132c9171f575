#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

// The names of the temporary files a whole-file write puts beside its target
// before the rename: "<target>.tmp-<pid>-<n>", where pid is the writing
// process and n counts that process's writes. A process that was stopped
// between the write and the rename leaves such a file behind.
class TemporaryFileRules {
public:
    static constexpr std::string_view Marker = ".tmp-";

    static std::string NameFor(std::string_view path, long processId, unsigned counter);

    // The writer's process id when fileName is a temporary file of the file
    // named targetFileName (both bare names, no folder), exactly as NameFor
    // makes them; none for any other name.
    static std::optional<int> WriterOf(std::string_view fileName, std::string_view targetFileName);
};

}  // namespace Platform::Engine
