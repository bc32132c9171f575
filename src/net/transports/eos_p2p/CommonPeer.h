#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/transports/eos_p2p/LocalPacket.h"
#include "platform/eos/EosTypes.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/Result.h"
#include "platform/netcode/Transport.h"

namespace Hobnook::Net::Transports {

class AuthDataLogin;
class Quillnet;

// What both sides of the transport share: the local connection state with
// its events, and the online services' packet primitives.
class CommonPeer {
public:
    struct SendMode {
        Platform::Eos::PacketReliability Reliability = Platform::Eos::PacketReliability::ReliableOrdered;
        bool AllowDelayedDelivery = true;
    };

    struct ReceivedPacket {
        Platform::Eos::ProductUserId Sender;
        std::vector<std::uint8_t> Bytes;
        Platform::Netcode::Channel Channel = Platform::Netcode::Channel::Unreliable;
    };

    CommonPeer() = default;
    virtual ~CommonPeer() = default;
    CommonPeer(const CommonPeer&) = delete;
    CommonPeer& operator=(const CommonPeer&) = delete;

    void Initialize(Quillnet* transport) { _transport = transport; }

    Platform::Netcode::LocalConnectionState GetLocalConnectionState() const { return _connectionState; }
    // Raises the server or client connection-state event when the state changes.
    virtual void SetLocalConnectionState(Platform::Netcode::LocalConnectionState state, bool server);

    // Channel 0 goes reliable and ordered, and may wait for the connection;
    // every other channel goes unreliable and is dropped while it cannot go.
    static SendMode SendModeFor(std::uint8_t channel);

    // InvalidState without reaching the services while this peer is not Started.
    Platform::Eos::Result Send(const Platform::Eos::ProductUserId& localUserId,
                               const Platform::Eos::ProductUserId& remoteUserId,
                               const std::optional<Platform::Eos::SocketId>& socket,
                               Platform::Netcode::Channel channel, std::span<const std::uint8_t> bytes);
    // 0 (with an error line) when the services cannot tell.
    int GetIncomingPacketQueueCurrentPacketCount() const;
    // The next packet for the local user, whoever sent it; empty when none could be read.
    std::optional<ReceivedPacket> Receive(const Platform::Eos::ProductUserId& localUserId);
    static void ClearQueue(std::deque<LocalPacket>& queue) { queue.clear(); }

    // Runs a call that reaches the services. Such calls may throw; a throw
    // is logged and counts as UnexpectedError, so that no bookkeeping is
    // left half done and nothing escapes into the frame.
    static Platform::Eos::Result GuardedCall(std::string_view what, const std::function<Platform::Eos::Result()>& call);

    static std::string ResultName(Platform::Eos::Result result);

protected:
    // The login the transport runs before this peer comes up; null when the
    // transport leaves logging in to its user.
    std::shared_ptr<AuthDataLogin> StartAutoLogin();
    // Whether the peer may come up after its login (a null login counts as
    // logged in). A login that ended without success is logged under the
    // peer's prefix and leaves the peer Stopped.
    bool AcceptAutoLogin(const AuthDataLogin* login, std::string_view logPrefix, bool server);

    // Callbacks of the services hold this weakly: a peer gone before its
    // answer arrives is not called.
    std::weak_ptr<int> Lifetime() const { return _lifetime; }

    Quillnet* _transport = nullptr;
    Platform::Netcode::LocalConnectionState _connectionState =
        Platform::Netcode::LocalConnectionState::Stopped;

private:
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace Hobnook::Net::Transports
