#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/EngineEvent.h"

namespace Platform::Netcode {

class NetworkManager;

enum class LocalConnectionState : int { Stopped = 0, Stopping = 1, Starting = 2, Started = 3 };
enum class RemoteConnectionState : int { Stopped = 0, Started = 1 };
// Channel 0 is reliable and ordered, channel 1 unreliable.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };
enum class IpAddressType : int { IPv4 = 0, IPv6 = 1 };

struct ClientConnectionStateArgs {
    LocalConnectionState state = LocalConnectionState::Stopped;
    int transportIndex = 0;
};

struct ServerConnectionStateArgs {
    LocalConnectionState state = LocalConnectionState::Stopped;
    int transportIndex = 0;
};

struct RemoteConnectionStateArgs {
    RemoteConnectionState state = RemoteConnectionState::Stopped;
    int connectionId = -1;
    int transportIndex = 0;
};

// The segment is valid only while the event is being raised.
struct ClientReceivedDataArgs {
    std::span<const std::uint8_t> segment;
    Channel channel = Channel::Reliable;
    int transportIndex = 0;
};

struct ServerReceivedDataArgs {
    std::span<const std::uint8_t> segment;
    Channel channel = Channel::Reliable;
    int connectionId = -1;
    int transportIndex = 0;
};

// Moves byte segments between one server and its clients. Everything runs on
// the main thread: sends are queued and go out in IterateOutgoing; what has
// arrived is raised as events in IterateIncoming, both called once per network
// step by the manager. Remote connection ids are positive; the server gives
// them out.
class Transport {
public:
    static constexpr int DefaultMtu = 1200;

    virtual ~Transport() = default;

    // Which transport this is, for logs and for code that checks what sits
    // at an index of a multiplexer.
    virtual std::string Name() const = 0;

    virtual void Initialize(NetworkManager* manager, int transportIndex);
    int TransportIndex() const { return _transportIndex; }
    NetworkManager* Manager() const { return _manager; }

    Engine::EngineEvent<ClientConnectionStateArgs> OnClientConnectionState;
    Engine::EngineEvent<ServerConnectionStateArgs> OnServerConnectionState;
    Engine::EngineEvent<RemoteConnectionStateArgs> OnRemoteConnectionState;
    Engine::EngineEvent<ClientReceivedDataArgs> OnClientReceivedData;
    Engine::EngineEvent<ServerReceivedDataArgs> OnServerReceivedData;

    virtual LocalConnectionState GetConnectionState(bool server) const = 0;
    virtual RemoteConnectionState GetRemoteConnectionState(int connectionId) const = 0;
    // "" for an unknown connection.
    virtual std::string GetConnectionAddress(int connectionId) const = 0;

    virtual void IterateIncoming(bool server) = 0;
    virtual void IterateOutgoing(bool server) = 0;

    virtual void SendToServer(Channel channel, std::span<const std::uint8_t> segment) = 0;
    virtual void SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) = 0;
    virtual int GetMtu(Channel channel) const;
    // True when the connection is this process's own client talking to its own server.
    virtual bool IsLocalTransport(int connectionId) const;

    virtual int GetMaximumClients() const { return _maximumClients; }
    virtual void SetMaximumClients(int value) { _maximumClients = value < 0 ? 0 : value; }
    virtual void SetClientAddress(const std::string& address) { _clientAddress = address; }
    virtual void SetServerBindAddress(const std::string& address, IpAddressType type);
    virtual void SetPort(std::uint16_t port) { _port = port; }
    virtual std::uint16_t GetPort() const { return _port; }
    virtual float GetTimeout(bool server) const { return server ? _serverTimeout : _clientTimeout; }
    virtual void SetTimeout(float seconds, bool server);

    virtual bool StartConnection(bool server) = 0;
    virtual bool StopConnection(bool server) = 0;
    virtual bool StopRemoteConnection(int connectionId, bool immediately) = 0;
    virtual void Shutdown();

protected:
    void RaiseClientState(LocalConnectionState state);
    void RaiseServerState(LocalConnectionState state);
    void RaiseRemoteState(RemoteConnectionState state, int connectionId);
    const std::string& ClientAddress() const { return _clientAddress; }
    const std::string& ServerBindAddress() const { return _serverBindAddress; }

private:
    NetworkManager* _manager = nullptr;
    int _transportIndex = 0;
    int _maximumClients = 16;
    std::string _clientAddress = "127.0.0.1";
    std::string _serverBindAddress = "127.0.0.1";
    IpAddressType _serverAddressType = IpAddressType::IPv4;
    std::uint16_t _port = 7770;
    float _serverTimeout = 25.0f;
    float _clientTimeout = 25.0f;
};

}  // namespace Platform::Netcode
