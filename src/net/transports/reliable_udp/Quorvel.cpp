#include "net/transports/reliable_udp/Quorvel.h"

#include "net/transports/reliable_udp/PayloadLimits.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "net/transports/reliable_udp/SignatureProviderBase.h"
#include "net/transports/reliable_udp/SignatureValidatorBase.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuorvelSocket::Transport {

using Platform::Engine::Log;

Quorvel::Quorvel() {
    _serverSocket.SetMaximumClients(_maximumClients);
}

Quorvel::~Quorvel() {
    // Subscribers may already be gone while the component is torn down: stop without notifying.
    _clientSocket.Detach();
    _serverSocket.Detach();
    Shutdown();
}

Platform::Netcode::LocalConnectionState Quorvel::GetConnectionState(bool server) const {
    return server ? _serverSocket.GetConnectionState() : _clientSocket.GetConnectionState();
}

Platform::Netcode::RemoteConnectionState Quorvel::GetRemoteConnectionState(int connectionId) const {
    return _serverSocket.GetConnectionState(connectionId);
}

std::string Quorvel::GetConnectionAddress(int connectionId) const {
    return _serverSocket.GetConnectionAddress(connectionId);
}

void Quorvel::IterateIncoming(bool server) {
    if (server) {
        _serverSocket.IterateIncoming();
    } else {
        _clientSocket.IterateIncoming();
    }
}

void Quorvel::IterateOutgoing(bool server) {
    if (server) {
        _serverSocket.IterateOutgoing();
    } else {
        _clientSocket.IterateOutgoing();
    }
}

std::uint8_t Quorvel::SanitizeChannel(int channel) {
    if (channel >= 2 || channel < 0) {
        Log::Warning("Channel " + std::to_string(channel) + " is out of range. Defaulting to reliable.");
        return 0;
    }
    return static_cast<std::uint8_t>(channel);
}

void Quorvel::SendToServer(Channel channel, std::span<const std::uint8_t> segment) {
    SendToServer(static_cast<int>(channel), segment);
}

void Quorvel::SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) {
    SendToClient(static_cast<int>(channel), segment, connectionId);
}

void Quorvel::SendToServer(int channel, std::span<const std::uint8_t> segment) {
    _clientSocket.Send(SanitizeChannel(channel), segment);
}

void Quorvel::SendToClient(int channel, std::span<const std::uint8_t> segment, int connectionId) {
    _serverSocket.Send(SanitizeChannel(channel), segment, connectionId);
}

int Quorvel::GetMtu(Channel channel) const {
    (void)channel;
    return static_cast<int>(Core::PayloadLimits::UnsegmentedLimit(_quorvelConfig.MaximumTransmissionUnit));
}

int Quorvel::GetMaximumClients() const {
    return std::min(_serverSocket.MaximumClients(), std::numeric_limits<int>::max() - 1);
}

void Quorvel::SetMaximumClients(int value) {
    _maximumClients = value;
    _serverSocket.SetMaximumClients(value);
}

void Quorvel::SetServerBindAddress(const std::string& address, Platform::Netcode::IpAddressType type) {
    if (type == Platform::Netcode::IpAddressType::IPv6) {
        _ipv6BindAddress = address;
    } else {
        _ipv4BindAddress = address;
    }
}

std::uint16_t Quorvel::GetPort() const {
    if (_serverSocket.HasManager()) {
        return _serverSocket.Port();
    }
    if (_clientSocket.HasManager()) {
        return _clientSocket.ServerPort();
    }
    return _port;
}

float Quorvel::GetTimeout(bool server) const {
    (void)server;
    return static_cast<float>(_quorvelConfig.Connection->TimeoutMilliseconds) / 1000.0f;
}

void Quorvel::SetTimeout(float seconds, bool server) {
    (void)server;
    const double clamped = std::max(0.0, static_cast<double>(seconds)) * 1000.0;
    const double limit = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    _quorvelConfig.Connection->TimeoutMilliseconds = static_cast<std::uint32_t>(std::min(clamped, limit));
}

Core::QuorvelConfig Quorvel::ConfigForStart() const {
    Core::QuorvelConfig config = _quorvelConfig;
    // Each start gets its own nested records: the running manager never shares them with the
    // other side or with later edits.
    config.Connection = std::make_shared<Core::ConnectionConfig>(*_quorvelConfig.Connection);
    config.Reliable = std::make_shared<Core::ReliableConfig>(*_quorvelConfig.Reliable);
    config.LatencySimulator = std::make_shared<Core::LatencySimulatorConfig>(*_quorvelConfig.LatencySimulator);
    config.NatTraversal = std::make_shared<Core::NatTraversalConfig>(*_quorvelConfig.NatTraversal);
    config.Security = std::make_shared<Core::SecurityConfig>(*_quorvelConfig.Security);
    // A stored time-out of 0 means the library's default, not "time out at once".
    if (config.Connection->TimeoutMilliseconds == 0) {
        config.Connection->TimeoutMilliseconds = Core::ConnectionConfig{}.TimeoutMilliseconds;
    }
    if (_signatureProvider) {
        config.Security->SignatureProvider = _signatureProvider;
    }
    if (_signatureValidator) {
        config.Security->SignatureValidator = _signatureValidator;
    }
    return config;
}

void Quorvel::SetSignatureAssets(std::shared_ptr<SignatureProviderBase> provider,
                                 std::shared_ptr<SignatureValidatorBase> validator) {
    _signatureProvider = std::move(provider);
    _signatureValidator = std::move(validator);
}

bool Quorvel::StartConnection(bool server) {
    if (server) {
        _serverSocket.StartConnection(this, _port, _maximumClients, _ipv4BindAddress, _ipv6BindAddress,
                                      ConfigForStart());
    } else {
        _clientSocket.StartConnection(this, _clientAddress, _port, ConfigForStart());
    }
    return true;
}

bool Quorvel::StopConnection(bool server) {
    return server ? _serverSocket.StopConnection() : _clientSocket.StopConnection();
}

bool Quorvel::StopRemoteConnection(int connectionId, bool immediately) {
    (void)immediately;
    return _serverSocket.StopConnection(connectionId);
}

void Quorvel::Shutdown() {
    _clientSocket.StopConnection();
    _serverSocket.StopConnection();
}

void Quorvel::RaiseServerReceivedData(std::span<const std::uint8_t> segment, std::uint8_t channel,
                                      int connectionId) {
    OnServerReceivedData.Raise(Platform::Netcode::ServerReceivedDataArgs{
        segment, static_cast<Channel>(channel), connectionId, TransportIndex()});
}

void Quorvel::RaiseClientReceivedData(std::span<const std::uint8_t> segment, std::uint8_t channel) {
    OnClientReceivedData.Raise(
        Platform::Netcode::ClientReceivedDataArgs{segment, static_cast<Channel>(channel), TransportIndex()});
}

}  // namespace QuorvelSocket::Transport
