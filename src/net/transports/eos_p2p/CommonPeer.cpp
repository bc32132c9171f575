/*
 * Gives the peers their shared state handling, automatic login and packet calls to EOS. A derived
 * peer first gets its transport through Initialize, may then run StartAutoLogin and pass the
 * result to AcceptAutoLogin, and afterwards uses Send and Receive. State changes go through
 * SetLocalConnectionState, which raises the transport's event, and calls that may throw can be
 * wrapped in GuardedCall, which turns a throw into a result code.
 */
#include "net/transports/eos_p2p/CommonPeer.h"

#include <exception>
#include <string>

#include "net/transports/eos_p2p/AuthDataLogin.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "platform/engine/Log.h"
#include "platform/eos/P2PInterface.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;
using Platform::Engine::Log;
using Platform::Netcode::Channel;
using Platform::Netcode::LocalConnectionState;

std::string CommonPeer::ResultName(Result result) {
    return std::string(ToString(result));
}

// Needs Initialize to have been called, because the transport supplies the setting, the login data
// and the services.
std::shared_ptr<AuthDataLogin> CommonPeer::StartAutoLogin() {
    if (!_transport->AutoAuthenticate()) {
        return nullptr;
    }
    return _transport->AuthConnectData().Connect(_transport->Services());
}

bool CommonPeer::AcceptAutoLogin(const AuthDataLogin* login, std::string_view logPrefix, bool server) {
    if (login == nullptr) {
        return true;
    }
    if (login->loginCallbackInfo.has_value() && login->loginCallbackInfo->ResultCode == Result::Success) {
        return true;
    }
    // A login can end without any answer in its record; the log line then carries an empty code.
    const std::string code =
        login->loginCallbackInfo.has_value() ? ResultName(login->loginCallbackInfo->ResultCode) : "";
    Log::Error(std::string(logPrefix) + " Failed to authenticate with EOS Connect. " + code);
    SetLocalConnectionState(LocalConnectionState::Stopped, server);
    return false;
}

void CommonPeer::SetLocalConnectionState(LocalConnectionState state, bool server) {
    if (state == _connectionState) {
        return;
    }
    // Stored before the event is raised, so handlers read the new state, and a handler that sets
    // the same state again ends at the check above instead of raising the event twice.
    _connectionState = state;
    if (_transport == nullptr) {
        return;
    }
    if (server) {
        _transport->RaiseServerConnectionState(state);
    } else {
        _transport->RaiseClientConnectionState(state);
    }
}

CommonPeer::SendMode CommonPeer::SendModeFor(std::uint8_t channel) {
    if (channel == static_cast<std::uint8_t>(Channel::Reliable)) {
        return {PacketReliability::ReliableOrdered, true};
    }
    return {PacketReliability::UnreliableUnordered, false};
}

Result CommonPeer::Send(const ProductUserId& localUserId, const ProductUserId& remoteUserId,
                        const std::optional<SocketId>& socket, Channel channel, std::span<const std::uint8_t> bytes) {
    // Checked before anything is built, so a peer that is still Starting or already stopped gets
    // InvalidState and no log line from here.
    if (_connectionState != LocalConnectionState::Started) {
        return Result::InvalidState;
    }
    P2PInterface* p2p = _transport != nullptr ? _transport->P2P() : nullptr;
    if (p2p == nullptr) {
        return Result::InvalidState;
    }
    SendPacketOptions options;
    options.LocalUserId = localUserId;
    options.RemoteUserId = remoteUserId;
    options.Socket = socket.value_or(SocketId{});
    options.Channel = static_cast<std::uint8_t>(channel);
    // Copies the bytes into the options, so the caller's span need only last for this call.
    options.Data.assign(bytes.begin(), bytes.end());
    const SendMode mode = SendModeFor(options.Channel);
    options.Reliability = mode.Reliability;
    options.AllowDelayedDelivery = mode.AllowDelayedDelivery;
    // Left false so that EOS may accept or open the connection as part of the send.
    options.DisableAutoAcceptConnection = false;
    const Result result = GuardedCall("SendPacket", [p2p, &options] { return p2p->SendPacket(options); });
    if (result != Result::Success) {
        // Logged here for both sides; the result is still returned, because the caller decides
        // whether the failure ends the connection.
        Log::Warning("Failed to send packet to " + remoteUserId.ToString() + " with size " +
                     std::to_string(bytes.size()) + " with error " + std::string(ToString(result)));
    }
    return result;
}

// Both handlers log and fall through to the return at the end, so the caller gets UnexpectedError
// for a throw of any type. The second one catches what does not derive from std::exception and so
// has no text to log.
Result CommonPeer::GuardedCall(std::string_view what, const std::function<Result()>& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
    return Result::UnexpectedError;
}

int CommonPeer::GetIncomingPacketQueueCurrentPacketCount() const {
    P2PInterface* p2p = _transport != nullptr ? _transport->P2P() : nullptr;
    if (p2p == nullptr) {
        Log::Error("[CommonSocket] Failed to get packet queue info with error " +
                   std::string(ToString(Result::InvalidState)));
        return 0;
    }
    const std::uint64_t count = p2p->GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount;
    // Limited before the cast, because a 64-bit count may not fit an int. A count of 3000000 gives
    // 1000000, and the rest is left for later passes.
    return count > 1000000u ? 1000000 : static_cast<int>(count);
}

// Reads in two steps, first the size of the next packet and then the packet with that size as its
// limit. The empty channel in both calls means any channel.
std::optional<CommonPeer::ReceivedPacket> CommonPeer::Receive(const ProductUserId& localUserId) {
    P2PInterface* p2p = _transport != nullptr ? _transport->P2P() : nullptr;
    if (p2p == nullptr) {
        return std::nullopt;
    }
    const NextReceivedPacketSize next = p2p->GetNextReceivedPacketSize(localUserId, std::nullopt);
    // NotFound is the ordinary end of the queue and is not logged, unlike the other failures.
    if (next.ResultCode == Result::NotFound) {
        return std::nullopt;
    }
    if (next.ResultCode != Result::Success) {
        Log::Error("[ClientPeer] GetNextReceivedPacketSize failed with error: " +
                   std::string(ToString(next.ResultCode)));
        return std::nullopt;
    }
    // The size was asked for just above with the same user and channel filter, so the limit fits
    // the packet about to be read.
    Platform::Eos::ReceivedPacket packet = p2p->ReceivePacket({localUserId, next.SizeBytes, std::nullopt});
    if (packet.ResultCode != Result::Success) {
        Log::Error("[ClientPeer] ReceivePacket failed with error: " + std::string(ToString(packet.ResultCode)));
        return std::nullopt;
    }
    // The channel byte comes from the other end: anything but the reliable
    // channel is read as unreliable.
    const Channel channel = packet.Channel == 0 ? Channel::Reliable : Channel::Unreliable;
    // The sender is passed on unchecked, so it is up to the caller to compare it with the users it
    // expects. The data is moved to spare a copy of the payload.
    return ReceivedPacket{packet.RemoteUserId, std::move(packet.Data), channel};
}

}  // namespace Hobnook::Net::Transports
