#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace Hobnook::DevServer {

struct ParsedDevPeerOptions;

// The command line of hobnook-devpeer: "--port=N" (the local server's),
// "--lobby=ID", "--device=KEY" and, optional, "--socket=NAME" and
// "--limit=SECONDS".
struct DevPeerOptions {
    static constexpr const char* DefaultSocketName = "Quillnet";
    static constexpr std::chrono::seconds DefaultTimeLimit{20};
    // The member attribute the peer sets once it is in the lobby.
    static constexpr const char* ReadyKey = "devpeer";
    static constexpr const char* ReadyValue = "ready";

    std::uint16_t Port = 0;
    std::string LobbyId;
    std::string DeviceKey;
    std::string SocketName = DefaultSocketName;
    std::chrono::seconds TimeLimit = DefaultTimeLimit;

    static ParsedDevPeerOptions Parse(const std::vector<std::string>& arguments);
};

struct ParsedDevPeerOptions {
    std::optional<DevPeerOptions> Options;
    std::string Error;
};

// A second copy of the game in miniature, for checks across processes. It
// logs in to the local server by its device key, joins the lobby, sets its
// ready member attribute, asks the lobby's owner for a P2P connection and
// sends every packet it gets from the owner back on the same channel, until
// the owner closes the connection; then it leaves the lobby. It reports on
// the stream: "joined <lobby> as <user>" once in, "done <packets>" at the end.
// An owner that refuses the connection (closes it before it was ever
// established) ends the run as a failure.
class DevPeer {
public:
    DevPeer(DevPeerOptions options, std::FILE* report);

    // True when the whole round went through; otherwise Error names the step.
    bool Run();
    const std::string& Error() const { return _error; }

private:
    DevPeerOptions _options;
    std::FILE* _report;
    std::string _error;
};

}  // namespace Hobnook::DevServer
