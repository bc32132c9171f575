#pragma once

#include "net/transports/reliable_udp/ClientSocket.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"
#include "net/transports/reliable_udp/ServerSocket.h"
#include "platform/netcode/Transport.h"

#include <memory>
#include <string>

namespace QuorvelSocket::Transport {

class SignatureProviderBase;
class SignatureValidatorBase;

// The networking layer's transport over the reliable-UDP library: a server side bound to the
// port serving up to the maximum of peers, and a client side with one connection to the
// server. Library events arrive on the library's threads and only fill concurrent queues; every
// state change and payload reaches the networking layer inside its incoming pass on the main
// thread.
//
// Risk: handshakes from unknown endpoints are not authenticated (no signature asset ships), so
// anyone who can reach the server's port takes a peer slot until the maximum is reached, and
// source addresses may be forged. The client side therefore accepts exactly one connection.
//
// The reported MTU is the library's unsegmented limit (its MTU minus its 3-byte header), so
// the networking layer splits larger messages itself.
class Quorvel : public Platform::Netcode::Transport {
public:
    using Channel = Platform::Netcode::Channel;
    using LocalConnectionState = Platform::Netcode::LocalConnectionState;
    using RemoteConnectionState = Platform::Netcode::RemoteConnectionState;

    static constexpr int MaximumTransmissionUnit = 1200;

    Quorvel();
    ~Quorvel() override;

    std::string Name() const override { return "Quorvel"; }

    LocalConnectionState GetConnectionState(bool server) const override;
    RemoteConnectionState GetRemoteConnectionState(int connectionId) const override;
    std::string GetConnectionAddress(int connectionId) const override;

    void IterateIncoming(bool server) override;
    void IterateOutgoing(bool server) override;
    void SendToServer(Channel channel, std::span<const std::uint8_t> segment) override;
    void SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) override;
    int GetMtu(Channel channel) const override;

    int GetMaximumClients() const override;
    void SetMaximumClients(int value) override;
    void SetClientAddress(const std::string& address) override { _clientAddress = address; }
    const std::string& GetClientAddress() const { return _clientAddress; }
    void SetServerBindAddress(const std::string& address, Platform::Netcode::IpAddressType type) override;
    void SetPort(std::uint16_t port) override { _port = port; }
    std::uint16_t GetPort() const override;
    float GetTimeout(bool server) const override;
    void SetTimeout(float seconds, bool server) override;

    bool StartConnection(bool server) override;
    bool StopConnection(bool server) override;
    bool StopRemoteConnection(int connectionId, bool immediately) override;
    void Shutdown() override;

    // Sending takes the channel's raw number; 2 and above warn and go reliably.
    void SendToServer(int channel, std::span<const std::uint8_t> segment);
    void SendToClient(int channel, std::span<const std::uint8_t> segment, int connectionId);

    Core::QuorvelConfig& Config() { return _quorvelConfig; }
    void SetSignatureAssets(std::shared_ptr<SignatureProviderBase> provider,
                            std::shared_ptr<SignatureValidatorBase> validator);

    ServerSocket& Server() { return _serverSocket; }
    ClientSocket& Client() { return _clientSocket; }

    // Raised by the sockets on the main thread.
    void RaiseServerConnectionState(LocalConnectionState state) { RaiseServerState(state); }
    void RaiseClientConnectionState(LocalConnectionState state) { RaiseClientState(state); }
    void RaiseRemoteConnectionState(RemoteConnectionState state, int connectionId) {
        RaiseRemoteState(state, connectionId);
    }
    void RaiseServerReceivedData(std::span<const std::uint8_t> segment, std::uint8_t channel, int connectionId);
    void RaiseClientReceivedData(std::span<const std::uint8_t> segment, std::uint8_t channel);

    static constexpr std::uint16_t DefaultPort = 7770;
    static constexpr int DefaultMaximumClients = 4095;

private:
    static std::uint8_t SanitizeChannel(int channel);
    Core::QuorvelConfig ConfigForStart() const;

    std::string _ipv4BindAddress;
    std::string _ipv6BindAddress;
    std::uint16_t _port = DefaultPort;
    int _maximumClients = DefaultMaximumClients;
    std::string _clientAddress = "localhost";
    Core::QuorvelConfig _quorvelConfig;
    std::shared_ptr<SignatureProviderBase> _signatureProvider;
    std::shared_ptr<SignatureValidatorBase> _signatureValidator;
    ServerSocket _serverSocket;
    ClientSocket _clientSocket;
};

}  // namespace QuorvelSocket::Transport
