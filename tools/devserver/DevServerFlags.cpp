#include "DevServerFlags.h"

#include <charconv>

namespace Hobnook::DevServer {
namespace {

std::optional<std::uint16_t> ParsePort(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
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
        } else if ((argument == "--port" || argument == "--data") && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (name == "--port") {
            const std::optional<std::uint16_t> port = value ? ParsePort(*value) : std::nullopt;
            if (!port) {
                return {std::nullopt, "--port needs a number from 0 to 65535"};
            }
            flags.Port = *port;
        } else if (name == "--data") {
            if (!value || value->empty()) {
                return {std::nullopt, "--data needs a file path"};
            }
            flags.DataPath = *value;
        } else {
            return {std::nullopt, "unknown argument: " + argument};
        }
    }
    return {flags, {}};
}

}  // namespace Hobnook::DevServer
