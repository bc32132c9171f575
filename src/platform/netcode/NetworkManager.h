#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetMessage.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/TickClock.h"
#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

class NetReader;
class NetWriter;
class NetworkBehaviour;
class NetworkObject;
class RpcSlot;

// Runs the networking of one peer: the server side, the client side, or both
// (a host). It owns its transport, the spawned-object tables of each side,
// the server's client connections and the tick clock, and moves messages in
// Tick, one network step: incoming data, the tick, changed synced fields out,
// outgoing data. Tests call Tick themselves; a game turns on frame ticking.
//
// What a peer sends is outside input: every message is length-framed and
// read with a checking reader; a malformed one, one of a kind the receiving
// side never accepts, or one naming objects, behaviours or calls that do not
// exist is refused with a logged reason and the rest of its segment dropped.
class NetworkManager : public Engine::Component {
public:
    // A message larger than the MTU goes in pieces on the reliable channel;
    // a peer may not announce more than this in one.
    static constexpr std::uint32_t MaxReassembledBytes = 1u << 20;

    ~NetworkManager() override;

    // The first manager in the scene, or nullptr; and all of them.
    static NetworkManager* First();
    static std::vector<NetworkManager*> All();

    void SetTransport(std::unique_ptr<Transport> transport);
    Transport* GetTransport() const { return _transport.get(); }

    // ---- starting and stopping ----
    bool StartServer();
    void StopServer();
    bool StartClient();
    void StopClient();
    bool IsServerStarted() const { return _serverStarted; }
    bool IsClientStarted() const { return _clientStarted; }
    // The client has been welcomed by the server and knows its own id.
    bool IsClientConnected() const { return _localClientId >= 0; }
    bool IsHost() const { return _serverStarted && _clientStarted; }

    // Absent until the server or the client has started.
    const TickClock* GetTickClock() const { return (_serverStarted || _clientStarted) ? &_clock : nullptr; }
    // The clock itself, which tests set.
    TickClock& Clock() { return _clock; }

    // One network step.
    void Tick();
    // Runs Tick at the tick rate from the runtime's frame loop.
    void SetFrameTicking(bool enabled);

    // ---- connections ----
    // The server's client connections that are active, by client id.
    std::vector<NetworkConnection*> ClientConnections() const;
    int ClientCount() const { return static_cast<int>(ClientConnections().size()); }
    NetworkConnection* FindConnection(int clientId) const;
    // This peer's own client id; -1 before the server welcomed it.
    int LocalClientId() const { return _localClientId; }
    Engine::EngineEvent<LocalConnectionState> OnServerConnectionState;
    Engine::EngineEvent<LocalConnectionState> OnClientConnectionState;
    Engine::EngineEvent<NetworkConnection&, RemoteConnectionState> OnRemoteConnectionState;
    // Server side: a client is ready and has been sent the current state.
    Engine::EngineEvent<NetworkConnection&> OnClientLoadedScene;

    // ---- objects ----
    // Objects clients may be told to make, by template name.
    void RegisterTemplate(const Engine::ObjectTemplate& objectTemplate);
    bool HasTemplate(const std::string& name) const { return _templates.count(name) != 0; }
    // A scene object every peer has with the same non-zero scene id. The
    // server spawns its scene objects when it starts.
    void AddSceneObject(NetworkObject* networkObject, std::uint32_t sceneId);

    // Server only. owner may be null for an object nobody owns; false (with a
    // logged reason) when the object cannot be spawned.
    bool Spawn(NetworkObject* networkObject, NetworkConnection* owner = nullptr);
    bool Spawn(Engine::GameObject* gameObject, NetworkConnection* owner = nullptr);
    // Server only: tells the clients, runs the stop callbacks and destroys the
    // object (or returns a pooled one to its pool).
    void Despawn(NetworkObject* networkObject);
    bool IsStillSpawned(const NetworkObject* networkObject) const;
    // Server only: an instance of a registered template at a pose, reused
    // from the pool of despawned ones when there is one. Not yet spawned.
    NetworkObject* InstantiatePooled(const std::string& templateName, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation);

    NetworkObject* FindServerObject(int objectId) const;
    NetworkObject* FindClientObject(int objectId) const;
    const std::map<int, NetworkObject*>& ServerObjects() const { return _serverObjects; }
    const std::map<int, NetworkObject*>& ClientObjects() const { return _clientObjects; }

    // ---- statistics ----
    std::uint64_t BytesSentToClients() const { return _bytesSentToClients; }
    std::uint64_t RefusedMessages() const { return _refusedMessages; }
    std::uint64_t DroppedServerRpcs() const { return _droppedServerRpcs; }

