/*
 * Turns a list of arguments into a set of flags, or into the reason for refusing it. Parse walks
 * the list once from left to right, splits each argument into a name and an optional value, and
 * leaves the numbers to two helpers that return nothing unless the whole text is a number in
 * range. The first argument it cannot take ends the walk with a message and no flags. A flag not
 * given keeps its default, and one given twice keeps the later value.
 */
#include "DevServerFlags.h"

#include <charconv>

namespace Hobnook::DevServer {
namespace {

std::optional<std::uint16_t> ParsePort(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The end check refuses "80x", where parsing stops after 80. "-1" already fails in from_chars,
    // which takes no minus for an unsigned type, and 65536 fits in value but not in a port.
    if (text.empty() || error != std::errc() || last != end || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Within a century either way.
std::optional<std::int64_t> ParseOffset(const std::string& text) {
    constexpr std::int64_t Limit = 100LL * 366 * 86400;
    std::int64_t value = 0;
    // from_chars takes a minus but no plus, so a leading plus is skipped: "+60" gives 60. A lone
    // "+" stays in place and is refused.
    const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || last != end || value > Limit || value < -Limit) {
        return std::nullopt;
    }
    return value;
}

// A flag handled in Parse but not listed here would work only with an equals sign.
bool TakesValue(const std::string& argument) {
    return argument == "--port" || argument == "--data" || argument == "--config" || argument == "--clock-offset" ||
           argument == "--storage-port";
}

}  // namespace

ParsedDevServerFlags DevServerFlags::Parse(const std::vector<std::string>& arguments) {
    DevServerFlags flags;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument;
        std::optional<std::string> value;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        } else if (TakesValue(argument) && i + 1 < arguments.size()) {
            // Moving i on keeps the value from being read as a flag in the next turn.
            value = arguments[++i];
        }
        if (name == "--port") {
            const std::optional<std::uint16_t> port = value ? ParsePort(*value) : std::nullopt;
            if (!port) {
                return {std::nullopt, "--port needs a number from 0 to 65535"};
            }
            flags.Port = *port;
        } else if (name == "--storage-port") {
            const std::optional<std::uint16_t> port = value ? ParsePort(*value) : std::nullopt;
            if (!port) {
                return {std::nullopt, "--storage-port needs a number from 0 to 65535"};
            }
            flags.StoragePort = *port;
        } else if (name == "--data") {
            if (!value || value->empty()) {
                return {std::nullopt, "--data needs a file path"};
            }
            flags.DataPath = *value;
        } else if (name == "--config") {
            if (!value || value->empty()) {
                return {std::nullopt, "--config needs a file path"};
            }
            flags.ConfigPath = *value;
        } else if (name == "--clock-offset") {
            const std::optional<std::int64_t> offset = value ? ParseOffset(*value) : std::nullopt;
            if (!offset) {
                return {std::nullopt, "--clock-offset needs a whole number of seconds"};
            }
            flags.ClockOffsetSeconds = *offset;
        } else {
            return {std::nullopt, "unknown argument: " + argument};
        }
    }
    return {flags, {}};
}

}  // namespace Hobnook::DevServer
