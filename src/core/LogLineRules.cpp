/*
 * Pure rules for composing a log line, labelling the running instance and sizing a trim; no state
 * is kept between calls.
 */
#include "core/LogLineRules.h"

namespace Hobnook::Core {

std::string LogLineRules::BuildLine(std::string_view instanceLabel,
                                    const std::optional<std::string>& networkId,
                                    const std::optional<std::string>& userName, std::string_view level,
                                    std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(message.size() + 96);
    line += "[L] <color=cyan>";
    line += instanceLabel;
    line += "</color> ";
    // An empty id is dropped together with its blank, while an absent user still prints as
    // "[null]" and an empty one as "[]".
    if (networkId.has_value() && !networkId->empty()) {
        line += *networkId;
        line += ' ';
    }
    line += '[';
    line += userName.has_value() ? std::string_view(*userName) : std::string_view("null");
    line += "] ";
    if (!level.empty()) {
        line += level;
        line += ": ";
    }
    if (!tag.empty()) {
        line += '[';
        line += tag;
        line += "] ";
    }
    line += message;
    return line;
}

// "--id=2" gives "Instance_2", and a bare "--id=" gives "Instance_" without falling back to the
// process id.
std::string LogLineRules::InstanceLabel(const std::vector<std::string>& arguments, long processId) {
    constexpr std::string_view IdSwitch = "--id=";
    for (const std::string& argument : arguments) {
        if (argument.starts_with(IdSwitch)) {
            return "Instance_" + argument.substr(IdSwitch.size());
        }
    }
    return "PID_" + std::to_string(processId);
}

int LogLineRules::LinesToTrim(int count) {
    // The slack avoids trimming on every added line: 3512 lines drop none, 3513 drop 513 and leave
    // 3000.
    if (count <= MaxLogEntries + LogTrimChunk) {
        return 0;
    }
    return count - MaxLogEntries;
}

}  // namespace Hobnook::Core
