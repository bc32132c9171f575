#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Files.h"

namespace Hobnook::Core {

// The small file through which the hosting autopilot copy hands its room id to the joining
// copy. It lives in the system temporary folder, which other users of the machine may share,
// so it is written owner-only through a temporary file and a rename, and read only when it is
// a regular file of this user, small, and holding something shaped like a room id.
class AutoPilotRendezvous {
public:
    static constexpr const char* FileName = "hn_autopilot_lobby.txt";
    static constexpr std::uint64_t MaxFileBytes = 256;

    // The system temporary folder ($TMPDIR, else /tmp) joined with the file name.
    static std::string DefaultPath();
    static std::string PathIn(std::string_view folder);

    // Replaces the file with the id (no line break), mode 0600.
    static Platform::Engine::FileResult Publish(const std::string& path, std::string_view lobbyId);

    enum class ReadStatus {
        Missing,  // no file yet: keep waiting
        Empty,    // a file whose trimmed text is empty: keep waiting
        Ready,    // id holds the trimmed room id
        Refused,  // reason says why the file cannot be trusted
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string id;
        std::string reason;
    };
    static ReadResult Read(const std::string& path);

    // A missing file counts as deleted.
    static Platform::Engine::FileResult Delete(const std::string& path);
};

}  // namespace Hobnook::Core
