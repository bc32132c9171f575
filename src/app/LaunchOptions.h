#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::App {

// The switches the game takes on its command line. Unknown arguments are kept
// so that the engine and development tools can read their own.
struct LaunchOptions {
    std::optional<int> frames;       // "--frames N": run N frames as fast as possible, then exit
    std::string instanceLabel;       // "--id=<x>": names this copy in log lines
    std::string instanceSuffix;      // "-hnInstance=<x>": a local test instance
    bool showHelp = false;           // "--help" or "-h"
    std::vector<std::string> other;  // everything not recognised here
};

struct LaunchParseResult {
    bool ok = true;
    std::string error;  // why parsing failed, when !ok
    LaunchOptions options;
};

class LaunchOptionsParser {
public:
    static LaunchParseResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace Hobnook::App