    // ---- for behaviours and calls ----
    void QueueDirty(NetworkBehaviour* behaviour);
    void SendServerRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc, const NetWriter& arguments);
    void SendObserversRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc, const NetWriter& arguments);
    void SendTargetRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc, const NetworkConnection& target,
                       const NetWriter& arguments);
    const NetworkConnection& ClientSideOwner(int clientId);
    void OnNetworkObjectDestroyed(NetworkObject* networkObject);

    void OnDestroy() override;

private:
    struct OutgoingBuffer {
        std::vector<std::uint8_t> bytes;
    };
    struct Reassembly {
        std::vector<std::uint8_t> bytes;
        std::uint32_t expected = 0;
    };
    using SendSegment = std::function<void(std::span<const std::uint8_t>)>;

    // transport events
    void HandleServerState(const ServerConnectionStateArgs& args);
    void HandleClientState(const ClientConnectionStateArgs& args);
    void HandleRemoteState(const RemoteConnectionStateArgs& args);
    void HandleServerData(const ServerReceivedDataArgs& args);
    void HandleClientData(const ClientReceivedDataArgs& args);

    // messages
    void ReadSegment(std::span<const std::uint8_t> segment, NetworkConnection* from,
                     bool reassembled = false);
    bool ReadFragment(NetReader& reader, NetworkConnection* from);
    bool ReadServerMessage(NetMessage type, NetReader& reader, NetworkConnection& from);
    bool ReadClientMessage(NetMessage type, NetReader& reader);
    bool ReadReady(NetworkConnection& from);
    bool ReadServerRpc(NetReader& reader, NetworkConnection& from);
    bool ReadWelcome(NetReader& reader);
    bool ReadSpawn(NetReader& reader);
    bool ReadDespawn(NetReader& reader);
    bool ReadSyncState(NetReader& reader);
    bool ReadClientRpc(NetReader& reader);
    void Refuse(const std::string& from, const std::string& reason);

    void WriteMessage(NetWriter& out, NetMessage type, const NetWriter& body) const;
    void WriteSpawn(NetWriter& body, const NetworkObject& networkObject) const;
    void QueueToClient(NetworkConnection& connection, Channel channel, std::span<const std::uint8_t> message);
    void QueueToObservers(Channel channel, std::span<const std::uint8_t> message, int excludeClientId = -2);
    void QueueToServer(Channel channel, std::span<const std::uint8_t> message);
    void QueueInto(OutgoingBuffer& buffer, Channel channel, std::span<const std::uint8_t> message,
                   const SendSegment& send);
    void FlushDirty();
    void RunNetworkTicks();
    void RebuildTickers();
    void FlushBuffers();

    void SpawnSceneObjects();
    void StartServerSide(NetworkObject& networkObject, const NetworkConnection* owner);
    void StopServerSide(NetworkObject& networkObject);
    void StopClientSide(NetworkObject& networkObject);
    void StopAllClientObjects();
    void RemoveFromOwner(NetworkObject& networkObject);
    void DropConnection(int clientId);

    std::unique_ptr<Transport> _transport;
    std::vector<std::uint64_t> _subscriptions;
    TickClock _clock;
    bool _serverStarted = false;
    bool _clientStarted = false;
    int _localClientId = -1;
    int _lastObjectId = -1;
    std::uint64_t _frameHook = 0;
    double _tickAccumulator = 0.0;

    std::map<int, std::unique_ptr<NetworkConnection>> _connections;       // server side
    std::vector<std::unique_ptr<NetworkConnection>> _formerConnections;   // kept so pointers stay valid
    std::map<int, std::unique_ptr<NetworkConnection>> _clientSideOwners;  // client side
    std::map<int, NetworkObject*> _serverObjects;
    std::map<int, NetworkObject*> _clientObjects;
    std::map<std::uint32_t, NetworkObject*> _sceneObjects;
    std::map<std::string, Engine::ObjectTemplate> _templates;
    std::map<std::string, std::vector<NetworkObject*>> _pool;
    std::vector<NetworkBehaviour*> _dirty;
    // The spawned behaviours whose OnNetworkTick does something, in the order the
    // objects are ticked; rebuilt when an object is spawned or despawned here.
    std::vector<Engine::Handle<NetworkBehaviour>> _tickers;
    bool _tickersStale = true;

    std::map<std::pair<int, Channel>, OutgoingBuffer> _toClients;
    std::map<Channel, OutgoingBuffer> _toServer;
    std::map<int, Reassembly> _serverReassembly;  // by client id
    Reassembly _clientReassembly;

    std::uint64_t _bytesSentToClients = 0;
    std::uint64_t _refusedMessages = 0;
    std::uint64_t _droppedServerRpcs = 0;
};

}  // namespace Platform::Netcode
