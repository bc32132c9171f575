#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Core {

// How an app log line is laid out, which label names this copy of the game, and
// how far a retained buffer may grow before it is cut back.
class LogLineRules {
public:
    static constexpr int MaxLogEntries = 3000;
    static constexpr int LogTrimChunk = 512;

    // "[L] <color=cyan>" label "</color> " [networkId " "] "[" user|"null" "] "
    // [level ": "] ["[" tag "] "] message.
    static std::string BuildLine(std::string_view instanceLabel, const std::optional<std::string>& networkId,
                                 const std::optional<std::string>& userName, std::string_view level,
                                 std::string_view tag, std::string_view message);

    // "Instance_<x>" from the first "--id=<x>" argument, else "PID_<pid>".
    static std::string InstanceLabel(const std::vector<std::string>& arguments, long processId);

    // How many of the oldest lines to drop from a list now holding `count` lines:
    // none up to 3512, else enough to leave the newest 3000.
    static int LinesToTrim(int count);
};

}  // namespace Hobnook::Core
