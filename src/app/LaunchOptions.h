#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::App {

// The switches the game takes on its command line. Every switch is one the
// game knows; anything else is refused, so that a typing mistake never runs
// a different game than the one asked for.
struct LaunchOptions {
    std::optional<int> frames;                   // "--frames N" / "--frames=N": run N frames, then exit
    std::string instanceLabel;                   // "--id=<x>": names this copy in log lines
    std::string instanceSuffix;                  // "-hnInstance=<x>": a local test instance
    std::optional<std::string> autopilot;        // "-hnAuto=<route>": the developer autopilot
    bool autopilotWin = false;                   // "-hnAutoWin"
    std::optional<int> autopilotRoundSeconds;    // "-hnAutoRoundSeconds=N" (developer builds, autopilot only)
    std::optional<std::uint16_t> devServerPort;  // "--devserver=PORT": a local development server
    std::string devServerCaFile;                 // "--devserver-ca=FILE": that server's CA, trusted too
    bool showHelp = false;                       // "--help" or "-h"
    // The online-services developer login ("-hnEosDevAuth=", "-hnEosCredential=")
    // is read by the session layer from the command line itself; these say
    // whether it was given. The credential is never kept here.
    bool eosDeveloperAuth = false;
    bool eosCredential = false;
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
