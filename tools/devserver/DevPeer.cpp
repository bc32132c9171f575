/*
 * Reads the peer's command line and plays one guest's round against the local server, from the
 * login to leaving the lobby. Run starts each asynchronous call through PeerLoop, which ticks the
 * platform until the callback has answered, so the steps stand one after another. One deadline,
 * fixed when the loop is made, covers them all together. A step that fails leaves its text in
 * _error and ends the run.
 */
#include "DevPeer.h"

#include <charconv>
#include <functional>
#include <memory>

#include "platform/eos/DevServerBackend.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::DevServer {

using namespace Platform::Eos;

namespace {

// Takes a whole decimal number or nothing: "12ab" stops before the end, "-1" is no unsigned number
// for from_chars, and digits too large for the type give a range error before the highest value is
// compared.
std::optional<unsigned> ParseNumber(const std::string& text, unsigned highest) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end || value > highest) {
        return std::nullopt;
    }
    return value;
}

// One platform over the local server, ticked until a condition holds or
// the peer's time is up. Waits are on the socket, never a sleep.
class PeerLoop {
public:
    // Keeps a reference, so the platform must outlive the loop.
    PeerLoop(PlatformInterface& platform, std::chrono::steady_clock::time_point deadline)
        : _platform(platform), _deadline(deadline) {}

    // The condition is asked after each tick and before the deadline, so an answer that came with
    // the last tick still counts when the time is up. It may be asked twice after one tick and
    // must bear that.
    bool TickUntil(const std::function<bool()>& condition) {
        for (;;) {
            _platform.Tick();
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > _deadline || !_platform.Backend().IsConnected()) {
                return condition();
            }
            // Waits in steps of 20 ms, so the deadline and the connection are looked at again in
            // between.
            _platform.Backend().WaitForIncoming(std::chrono::milliseconds(20));
        }
    }

    // Start gets the callback to hand to the platform call. It may run inside start or during a
    // later tick, since the answer is looked at only afterwards. The result is empty when the time
    // ran out or the connection was lost first.
    template <typename Info>
    std::optional<Info> Await(const std::function<void(std::function<void(const Info&)>)>& start) {
        std::optional<Info> answer;
        start([&answer](const Info& info) { answer = info; });
        TickUntil([&] { return answer.has_value(); });
        return answer;
    }

private:
    PlatformInterface& _platform;
    std::chrono::steady_clock::time_point _deadline;
};

// For steps where only Success will do. The device and login steps accept another code as well and
// check it themselves.
template <typename Info>
bool Succeeded(const std::optional<Info>& answer) {
    return answer && answer->ResultCode == Result::Success;
}

}  // namespace

// The first bad argument ends the parsing, and a repeated one overwrites the value before it. What
// is required is checked after the loop, so the order is free.
ParsedDevPeerOptions DevPeerOptions::Parse(const std::vector<std::string>& arguments) {
    DevPeerOptions options;
    for (const std::string& argument : arguments) {
        // Splits at the first '=', so a value may hold more of them. Without one the name is the
        // whole argument and the value is empty, which is how a bare "--socket" is refused.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
        if (name == "--port") {
            const std::optional<unsigned> port = ParseNumber(value, 65535);
            if (!port || *port == 0) {
                return {std::nullopt, "--port needs the server's port, 1 to 65535"};
            }
            options.Port = static_cast<std::uint16_t>(*port);
        } else if (name == "--limit") {
            const std::optional<unsigned> seconds = ParseNumber(value, 3600);
            if (!seconds || *seconds == 0) {
                return {std::nullopt, "--limit needs seconds, 1 to 3600"};
            }
            options.TimeLimit = std::chrono::seconds(*seconds);
        } else if (name == "--lobby" || name == "--device" || name == "--socket") {
            if (value.empty()) {
                return {std::nullopt, name + " needs a value"};
            }
            std::string& field = name == "--lobby" ? options.LobbyId
                                 : name == "--device" ? options.DeviceKey
                                                      : options.SocketName;
            field = value;
        } else {
            return {std::nullopt, "unknown argument: " + argument};
        }
    }
    // Port 0 can stand for "not given" because the loop refuses an explicit 0.
    if (options.Port == 0 || options.LobbyId.empty() || options.DeviceKey.empty()) {
        return {std::nullopt, "--port, --lobby and --device are needed"};
    }
    return {options, {}};
}

DevPeer::DevPeer(DevPeerOptions options, std::FILE* report) : _options(std::move(options)), _report(report) {}

