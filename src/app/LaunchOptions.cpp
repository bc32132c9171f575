/*
 * Turns command line arguments into launch options in one pass, or into an error text at the first
 * one it can't accept. Plain switches are compared whole, while switches with a value are matched
 * by a prefix that ends in "=" and is then cut off to leave the value. Plain numbers go through
 * one strict parser, and refusals are built by one helper.
 */
#include "app/LaunchOptions.h"

#include <charconv>

#if HOBNOOK_DEV_TOOLS
#include "shell/AutoPilotRules.h"
#endif

namespace Hobnook::App {

namespace {

// A text shorter than the prefix is safe here: substr stops at its end, and the shorter piece
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Accepts a number only if it fills the whole text. "12x" stops before the end, "99999999999"
// overflows an int and sets the error code, and "-5" parses but is negative, so all three give
// nullopt, as does an empty text.
std::optional<int> ParseNonNegative(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Starts from a fresh result, so a refusal doesn't carry the options read before the bad switch.
LaunchParseResult Refuse(std::string reason) {
    LaunchParseResult result;
    result.ok = false;
    result.error = std::move(reason);
    return result;
}

std::string FramesError(const std::string& given) {
    return "--frames takes a whole number of frames, got \"" + given + "\"";
}

}  // namespace

// Reading starts at index 0, so the caller must leave out the program's name, which would be
// refused as an unknown switch. When a switch with a value is repeated, the last value wins.
LaunchParseResult LaunchOptionsParser::Parse(const std::vector<std::string>& args) {
    LaunchParseResult result;
    LaunchOptions& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help switch, so a bad switch later in the line is still
            // refused.
            options.showHelp = true;
        } else if (arg == "--frames") {
            if (i + 1 >= args.size()) {
                return Refuse("--frames needs a number of frames");
            }
            // Moving i forward consumes the value, so the loop won't read it as a switch. The
            // error below then finds the same value at args[i].
            const std::optional<int> frames = ParseNonNegative(args[++i]);
            if (!frames) {
                return Refuse(FramesError(args[i]));
            }
            options.frames = frames;
        } else if (StartsWith(arg, "--frames=")) {
            // The number is the prefix's length, here and in the branches below: "--frames=60"
            // without its first 9 characters is "60". It must change along with the prefix.
            const std::string given = arg.substr(9);
            const std::optional<int> frames = ParseNonNegative(given);
            if (!frames) {
                return Refuse(FramesError(given));
            }
            options.frames = frames;
        } else if (StartsWith(arg, "--devserver=")) {
            const std::string given = arg.substr(12);
            const std::optional<int> port = ParseNonNegative(given);
            // The range is checked before the cast to 16 bits, where 65536 would otherwise wrap to
            // 0.
            if (!port || *port < 1 || *port > 65535) {
                return Refuse("--devserver takes a port from 1 to 65535, got \"" + given + "\"");
            }
            options.devServerPort = static_cast<std::uint16_t>(*port);
        } else if (StartsWith(arg, "--devserver-ca=")) {
            options.devServerCaFile = arg.substr(15);
            if (options.devServerCaFile.empty()) {
                return Refuse("--devserver-ca takes the path of a CA file");
            }
        } else if (StartsWith(arg, "--id=")) {
            options.instanceLabel = arg.substr(5);
        } else if (StartsWith(arg, "-hnInstance=")) {
            options.instanceSuffix = arg.substr(12);
        } else if (StartsWith(arg, "-hnAuto=")) {
            // Because the prefix includes the "=", "-hnAutoWin" doesn't match it and reaches its
            // own branch.
            options.autopilot = arg.substr(8);
        } else if (arg == "-hnAutoWin") {
            options.autopilotWin = true;
#if HOBNOOK_DEV_TOOLS
        } else if (StartsWith(arg, Core::AutoPilotRules::RoundSecondsArgPrefix)) {
            // This branch exists only in builds with the developer tools. Elsewhere the switch
            // falls through to the unknown switch refusal.
            const std::string given = arg.substr(Core::AutoPilotRules::RoundSecondsArgPrefix.size());
            const std::optional<int> seconds = Core::AutoPilotRules::ParseRoundSeconds(given);
            if (!seconds) {
                return Refuse("-hnAutoRoundSeconds takes whole seconds from 0 to " +
                              std::to_string(Core::AutoPilotRules::MaxRoundSeconds) + ", got \"" + given +
                              "\"");
            }
            options.autopilotRoundSeconds = seconds;
#endif
        } else if (StartsWith(arg, "-hnEosDevAuth=")) {
            // Only the presence of this switch and of the next one is recorded; their values
            // aren't copied into the options.
            options.eosDeveloperAuth = true;
        } else if (StartsWith(arg, "-hnEosCredential=")) {
            options.eosCredential = true;
        } else {
            // Only the switch's name goes into the message: its value may be a secret.
            const std::string name = arg.substr(0, arg.find('='));
            // Without a "=", find returns npos and substr keeps the whole argument; "-foo=bar" is
            // reported as "-foo".
            return Refuse("unknown switch \"" + name + "\"");
        }
    }
    // The round clock is the autopilot's: a player's own game keeps its levels' clocks.
    if (options.autopilotRoundSeconds && !options.autopilot) {
        return Refuse("-hnAutoRoundSeconds works only with -hnAuto=");
    }
    return result;
}

std::string LaunchOptionsParser::Usage() {
    // Adjacent string literals join into one, which lets the #if drop a single line from the
    // middle of the text.
    return "usage: hobnook [switches]\n"
           "  --frames N, --frames=N     run N frames as fast as possible, then exit\n"
           "  --devserver=PORT           use the local development server on 127.0.0.1:PORT\n"
           "  --devserver-ca=FILE        also trust this CA file (the development server's map storage)\n"
           "  --id=<label>               name this copy in log lines\n"
           "  -hnInstance=<suffix>       a local test instance with its own save file\n"
           "  -hnAuto=<route>            run the developer autopilot\n"
           "  -hnAutoWin                 the autopilot wins its match\n"
#if HOBNOOK_DEV_TOOLS
           "  -hnAutoRoundSeconds=N      the autopilot's rounds last N seconds (0: the level's clock)\n"
#endif
           "  -hnEosDevAuth=<host:port>  log in through a developer authentication tool\n"
           "  -hnEosCredential=<name>    the credential that tool knows\n"
           "  -h, --help                 show this text\n";
}

}  // namespace Hobnook::App
