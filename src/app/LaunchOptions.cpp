#include "app/LaunchOptions.h"

#include <charconv>

namespace Hobnook::App {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<int> ParseNonNegative(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LaunchParseResult LaunchOptionsParser::Parse(const std::vector<std::string>& args) {
    LaunchParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.options.showHelp = true;
        } else if (arg == "--frames") {
            if (i + 1 >= args.size()) {
                return {false, "--frames needs a number of frames", {}};
            }
            const std::optional<int> frames = ParseNonNegative(args[++i]);
            if (!frames) {
                return {false, "--frames takes a whole number of frames, got \"" + args[i] + "\"", {}};
            }
            result.options.frames = frames;
        } else if (StartsWith(arg, "--id=")) {
            result.options.instanceLabel = arg.substr(5);
        } else if (StartsWith(arg, "-hnInstance=")) {
            result.options.instanceSuffix = arg.substr(12);
        } else {
            result.options.other.push_back(arg);
        }
    }
    return result;
}

std::string LaunchOptionsParser::Usage() {
    return "usage: hobnook [--frames N] [--id=<label>] [-hnInstance=<suffix>] [other switches]\n";
}

}  // namespace Hobnook::App