bool DevPeer::Run() {
    auto backend = std::make_unique<DevServerBackend>(_options.Port);
    if (!backend->IsConnected()) {
        _error = "cannot reach the local server: " + backend->Error();
        return false;
    }
    // The backend moves into the platform here, so its error had to be read before this line.
    PlatformInterface platform({"Hobnook", _options.DeviceKey}, std::move(backend));
    PeerLoop loop(platform, std::chrono::steady_clock::now() + _options.TimeLimit);

    // The device-id login road; a device known from an earlier run skips its first step.
    ConnectInterface& connect = platform.GetConnectInterface();
    const auto device = loop.Await<CreateDeviceIdCallbackInfo>(
        [&](auto done) { connect.CreateDeviceId({"devpeer"}, done); });
    if (!device || (device->ResultCode != Result::Success && device->ResultCode != Result::DuplicateNotAllowed)) {
        _error = "the device was not registered";
        return false;
    }
    const auto login = loop.Await<ConnectLoginCallbackInfo>([&](auto done) { connect.Login({}, done); });
    ProductUserId user = login ? login->LocalUserId : ProductUserId();
    // The device has no user yet. The continuance token of this very login is traded for a new
    // user, whose id replaces the one from the login.
    if (login && login->ResultCode == Result::InvalidUser) {
        const auto created = loop.Await<CreateUserCallbackInfo>(
            [&](auto done) { connect.CreateUser({login->ContinuanceToken}, done); });
        user = created ? created->LocalUserId : ProductUserId();
    }
    if (!user.IsValid()) {
        _error = "the login failed";
        return false;
    }

    LobbyInterface& lobbies = platform.GetLobbyInterface();
    LocalRTCOptions voice;
    voice.Flags = RTCJoinRoomFlagEnableDatachannel;
    voice.LocalAudioDeviceInputStartsMuted = true;
    if (!Succeeded(loop.Await<LobbyCallbackInfo>(
            [&](auto done) { lobbies.JoinLobbyById({_options.LobbyId, user, voice}, done); }))) {
        _error = "the lobby could not be joined";
        return false;
    }
    const std::optional<LobbyDetails> details = lobbies.CopyLobbyDetailsHandle(_options.LobbyId, user);
    std::optional<LobbyModification> ready = lobbies.UpdateLobbyModification(_options.LobbyId, user);
    // The attribute is only a local change until UpdateLobby sends it. The || chain stops at the
    // first failure, so nothing is sent without both handles and an accepted attribute.
    if (!details || !ready ||
        ready->AddMemberAttribute(DevPeerOptions::ReadyKey, DevPeerOptions::ReadyValue) != Result::Success ||
        !Succeeded(loop.Await<LobbyCallbackInfo>([&](auto done) { lobbies.UpdateLobby(*ready, done); }))) {
        _error = "the ready attribute was not set";
        return false;
    }
    std::fprintf(_report, "joined %s as %s\n", _options.LobbyId.c_str(), user.ToString().c_str());
    // A stream into a pipe is buffered; without the flush a process waiting for this line would
    // not see it yet.
    std::fflush(_report);

    // The guest's accept is its connection request; the owner accepts in turn.
    P2PInterface& p2p = platform.GetP2PInterface();
    const ProductUserId owner = details->GetLobbyOwner();
    const SocketId socket{_options.SocketName};
    bool established = false;
    bool closed = false;
    // Both handlers are in place before the accept below, so no event it causes can come too
    // early. The flags only ever turn true.
    p2p.AddNotifyPeerConnectionEstablished({user, socket}, [&](const OnPeerConnectionEstablishedInfo& info) {
        established = established || info.RemoteUserId == owner;
    });
    p2p.AddNotifyPeerConnectionClosed({user, socket}, [&](const OnRemoteConnectionClosedInfo& info) {
        closed = closed || info.RemoteUserId == owner;
    });
    if (p2p.AcceptConnection({user, owner, socket}) != Result::Success) {
        _error = "the connection to the owner was not asked for";
        return false;
    }
    int echoed = 0;
    bool echoFailed = false;
    loop.TickUntil([&] {
        // Empties the queue on each tick, since one packet per tick would fall behind a quick
        // sender.
        for (;;) {
            ReceivedPacket packet = p2p.ReceivePacket({user, 1170, std::nullopt});
            if (packet.ResultCode != Result::Success) {
                break;
            }
            if (packet.RemoteUserId != owner) {
                continue;
            }
            // Socket and channel come from the packet, so the echo goes back the way it came. The
            // data is moved, as the packet is not read again.
            SendPacketOptions reply{user, owner, packet.Socket, packet.Channel, std::move(packet.Data)};
            echoFailed = echoFailed || p2p.SendPacket(reply) != Result::Success;
            ++echoed;
        }
        // Looked at after the queue is empty, so packets that arrived along with the close are
        // still handled.
        return closed || echoFailed;
    });
    // The loop also ends at the deadline or on a lost server connection; closed is still false
    // then, and the run fails.
    if (!closed || echoFailed) {
        _error = echoFailed ? "a packet could not be sent back" : "the owner never closed the connection";
        return false;
    }
    // A close before the connection was ever established is the owner's refusal.
    if (!established) {
        _error = "the owner refused the connection";
        return false;
    }
    if (!Succeeded(loop.Await<LobbyCallbackInfo>(
            [&](auto done) { lobbies.LeaveLobby({_options.LobbyId, user, {}}, done); }))) {
        _error = "the lobby could not be left";
        return false;
    }
    // Printed only after the lobby was left, so this line stands for a whole round.
    std::fprintf(_report, "done %d\n", echoed);
    std::fflush(_report);
    return true;
}

}  // namespace Hobnook::DevServer
