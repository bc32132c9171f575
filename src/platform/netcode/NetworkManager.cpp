/*
 * Turns a transport that moves bytes into replicated objects, for a server, a client, or a host
 * that is both at once. Each Tick drains the transport, whose events land in the Handle methods,
 * then advances the clock, runs the behaviours' tick callbacks, queues changed fields and flushes
 * the outgoing buffers. Outgoing messages are framed by WriteMessage and batched by QueueInto;
 * ReadSegment undoes the framing and passes each message to the server-side or client-side reader.
 * A new client is sent Welcome, answers Ready, and then gets one Spawn per live object. Server and
 * client keep separate object tables by id, and on a host both can point at the same object, so
 * stopping one side checks whether the other still uses it.
 */
#include "platform/netcode/NetworkManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/RpcSlot.h"
#include "platform/netcode/SyncField.h"

namespace Platform::Netcode {
namespace {

constexpr const char* LogPrefix = "[NetworkManager] ";

void Warn(const std::string& text) {
    Engine::Log::Warning(LogPrefix + text);
}

// Null is how ReadSegment marks data that came from the server, so a refusal names the right peer
// on both ends.
std::string ConnectionName(const NetworkConnection* connection) {
    return connection == nullptr ? std::string("the server")
                                 : "client " + std::to_string(connection->ClientId());
}

// A call's body: the object, behaviour and call it is for, then its arguments.
NetWriter RpcBody(const NetworkBehaviour& behaviour, const RpcSlot& rpc, const NetWriter& arguments) {
    NetWriter body;
    body.WriteInt32(behaviour.ObjectId());
    body.WriteUInt32(static_cast<std::uint32_t>(behaviour.BehaviourIndex()));
    body.WriteUInt32(static_cast<std::uint32_t>(rpc.RpcIndex()));
    // The arguments go in without a length of their own. The receiving slot has to read exactly
    // what was written, because ReadSegment refuses a message with bytes left over.
    body.WriteRaw(arguments.Data());
    return body;
}

// The behaviour a received message names by its index on the object; null,
// with the reader failed, when the object has no behaviour there.
NetworkBehaviour* BehaviourNamedBy(NetReader& reader, const NetworkObject& networkObject, std::int32_t objectId,
                                   std::uint32_t behaviourIndex) {
    // The index comes off the wire and is unsigned, so one comparison covers the whole bad range:
    // an object with 3 behaviours accepts 0, 1 and 2.
    if (behaviourIndex >= networkObject.Behaviours().size()) {
        reader.Fail("no behaviour " + std::to_string(behaviourIndex) + " on object " + std::to_string(objectId));
        return nullptr;
    }
    return networkObject.Behaviours()[behaviourIndex];
}

}  // namespace

NetworkManager::~NetworkManager() {
    // The event handlers hold this pointer. Clearing them and releasing the transport here happens
    // while the other members still exist, so a transport that reports something as it goes
    // reaches no handler.
    SetTransport(nullptr);
}

NetworkManager* NetworkManager::First() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindFirstObjectOfType<NetworkManager>(true) : nullptr;
}

std::vector<NetworkManager*> NetworkManager::All() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectsOfType<NetworkManager>(true)
                              : std::vector<NetworkManager*>();
}

// Takes ownership of the transport; null just detaches the present one. The old transport's events
// are cleared before it is released, so a state change it reports during its own destruction does
// not come back into this manager.
void NetworkManager::SetTransport(std::unique_ptr<Transport> transport) {
    if (_transport != nullptr) {
        _transport->OnServerConnectionState.Clear();
        _transport->OnClientConnectionState.Clear();
        _transport->OnRemoteConnectionState.Clear();
        _transport->OnServerReceivedData.Clear();
        _transport->OnClientReceivedData.Clear();
    }
    _transport = std::move(transport);
    if (_transport == nullptr) {
        return;
    }
    _transport->Initialize(this, 0);
    _transport->OnServerConnectionState.Subscribe(
        [this](const ServerConnectionStateArgs& a) { HandleServerState(a); });
    _transport->OnClientConnectionState.Subscribe(
        [this](const ClientConnectionStateArgs& a) { HandleClientState(a); });
    _transport->OnRemoteConnectionState.Subscribe(
        [this](const RemoteConnectionStateArgs& a) { HandleRemoteState(a); });
    _transport->OnServerReceivedData.Subscribe(
        [this](const ServerReceivedDataArgs& a) { HandleServerData(a); });
    _transport->OnClientReceivedData.Subscribe(
        [this](const ClientReceivedDataArgs& a) { HandleClientData(a); });
}

// ---------------------------------------------------------------- starting

bool NetworkManager::StartServer() {
    if (_transport == nullptr) {
        Engine::Log::Error(std::string(LogPrefix) + "cannot start the server without a transport");
        return false;
    }
    // The flag is set in HandleServerState when the transport reports Started, not here. A second
    // call while the server runs returns false and leaves the running server alone.
    if (_serverStarted) {
        return false;
    }
    // A transport may report started only at its next incoming pass (its library binds on
    // another thread): starting counts as success.
    return _transport->StartConnection(true) && _transport->GetConnectionState(true) != LocalConnectionState::Stopped;
}

void NetworkManager::StopServer() {
    if (!_serverStarted || _transport == nullptr) {
        return;
    }
    // The clients get the last changes (a match's final score and its end) before the objects
    // go and the connections close; a stop right after a change would otherwise drop it.
    FlushDirty();
    // A copy, because Despawn erases each object from _serverObjects through StopServerSide, which
    // would invalidate a loop over the map itself.
    const std::map<int, NetworkObject*> spawned = _serverObjects;
    for (const auto& [id, networkObject] : spawned) {
        (void)id;
        Despawn(networkObject);
    }
    // The despawn messages only sit in the buffers so far. This hands them to the transport, and
    // the outgoing pass gives them a chance to leave before the connections close.
    FlushBuffers();
    _transport->IterateOutgoing(true);
    _transport->StopConnection(true);
}

bool NetworkManager::StartClient() {
    if (_transport == nullptr) {
        Engine::Log::Error(std::string(LogPrefix) + "cannot start the client without a transport");
        return false;
    }
    if (_clientStarted) {
        return false;
    }
    return _transport->StartConnection(false);
}

void NetworkManager::StopClient() {
    // Goes by the transport's state rather than _clientStarted, so a client that is still
    // connecting can be stopped too.
    if (_transport == nullptr || _transport->GetConnectionState(false) == LocalConnectionState::Stopped) {
        return;
    }
    // Hands over what is still waiting, such as a last call to the server, because the Stopped
    // state clears _toServer.
    FlushBuffers();
    _transport->StopConnection(false);
}

void NetworkManager::HandleServerState(const ServerConnectionStateArgs& args) {
    if (args.state == LocalConnectionState::Started) {
        // Has to be set before SpawnSceneObjects, since Spawn refuses to work while the server is
        // not started.
        _serverStarted = true;
        Engine::Log::Info(std::string(LogPrefix) + "server started");
        SpawnSceneObjects();
    } else if (args.state == LocalConnectionState::Stopped && _serverStarted) {
        // Reached only if the server had really started; a start that fails just passes its state
        // on to the subscribers below.
        _serverStarted = false;
        for (auto& [id, connection] : _connections) {
            (void)id;
            connection->_active = false;
            // Connections are parked, not freed: objects keep a raw pointer to their owner, and
            // moving the unique_ptr leaves the connection at the same address.
            _formerConnections.push_back(std::move(connection));
        }
        _connections.clear();
        _toClients.clear();
        Engine::Log::Info(std::string(LogPrefix) + "server stopped");
    }
    // Raised after the tables and flags are updated, so a subscriber sees the manager already in
    // the new state.
    OnServerConnectionState.Raise(args.state);
}

void NetworkManager::HandleClientState(const ClientConnectionStateArgs& args) {
    if (args.state == LocalConnectionState::Started) {
        _clientStarted = true;
    } else if (args.state == LocalConnectionState::Stopped) {
        // Runs before the flag and the id are reset, so OnStopClient callbacks still see the
        // client as started and know its own id.
        StopAllClientObjects();
        _clientStarted = false;
        _localClientId = -1;
        _toServer.clear();
        // Drops a half-collected message. Otherwise the first fragment of the next session would
        // be measured against the old total and refused.
        _clientReassembly = Reassembly{};
    }
    OnClientConnectionState.Raise(args.state);
}

void NetworkManager::HandleRemoteState(const RemoteConnectionStateArgs& args) {
    if (args.state == RemoteConnectionState::Stopped) {
        DropConnection(args.connectionId);
        return;
    }
    // Negative ids are kept out because they stand for "no client" elsewhere, as in
    // ClientSideOwner, and SendObserversRpc relies on -2 matching nobody. A repeated report for a
    // known id changes nothing.
    if (args.connectionId < 0 || _connections.count(args.connectionId) != 0) {
        return;
    }
    auto connection = std::make_unique<NetworkConnection>(args.connectionId);
    // Must come before the Welcome is queued: QueueToClient silently drops messages for an
    // inactive connection.
    connection->_active = true;
    connection->_transportIndex = args.transportIndex;
    NetworkConnection& added = *connection;
    _connections[args.connectionId] = std::move(connection);

    // The Welcome body is id, tick and tick rate, in the order ReadWelcome reads them. It is
    // queued before the event below, so what a subscriber sends reliably to this client comes
    // after it. The client is not yet ready, and broadcasts skip it until ReadReady.
    NetWriter body;
    body.WriteInt32(added.ClientId());
    body.WriteUInt32(_clock.Tick());
    body.WriteUInt32(_clock.TickRate());
    NetWriter message;
    WriteMessage(message, NetMessage::Welcome, body);
    QueueToClient(added, Channel::Reliable, message.Data());
    OnRemoteConnectionState.Raise(added, RemoteConnectionState::Started);
}

void NetworkManager::DropConnection(int clientId) {
    const auto found = _connections.find(clientId);
    if (found == _connections.end()) {
        return;
    }
    NetworkConnection& connection = *found->second;
    // Cleared first, so the despawn messages queued below go to the other observers and not to the
    // client that has left.
    connection._active = false;
    connection._ready = false;
    // What a departed player owned goes with them.
    const std::vector<NetworkObject*> owned = connection._objects;
    // Walks a copy, because Despawn takes each object off connection._objects through
    // RemoveFromOwner. The connection is still in the table at this point so that RemoveFromOwner
    // can find it.
    for (NetworkObject* networkObject : owned) {
        Despawn(networkObject);
    }
    _toClients.erase({clientId, Channel::Reliable});
    _toClients.erase({clientId, Channel::Unreliable});
    // If the same id connects again, it must not inherit half a message from the earlier
    // connection.
    _serverReassembly.erase(clientId);
    OnRemoteConnectionState.Raise(connection, RemoteConnectionState::Stopped);
    // The connection outlives its table entry, so references held by subscribers, or by a
    // ReadSegment loop still working through this client's data, stay valid. The move has to come
    // before the erase.
    _formerConnections.push_back(std::move(found->second));
    _connections.erase(found);
}

// ---------------------------------------------------------------- ticking

void NetworkManager::Tick() {
    if (_transport == nullptr) {
        return;
    }
    const bool clientRunning = _transport->GetConnectionState(false) != LocalConnectionState::Stopped;
    // The server's pass also runs while it is starting or stopping, so a transport that applies
    // those changes in its incoming pass gets to report them.
    const bool serverRunning = _transport->GetConnectionState(true) != LocalConnectionState::Stopped;
    // Incoming data is handled before the tick callbacks, so those run on the newest state and
    // their changes go out in this same pass.
    if (_serverStarted || serverRunning) {
        _transport->IterateIncoming(true);
    }
    if (clientRunning) {
        _transport->IterateIncoming(false);
    }
    // The clock is shared: on a host it moves one step per Tick, not one for each side.
    if (_serverStarted || _clientStarted) {
        _clock.Advance();
        RunNetworkTicks();
    }
    if (_serverStarted) {
        FlushDirty();
    } else if (IsClientConnected() && _clock.Tick() % _clock.TickRate() == 0) {
        // A client without a server of its own pings once every TickRate ticks; at a rate of 30
        // that is on ticks 30, 60, 90 and so on. The tick it sends comes back in the Pong and
        // gives the round-trip time.
        NetWriter body;
        body.WriteUInt32(_clock.Tick());
        NetWriter message;
        WriteMessage(message, NetMessage::Ping, body);
        // Unreliable is enough here, since a lost ping is simply followed by the next one.
        QueueToServer(Channel::Unreliable, message.Data());
    }
    // Comes after the callbacks and FlushDirty, so everything queued during this tick is handed to
    // the transport before the outgoing passes.
    FlushBuffers();
    if (_serverStarted) {
        _transport->IterateOutgoing(true);
    }
    // The state is asked again instead of reusing clientRunning, because the incoming pass or a
    // callback may have stopped or started the client since.
    if (_transport->GetConnectionState(false) != LocalConnectionState::Stopped) {
        _transport->IterateOutgoing(false);
    }
}

// Rebuilds the flat list of behaviours to tick from both object tables. Code that changes either
// table sets _tickersStale instead of calling this, so several spawns in one tick cost a single
// rebuild.
void NetworkManager::RebuildTickers() {
    _tickers.clear();
    auto collect = [this](const std::map<int, NetworkObject*>& objects, bool skipServerSide) {
        for (const auto& [id, networkObject] : objects) {
            (void)id;
            if (skipServerSide && networkObject->IsServerInitialized()) {
                continue;  // a host's shared object ticks once
            }
            for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
                if (!behaviour->HasNoNetworkTick()) {
                    _tickers.emplace_back(behaviour);
                }
            }
        }
    };
    collect(_serverObjects, false);
    // The client's objects are collected second and skip those the server also runs, which the
    // first call has already added.
    collect(_clientObjects, true);
    _tickersStale = false;
}

void NetworkManager::RunNetworkTicks() {
    if (_tickersStale) {
        RebuildTickers();
    }
    // A copy: a tick callback may spawn or despawn.
    const std::vector<Engine::Handle<NetworkBehaviour>> tickers = _tickers;
    bool foundIdle = false;
    for (const Engine::Handle<NetworkBehaviour>& behaviour : tickers) {
        // An earlier callback in this loop may have destroyed this behaviour, which empties the
        // handle, or despawned its object. Both are skipped.
        if (!behaviour || !behaviour->IsNetworked()) {
            continue;
        }
        try {
            behaviour->OnNetworkTick();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string(LogPrefix) + behaviour->TypeName() +
                               ".OnNetworkTick failed: " + error.what());
        }
        // The handle is tested again because the callback may have destroyed its own behaviour.
        // HasNoNetworkTick is asked after the call, so a behaviour that reports it from then on
        // can leave the list.
        foundIdle = foundIdle || (behaviour && behaviour->HasNoNetworkTick());
    }
    // If a callback spawned or despawned something, the coming rebuild filters out idle behaviours
    // anyway, so pruning is left to it.
    if (foundIdle && !_tickersStale) {
        std::erase_if(_tickers, [](const Engine::Handle<NetworkBehaviour>& behaviour) {
            return behaviour && behaviour->HasNoNetworkTick();
        });
    }
}

void NetworkManager::SetFrameTicking(bool enabled) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    // The old hook goes first, so enabling twice does not tick twice per frame, and disabling is
    // the same path without adding a new one.
    if (_frameHook != 0) {
        runtime->RemoveFrameHook(_frameHook);
        _frameHook = 0;
    }
    if (!enabled) {
        return;
    }
    // Starts from zero, so time left over from an earlier period of ticking does not cause an
    // early tick.
    _tickAccumulator = 0.0;
    _frameHook =
        runtime->AddFrameHook(Engine::FramePhase::FrameStart, "NetworkManager.Tick", [this, runtime]() {
            _tickAccumulator += runtime->UnscaledDeltaTime();
            // A long frame runs a few steps, not an unbounded catch-up.
            for (int steps = 0; _tickAccumulator >= _clock.TickInterval() && steps < 5; ++steps) {
                // With an interval of 0.05 s and 0.12 s gathered, this runs two ticks and keeps
                // about 0.02 s for the next frame.
                _tickAccumulator -= _clock.TickInterval();
                Tick();
            }
            // Throws away the backlog beyond one interval. After a 1 s frame at 0.05 s per tick,
            // five ticks run and about 0.75 s remains; it is cut to 0.05 s, so the next frame does
            // not run another burst.
            _tickAccumulator = std::min(_tickAccumulator, _clock.TickInterval());
        });
}

void NetworkManager::OnDestroy() {
    // The hook's callback holds this pointer, so it is removed before anything else is taken down.
    SetFrameTicking(false);
    StopClient();
    StopServer();
}

// ---------------------------------------------------------------- connections

std::vector<NetworkConnection*> NetworkManager::ClientConnections() const {
    std::vector<NetworkConnection*> active;
    for (const auto& [id, connection] : _connections) {
        (void)id;
        // DropConnection marks a connection inactive while it is still in the table, so a callback
        // running during the drop does not get it in this list.
        if (connection->IsActive()) {
            active.push_back(connection.get());
        }
    }
    return active;
}

// Returns null for an unknown id, but may return a connection that is inactive because it is being
// dropped; callers that send or accept data check IsActive themselves.
NetworkConnection* NetworkManager::FindConnection(int clientId) const {
    const auto found = _connections.find(clientId);
    return found == _connections.end() ? nullptr : found->second.get();
}

// Gives the owner object for an id named in a spawn message. The result is kept as a raw pointer
// in NetworkObject::_owner, so it must stay in place: it is a static, a server connection, or an
// entry held by unique_ptr in _clientSideOwners, which this code does not erase.
const NetworkConnection& NetworkManager::ClientSideOwner(int clientId) {
    static const NetworkConnection none;
    if (clientId < 0) {
        return none;
    }
    if (NetworkConnection* serverSide = FindConnection(clientId)) {
        return *serverSide;  // a host shares the server's view of its clients
    }
    auto& entry = _clientSideOwners[clientId];
    if (entry == nullptr) {
        entry = std::make_unique<NetworkConnection>(clientId);
        entry->_active = true;
    }
    // Worked out on each call, because the entry survives a disconnect while the local id can
    // differ in the next session.
    entry->_localClient = clientId == _localClientId;
    return *entry;
}

// ---------------------------------------------------------------- objects

void NetworkManager::RegisterTemplate(const Engine::ObjectTemplate& objectTemplate) {
    // A spawn message carries just the template's name, so each client must have a template under
    // the same name, or ReadSpawn refuses the message. Registering a name again replaces the
    // earlier template.
    _templates[objectTemplate.name] = objectTemplate;
}

void NetworkManager::AddSceneObject(NetworkObject* networkObject, std::uint32_t sceneId) {
    // Scene id 0 is reserved: in a spawn message it means the object is made from a template.
    if (networkObject == nullptr || sceneId == 0) {
        return;
    }
    networkObject->_sceneId = sceneId;
    networkObject->_manager = this;
    _sceneObjects[sceneId] = networkObject;
    // With the server already running the object is spawned at once. Otherwise it waits in the
    // table for SpawnSceneObjects, or, on a client, for a spawn message naming its id.
    if (_serverStarted && !networkObject->IsServerInitialized()) {
        Spawn(networkObject);
    }
}

void NetworkManager::SpawnSceneObjects() {
    for (const auto& [sceneId, networkObject] : _sceneObjects) {
        (void)sceneId;
        // Spawn runs game callbacks, and one of them may already have spawned an object this loop
        // has yet to reach.
        if (!networkObject->IsServerInitialized()) {
            Spawn(networkObject);
        }
    }
}

bool NetworkManager::Spawn(Engine::GameObject* gameObject, NetworkConnection* owner) {
    NetworkObject* networkObject =
        gameObject != nullptr ? gameObject->GetComponent<NetworkObject>() : nullptr;
    if (networkObject == nullptr) {
        Warn("Spawn: the object has no NetworkObject");
        return false;
    }
    return Spawn(networkObject, owner);
}

// Checks everything first, then gives the object its id and runs its start callbacks, and finally
// tells the observers. A false result means nothing was changed apart from possibly the template
// name.
bool NetworkManager::Spawn(NetworkObject* networkObject, NetworkConnection* owner) {
    if (!_serverStarted) {
        NetworkBehaviour::WarnServerNotActive("Spawn");
        return false;
    }
    if (networkObject == nullptr || !networkObject->IsAlive()) {
        Warn("Spawn: no object to spawn");
        return false;
    }
    if (networkObject->IsServerInitialized()) {
        Warn("Spawn: " + networkObject->GetGameObject().Name() + " is already spawned");
        return false;
    }
    // Clients find a scene object by its scene id but have to build any other object from a
    // template, so without a registered template there is nothing they could make.
    if (!networkObject->IsSceneObject()) {
        // An object without a template name borrows its own name if a template is registered under
        // it: an object named "Crate" becomes an instance of template "Crate".
        if (networkObject->TemplateName().empty() && HasTemplate(networkObject->GetGameObject().Name())) {
            networkObject->SetTemplateName(networkObject->GetGameObject().Name());
        }
        if (!HasTemplate(networkObject->TemplateName())) {
            Warn("Spawn: " + networkObject->GetGameObject().Name() +
                 " is not made from a registered template");
            return false;
        }
    }
    // An owner who has just left does not cancel the spawn; the object goes out unowned.
    if (owner != nullptr && !owner->IsActive()) {
        Warn("Spawn: the owner connection is not active; spawning without an owner");
        owner = nullptr;
    }
    // Assigns the object id and collects the behaviours, both of which WriteSpawn needs.
    StartServerSide(*networkObject, owner);

    // Observers get the whole state now; what OnStartServer changed is in it,
    // so it must not follow again as a change.
    NetWriter body;
    WriteSpawn(body, *networkObject);
    NetWriter message;
    WriteMessage(message, NetMessage::Spawn, body);
    QueueToObservers(Channel::Reliable, message.Data());
    for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
        if (!behaviour->IsDirty()) {
            continue;
        }
        for (SyncField* field : behaviour->Fields()) {
            if (field->IsDirty()) {
                field->OnFlushed();
            }
        }
        behaviour->ClearDirty();
        // The entry in the queue has to go as well, because FlushDirty sends a message for each
        // behaviour listed there, even one with no changed fields.
        std::erase(_dirty, behaviour);
    }
    return true;
}

void NetworkManager::StartServerSide(NetworkObject& networkObject, const NetworkConnection* owner) {
    networkObject._manager = this;
    // Counts up and is not reset when the server stops, so a late message for an old object does
    // not hit a newer one by id.
    networkObject._objectId = ++_lastObjectId;
    networkObject._owner = owner;
    networkObject._serverInitialized = true;
    // The order of the collected behaviours is their index on the wire, and it has to match the
    // order on the client.
    networkObject.CollectBehaviours();
    if (owner != nullptr) {
        // The list sits on the server's own record of the connection, reached by id because owner
        // is const here. DropConnection uses it to despawn what a leaving player owned.
        FindConnection(owner->ClientId())->_objects.push_back(&networkObject);
    }
    _serverObjects[networkObject._objectId] = &networkObject;
    _tickersStale = true;
    // Two passes, so every behaviour has had OnStartNetwork before the first OnStartServer runs
    // and may already talk to its neighbours.
    for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        behaviour->OnStartNetwork();
    }
    for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        behaviour->OnStartServer();
    }
}

// Writes an object's whole state: identity, owner, placement, then each field of each behaviour.
// ReadSpawn reads the same items in the same order, so the two have to change together.
void NetworkManager::WriteSpawn(NetWriter& body, const NetworkObject& networkObject) const {
    const Engine::Transform& transform = networkObject.GetTransform();
    body.WriteInt32(networkObject.ObjectId());
    body.WriteUInt32(networkObject.SceneId());
    body.WriteString(std::string_view(networkObject.TemplateName()));
    body.WriteInt32(networkObject.Owner().ClientId());
    body.WriteVector3(transform.Position());
    body.WriteQuaternion(transform.Rotation());
    body.WriteCount(static_cast<std::int32_t>(networkObject.Behaviours().size()));
    for (const NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        // Fields are written without an index, by position alone. The counts let the client notice
        // that its behaviours or fields differ and refuse the spawn rather than read values into
        // the wrong field.
        body.WriteCount(static_cast<std::int32_t>(behaviour->Fields().size()));
        for (const SyncField* field : behaviour->Fields()) {
            field->WriteFull(body);
        }
    }
}

void NetworkManager::Despawn(NetworkObject* networkObject) {
    if (!_serverStarted) {
        NetworkBehaviour::WarnServerNotActive("Despawn");
        return;
    }
    // Null, an object that was never spawned, and a second Despawn of the same object all end here
    // quietly. The second test also turns away an object that exists just on the client side.
    if (!IsStillSpawned(networkObject) || !networkObject->IsServerInitialized()) {
        return;
    }
    // Built before the object is stopped, because StopServerSide resets the id to -1.
    NetWriter body;
    body.WriteInt32(networkObject->ObjectId());
    NetWriter message;
    WriteMessage(message, NetMessage::Despawn, body);
    QueueToObservers(Channel::Reliable, message.Data());

    // A host's client side lets go first: once the server side is gone the
    // despawn message has nothing to point at.
    if (FindClientObject(networkObject->ObjectId()) == networkObject) {
        StopClientSide(*networkObject);
    }
    StopServerSide(*networkObject);

    // A pooled object is switched off and kept under its template name for InstantiatePooled. A
    // scene object is switched off too, since _sceneObjects still points at it and it can be
    // spawned again. Anything else is destroyed.
    if (networkObject->IsPooled()) {
        networkObject->GetGameObject().SetActive(false);
        _pool[networkObject->TemplateName()].push_back(networkObject);
    } else if (networkObject->IsSceneObject()) {
        networkObject->GetGameObject().SetActive(false);
    } else {
        Engine::Object::Destroy(&networkObject->GetGameObject());
    }
}

void NetworkManager::StopServerSide(NetworkObject& networkObject) {
    // Takes the behaviours off the dirty queue, which holds raw pointers, so FlushDirty has
    // nothing of this object left to send after its despawn.
    for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        std::erase(_dirty, behaviour);
        behaviour->ClearDirty();
    }
    for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        behaviour->OnStopServer();
    }
    // OnStopNetwork belongs to the side that stops last. When a host despawns, StopClientSide runs
    // first and sees the server side still up, so it skips the call; here the client side is gone
    // and the call is made once.
    if (!networkObject.IsClientInitialized()) {
        for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
            behaviour->OnStopNetwork();
        }
    }
    _serverObjects.erase(networkObject._objectId);
    _tickersStale = true;
    // Needs _owner, so it comes before the reset below.
    RemoveFromOwner(networkObject);
    networkObject._serverInitialized = false;
    // While the client side still runs on the same object, the id and owner stay, because
    // StopClientSide uses the id to remove its own table entry.
    if (!networkObject.IsClientInitialized()) {
        networkObject._objectId = -1;
        networkObject._owner = nullptr;
    }
}

// The mirror of StopServerSide for the client's half. The caller decides what becomes of the game
// object afterwards.
void NetworkManager::StopClientSide(NetworkObject& networkObject) {
    for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
        behaviour->OnStopClient();
    }
    if (!networkObject.IsServerInitialized()) {
        for (NetworkBehaviour* behaviour : networkObject.Behaviours()) {
            behaviour->OnStopNetwork();
        }
    }
    // Must come before the id is reset to -1, or the table would keep the entry.
    _clientObjects.erase(networkObject._objectId);
    _tickersStale = true;
    networkObject._clientInitialized = false;
    if (!networkObject.IsServerInitialized()) {
        networkObject._objectId = -1;
        networkObject._owner = nullptr;
    }
}

void NetworkManager::StopAllClientObjects() {
    // A copy, because StopClientSide erases from _clientObjects during the loop.
    const std::map<int, NetworkObject*> spawned = _clientObjects;
    for (const auto& [id, networkObject] : spawned) {
        (void)id;
        const bool sharedWithServer = networkObject->IsServerInitialized();
        StopClientSide(*networkObject);
        // On a host the server still runs this object, so it loses its client half but is neither
        // hidden nor destroyed.
        if (sharedWithServer) {
            continue;
        }
        // Scene objects are switched off so that a spawn in a later session can take them up
        // again; those made from templates are rebuilt then.
        if (networkObject->IsSceneObject()) {
            networkObject->GetGameObject().SetActive(false);
        } else {
            Engine::Object::Destroy(&networkObject->GetGameObject());
        }
    }
}

void NetworkManager::RemoveFromOwner(NetworkObject& networkObject) {
    if (networkObject._owner == nullptr) {
        return;
    }
    // A connection that has already left the table has no list to tidy, so a failed lookup is
    // fine.
    if (NetworkConnection* owner = FindConnection(networkObject._owner->ClientId())) {
        std::erase(owner->_objects, &networkObject);
    }
}

// Compares pointers and not just ids: the object counts as spawned only if a table holds this very
// object under its id. The id is read from the object, so the pointer must lead to one that still
// exists.
bool NetworkManager::IsStillSpawned(const NetworkObject* networkObject) const {
    if (networkObject == nullptr || networkObject->ObjectId() < 0) {
        return false;
    }
    const NetworkObject* server = FindServerObject(networkObject->ObjectId());
    const NetworkObject* client = FindClientObject(networkObject->ObjectId());
    return server == networkObject || client == networkObject;
}

// Returns an active object placed as asked but not yet spawned; the caller still has to pass it to
// Spawn. It comes from the pool if possible, and null means the server is not running or the
// template cannot be used.
NetworkObject* NetworkManager::InstantiatePooled(const std::string& templateName,
                                                 const Engine::Vector3& position,
                                                 const Engine::Quaternion& rotation) {
    if (!_serverStarted) {
        NetworkBehaviour::WarnServerNotActive("InstantiatePooled");
        return nullptr;
    }
    const auto found = _templates.find(templateName);
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (found == _templates.end() || runtime == nullptr) {
        Warn("InstantiatePooled: no template named \"" + templateName + "\"");
        return nullptr;
    }
    std::vector<NetworkObject*>& pool = _pool[templateName];
    // Takes the most recently returned object first and discards entries that are no longer alive
    // until one is usable or the pool is empty. A reused object keeps its pooled mark and template
    // name from when it was made.
    while (!pool.empty()) {
        NetworkObject* reused = pool.back();
        pool.pop_back();
        if (reused->IsAlive()) {
            reused->GetGameObject().SetActive(true);
            reused->GetTransform().SetPositionAndRotation(position, rotation);
            return reused;
        }
    }
    Engine::GameObject* made = runtime->Instantiate(found->second, position, rotation);
    NetworkObject* networkObject = made != nullptr ? made->GetComponent<NetworkObject>() : nullptr;
    if (networkObject == nullptr) {
        Warn("InstantiatePooled: template \"" + templateName + "\" has no NetworkObject");
        if (made != nullptr) {
            Engine::Object::Destroy(made);
        }
        return nullptr;
    }
    networkObject->_manager = this;
    // This mark makes Despawn put the object back in the pool instead of destroying it. The
    // template name set below is both its pool key and what Spawn sends to clients.
    networkObject->_pooled = true;
    networkObject->SetTemplateName(templateName);
    return networkObject;
}

NetworkObject* NetworkManager::FindServerObject(int objectId) const {
    const auto found = _serverObjects.find(objectId);
    return found == _serverObjects.end() ? nullptr : found->second;
}

NetworkObject* NetworkManager::FindClientObject(int objectId) const {
    const auto found = _clientObjects.find(objectId);
    return found == _clientObjects.end() ? nullptr : found->second;
}

void NetworkManager::OnNetworkObjectDestroyed(NetworkObject* networkObject) {
    // Destroyed by someone else while spawned: the tables must not keep it.
    if (networkObject->IsServerInitialized() &&
        FindServerObject(networkObject->ObjectId()) == networkObject) {
        // The same steps as Despawn, but without pooling or destroying, since the object is
        // already on its way out. The message is built while the id is still set, and the client
        // side is stopped before the server side.
        NetWriter body;
        body.WriteInt32(networkObject->ObjectId());
        NetWriter message;
        WriteMessage(message, NetMessage::Despawn, body);
        QueueToObservers(Channel::Reliable, message.Data());
        if (networkObject->IsClientInitialized()) {
            StopClientSide(*networkObject);
        }
        StopServerSide(*networkObject);
    } else if (networkObject->IsClientInitialized()) {
        StopClientSide(*networkObject);
    }
    // Runs for unspawned objects as well. The dirty queue, the scene table and the pools all hold
    // raw pointers, so each has to forget the object before it is gone.
    for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
        std::erase(_dirty, behaviour);
    }
    std::erase_if(_sceneObjects,
                  [networkObject](const auto& entry) { return entry.second == networkObject; });
    for (auto& [name, pool] : _pool) {
        (void)name;
        std::erase(pool, networkObject);
    }
}

// ---------------------------------------------------------------- sending

void NetworkManager::WriteMessage(NetWriter& out, NetMessage type, const NetWriter& body) const {
    // The frame is type, body length, body. The length lets ReadSegment cut the body out and step
    // to the next message without understanding this one.
    out.WriteByte(static_cast<std::uint8_t>(type));
    out.WriteUInt32(static_cast<std::uint32_t>(body.Length()));
    out.WriteRaw(body.Data());
}

void NetworkManager::QueueToClient(NetworkConnection& connection, Channel channel,
                                   std::span<const std::uint8_t> message) {
    if (!connection.IsActive()) {
        return;
    }
    const int clientId = connection.ClientId();
    // Each pair of client and channel has its own buffer. Bytes are counted when they are handed
    // to the transport, here for full buffers and fragments and in FlushBuffers for the rest.
    QueueInto(_toClients[{clientId, channel}], channel, message, [this, channel, clientId](auto segment) {
        _bytesSentToClients += segment.size();
        _transport->SendToClient(channel, segment, clientId);
    });
}

// Gathers small messages into one segment of at most the channel's MTU and calls send when the
// next one would not fit. A message larger than the MTU is split on the reliable channel and
// refused on others. Needs a transport, since the MTU comes from it.
void NetworkManager::QueueInto(OutgoingBuffer& buffer, Channel channel, std::span<const std::uint8_t> message,
                               const SendSegment& send) {
    const std::size_t mtu = static_cast<std::size_t>(_transport->GetMtu(channel));
    // With an MTU of 1200, a buffer of 1000 bytes and a message of 300, the 1000 bytes are sent
    // and the 300 start a new batch. Sending the old bytes first also keeps the messages in order.
    if (!buffer.bytes.empty() && buffer.bytes.size() + message.size() > mtu) {
        send(buffer.bytes);
        buffer.bytes.clear();
    }
    if (message.size() <= mtu) {
        buffer.bytes.insert(buffer.bytes.end(), message.begin(), message.end());
        return;
    }
    // Fragments carry no sequence number, and ReadFragment joins them in the order they arrive, so
    // a lost or swapped piece would spoil the message. That rules out the unreliable channel. The
    // size limit is the one the receiver enforces.
    if (channel != Channel::Reliable || message.size() > MaxReassembledBytes) {
        Engine::Log::Error(std::string(LogPrefix) + "a message of " + std::to_string(message.size()) +
                           " bytes does not fit the channel; not sent");
        return;
    }
    // Type, length and total take at most 11 bytes in front of each piece.
    const std::size_t pieceBytes = mtu > 16 ? mtu - 11 : 5;
    NetWriter body;
    NetWriter piece;
    // With an MTU of 1200 a piece holds 1189 bytes, so 3000 bytes go out as 1189, 1189 and 622,
    // each with the total in front. The buffer was emptied above, so the pieces follow what was
    // queued earlier.
    for (std::size_t offset = 0; offset < message.size(); offset += pieceBytes) {
        body.Clear();
        body.WriteUInt32(static_cast<std::uint32_t>(message.size()));
        body.WriteRaw(message.subspan(offset, std::min(pieceBytes, message.size() - offset)));
        piece.Clear();
        WriteMessage(piece, NetMessage::Fragment, body);
        send(piece.Data());
    }
}

void NetworkManager::QueueToObservers(Channel channel, std::span<const std::uint8_t> message,
                                      int excludeClientId) {
    for (auto& [id, connection] : _connections) {
        // A client that is not ready has no objects yet, so a change or call would find no target
        // there. It gets the state of that moment as spawns from ReadReady instead.
        if (connection->IsReady() && connection->IsActive() && id != excludeClientId) {
            QueueToClient(*connection, channel, message);
        }
    }
}

void NetworkManager::QueueToServer(Channel channel, std::span<const std::uint8_t> message) {
    QueueInto(_toServer[channel], channel, message,
              [this, channel](auto segment) { _transport->SendToServer(channel, segment); });
}

void NetworkManager::FlushBuffers() {
    if (_transport == nullptr) {
        return;
    }
    // A send can end its connection (a transport that fails to deliver drops the client), which
    // drops that client's buffers: each buffer is looked up again around its send, and its bytes
    // are out of the map while the transport reads them.
    std::vector<std::pair<int, Channel>> pending;
    // The keys are listed first, because a send may change _toClients while it runs.
    for (const auto& [key, buffer] : _toClients) {
        if (!buffer.bytes.empty()) {
            pending.push_back(key);
        }
    }
    for (const std::pair<int, Channel>& key : pending) {
        auto found = _toClients.find(key);
        if (found == _toClients.end() || found->second.bytes.empty()) {
            continue;
        }
        std::vector<std::uint8_t> bytes;
        // The swap leaves the stored buffer empty, so a message queued during the send starts a
        // new batch and goes out with a later flush.
        bytes.swap(found->second.bytes);
        _bytesSentToClients += bytes.size();
        _transport->SendToClient(key.second, bytes, key.first);
        found = _toClients.find(key);
        // The room is handed back only if the buffer still exists and is empty; bytes queued
        // during the send must not be overwritten.
        if (found != _toClients.end() && found->second.bytes.empty()) {
            bytes.clear();
            found->second.bytes.swap(bytes);  // keeps the buffer's room for the next tick
        }
    }
    // Likewise towards the server: a send that stops the client clears these buffers.
    for (const Channel channel : {Channel::Reliable, Channel::Unreliable}) {
        auto found = _toServer.find(channel);
        if (found == _toServer.end() || found->second.bytes.empty()) {
            continue;
        }
        std::vector<std::uint8_t> bytes;
        bytes.swap(found->second.bytes);
        _transport->SendToServer(channel, bytes);
        found = _toServer.find(channel);
        if (found != _toServer.end() && found->second.bytes.empty()) {
            bytes.clear();
            found->second.bytes.swap(bytes);
        }
    }
}

void NetworkManager::QueueDirty(NetworkBehaviour* behaviour) {
    // There is no check for duplicates, and each entry leads to a message. The pointer is raw:
    // StopServerSide and OnNetworkObjectDestroyed take it out when the object goes.
    _dirty.push_back(behaviour);
}

void NetworkManager::FlushDirty() {
    // Takes the whole list, so a behaviour that becomes dirty while this runs is put in the
    // emptied queue and sent by the next flush.
    const std::vector<NetworkBehaviour*> dirty = std::move(_dirty);
    _dirty.clear();
    NetWriter body;
    NetWriter message;
    for (NetworkBehaviour* behaviour : dirty) {
        NetworkObject* networkObject = behaviour->GetNetworkObject();
        if (networkObject == nullptr || !networkObject->IsServerInitialized()) {
            continue;
        }
        body.Clear();
        body.WriteInt32(networkObject->ObjectId());
        body.WriteUInt32(static_cast<std::uint32_t>(behaviour->BehaviourIndex()));
        // The changed fields are counted first because the count goes in front of them. If fields
        // 0 and 3 of 5 changed, the body has a count of 2, then 0 with its delta, then 3 with its
        // delta.
        std::int32_t changed = 0;
        for (const SyncField* field : behaviour->Fields()) {
            changed += field->IsDirty() ? 1 : 0;
        }
        body.WriteCount(changed);
        for (const SyncField* field : behaviour->Fields()) {
            if (field->IsDirty()) {
                body.WriteUInt32(static_cast<std::uint32_t>(field->FieldIndex()));
                field->WriteDelta(body);
            }
        }
        message.Clear();
        WriteMessage(message, NetMessage::SyncState, body);
        QueueToObservers(Channel::Reliable, message.Data());
        // ClearDirty comes before OnFlushed, so a behaviour that is marked dirty again from there
        // keeps its mark. OnFlushed itself waits until the deltas are written, since WriteDelta
        // needs the pending change.
        behaviour->ClearDirty();
        for (SyncField* field : behaviour->Fields()) {
            if (field->IsDirty()) {
                field->OnFlushed();
            }
        }
    }
}

void NetworkManager::SendServerRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc,
                                   const NetWriter& arguments) {
    NetWriter message;
    WriteMessage(message, NetMessage::Rpc, RpcBody(behaviour, rpc, arguments));
    QueueToServer(rpc.GetChannel(), message.Data());
}

void NetworkManager::SendObserversRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc,
                                      const NetWriter& arguments) {
    NetWriter message;
    WriteMessage(message, NetMessage::Rpc, RpcBody(behaviour, rpc, arguments));
    // -2 excludes nobody, because HandleRemoteState admits no negative client id.
    const int excluded =
        rpc.ExcludesOwner() && behaviour.Owner().IsValid() ? behaviour.Owner().ClientId() : -2;
    QueueToObservers(rpc.GetChannel(), message.Data(), excluded);
}

void NetworkManager::SendTargetRpc(const NetworkBehaviour& behaviour, const RpcSlot& rpc,
                                   const NetworkConnection& target, const NetWriter& arguments) {
    // The target may be a connection that has since been parked, so the live one is looked up by
    // id. The client need not be ready: if it lacks the object, ReadClientRpc drops the call
    // there.
    NetworkConnection* connection = FindConnection(target.ClientId());
    if (connection == nullptr || !connection->IsActive()) {
        Warn(rpc.Name() + ": client " + std::to_string(target.ClientId()) + " is not connected");
        return;
    }
    NetWriter message;
    WriteMessage(message, NetMessage::Rpc, RpcBody(behaviour, rpc, arguments));
    QueueToClient(*connection, rpc.GetChannel(), message.Data());
}

// ---------------------------------------------------------------- receiving

void NetworkManager::HandleServerData(const ServerReceivedDataArgs& args) {
    // Data from an unknown client, or from one being dropped, is ignored without counting as
    // refused.
    NetworkConnection* from = FindConnection(args.connectionId);
    if (from == nullptr || !from->IsActive()) {
        return;
    }
    ReadSegment(args.segment, from);
}

void NetworkManager::HandleClientData(const ClientReceivedDataArgs& args) {
    // The null sender is what makes ReadSegment use the client-side readers.
    ReadSegment(args.segment, nullptr);
}

// Counts and logs the refusal but leaves the connection open. The caller is the one that stops
// reading the segment.
void NetworkManager::Refuse(const std::string& from, const std::string& reason) {
    ++_refusedMessages;
    Warn("refused a message from " + from + ": " + reason);
}

// Adds one piece to the sender's unfinished message and, once the total is reached, reads the
// whole as a segment of its own. Returns true while more pieces are due, so waiting does not count
// as an error.
bool NetworkManager::ReadFragment(NetReader& reader, NetworkConnection* from) {
    const auto total = reader.ReadUInt32();
    const auto piece = total ? reader.ReadRaw(reader.Remaining()) : std::nullopt;
    if (!total || !piece) {
        return false;
    }
    // There is one slot per sender, so the pieces of one message must all arrive before those of
    // the next begin, which fits the way QueueInto sends them.
    Reassembly& reassembly = from != nullptr ? _serverReassembly[from->ClientId()] : _clientReassembly;
    // Any failure also empties the slot, so the next fragmented message can start afresh.
    auto fail = [&reader, &reassembly](const char* reason) {
        reassembly = Reassembly{};
        reader.Fail(reason);
        return false;
    };
    if (*total == 0 || *total > MaxReassembledBytes) {
        return fail("fragmented message too large");
    }
    // An expected size of 0 means no message is in progress; otherwise each piece has to repeat
    // the same total.
    if (reassembly.expected != 0 && reassembly.expected != *total) {
        return fail("fragment of another message");
    }
    reassembly.expected = *total;
    if (reassembly.bytes.size() + piece->size() > *total) {
        return fail("fragments longer than their message");
    }
    reassembly.bytes.insert(reassembly.bytes.end(), piece->begin(), piece->end());
    // For 3000 bytes sent as 1189, 1189 and 622, the slot holds 1189 and then 2378 and returns
    // here; the third piece makes 3000 and goes on.
    if (reassembly.bytes.size() < *total) {
        return true;
    }
    // The bytes are moved out and the slot is reset before reading, because a handler may drop the
    // sender, and DropConnection erases the slot this reference points at.
    const std::vector<std::uint8_t> whole = std::move(reassembly.bytes);
    reassembly = Reassembly{};
    // The flag stops a rebuilt message from holding further fragments. Problems inside it are
    // refused by that inner call, so the fragment itself counts as accepted.
    ReadSegment(whole, from, true);
    return true;
}

// Splits a segment into framed messages and runs them in order; a null sender means the server
// sent it. The first refused message ends the segment, and the ones before it stay in effect.
void NetworkManager::ReadSegment(std::span<const std::uint8_t> segment, NetworkConnection* from,
                                 bool reassembled) {
    NetReader reader(segment);
    while (!reader.AtEnd()) {
        const auto type = reader.ReadByte();
        const auto length = reader.ReadUInt32();
        const auto bodyBytes = length ? reader.ReadRaw(*length) : std::nullopt;
        if (!type || !bodyBytes) {
            Refuse(ConnectionName(from), "bad framing (" + reader.FailureReason() + ")");
            return;
        }
        // Checked before the cast below, so only known message types are turned into a NetMessage.
        if (*type == 0 || *type > LastNetMessage) {
            Refuse(ConnectionName(from), "unknown message type " + std::to_string(*type));
            return;
        }
        // The message gets a reader limited to its own body, and the outer reader is already past
        // it. A handler cannot read into the next message, and the loop can go on even if the
        // handler throws halfway.
        NetReader body(*bodyBytes);
        bool accepted = false;
        const auto message = static_cast<NetMessage>(*type);
        try {
            if (message == NetMessage::Fragment) {
                accepted = !reassembled && ReadFragment(body, from);
            } else {
                accepted = from != nullptr ? ReadServerMessage(message, body, *from)
                                           : ReadClientMessage(message, body);
            }
        } catch (const std::exception& error) {
            // A handler's failure is the game's fault, not the peer's: log it
            // and go on with the next message.
            Engine::Log::Error(std::string(LogPrefix) + "a message handler failed: " + error.what());
            continue;
        }
        // Leftover bytes mean the two ends disagree on the layout. For this reason, readers that
        // drop a message on purpose still read it to its end.
        if (accepted && !body.Failed() && !body.AtEnd()) {
            body.Fail("unexpected bytes after the message");
        }
        if (!accepted || body.Failed()) {
            Refuse(ConnectionName(from), body.Failed() ? body.FailureReason() : std::string("not accepted"));
            return;
        }
    }
}

bool NetworkManager::ReadServerMessage(NetMessage type, NetReader& reader, NetworkConnection& from) {
    switch (type) {
        case NetMessage::Ready:
            return ReadReady(from);
        case NetMessage::Rpc:
            return ReadServerRpc(reader, from);
        case NetMessage::Ping: {
            const auto clientTick = reader.ReadUInt32();
            if (!clientTick) {
                return false;
            }
            // The client's tick goes back unchanged, so the client can measure the round trip on
            // its own clock alone.
            NetWriter body;
            body.WriteUInt32(*clientTick);
            body.WriteUInt32(_clock.Tick());
            NetWriter message;
            WriteMessage(message, NetMessage::Pong, body);
            QueueToClient(from, Channel::Unreliable, message.Data());
            return true;
        }
        default:
            // Types that just the server sends, such as Spawn or SyncState, end up here, so a
            // client cannot change the server's objects with them.
            reader.Fail("a client may not send message type " + std::to_string(static_cast<int>(type)));
            return false;
    }
}

bool NetworkManager::ReadClientMessage(NetMessage type, NetReader& reader) {
    switch (type) {
        case NetMessage::Welcome:
            return ReadWelcome(reader);
        case NetMessage::Spawn:
            return ReadSpawn(reader);
        case NetMessage::Despawn:
            return ReadDespawn(reader);
        case NetMessage::SyncState:
            return ReadSyncState(reader);
        case NetMessage::Rpc:
            return ReadClientRpc(reader);
        case NetMessage::Pong: {
            const auto echoed = reader.ReadUInt32();
            const auto serverTick = reader.ReadUInt32();
            if (!echoed || !serverTick) {
                return false;
            }
            // If the ping left at tick 600 and the clock now shows 603, at 30 ticks per second the
            // trip took about 100 ms. Unsigned subtraction keeps this right when the tick counter
            // wraps. The server's tick is read so that no bytes are left over.
            const std::uint32_t elapsed = _clock.Tick() - *echoed;
            _clock.SetRoundTripTimeMs(static_cast<std::int64_t>(_clock.TicksToSeconds(elapsed) * 1000.0));
            return true;
        }
        default:
            reader.Fail("the server may not send message type " + std::to_string(static_cast<int>(type)));
            return false;
    }
}

bool NetworkManager::ReadReady(NetworkConnection& from) {
    // A repeated Ready is accepted without effect; sending the spawns again would make the client
    // refuse them as already spawned.
    if (from.IsReady()) {
        return true;
    }
    // Changes still waiting go to the present observers first; the newcomer
    // gets them inside the full state below.
    FlushDirty();
    // Set after the flush, because ReadSyncState refuses changes for an object the client has not
    // been told about. From here on the client gets broadcasts like any other observer.
    from._ready = true;
    NetWriter body;
    NetWriter message;
    for (const auto& [id, networkObject] : _serverObjects) {
        (void)id;
        body.Clear();
        WriteSpawn(body, *networkObject);
        message.Clear();
        WriteMessage(message, NetMessage::Spawn, body);
        QueueToClient(from, Channel::Reliable, message.Data());
    }
    // Raised after the spawns are queued, so what a subscriber sends reliably to this client
    // arrives when the objects exist there.
    OnClientLoadedScene.Raise(from);
    return true;
}

// Runs a call a client asked for. True means the message was handled, which includes calls dropped
// on purpose; false makes ReadSegment refuse it along with the rest of its segment.
bool NetworkManager::ReadServerRpc(NetReader& reader, NetworkConnection& from) {
    const auto objectId = reader.ReadInt32();
    const auto behaviourIndex = reader.ReadUInt32();
    const auto rpcIndex = reader.ReadUInt32();
    if (!objectId || !behaviourIndex || !rpcIndex) {
        return false;
    }
    NetworkObject* networkObject = FindServerObject(*objectId);
    if (networkObject == nullptr) {
        ++_droppedServerRpcs;  // despawned while the call was on its way
        (void)reader.ReadRaw(reader.Remaining());
        return true;
    }
    NetworkBehaviour* named = BehaviourNamedBy(reader, *networkObject, *objectId, *behaviourIndex);
    if (named == nullptr) {
        return false;
    }
    NetworkBehaviour& behaviour = *named;
    if (*rpcIndex >= behaviour.Rpcs().size()) {
        reader.Fail("no call " + std::to_string(*rpcIndex) + " on behaviour " +
                    std::to_string(*behaviourIndex));
        return false;
    }
    RpcSlot& rpc = *behaviour.Rpcs()[*rpcIndex];
    // Calls meant for clients share the same index list, so a client could name one; it must not
    // run here.
    if (rpc.Kind() != RpcKind::Server) {
        reader.Fail("call " + rpc.Name() + " does not run on the server");
        return false;
    }
    // The sender is known from the connection the data came in on, not from anything in the
    // message, so a client cannot claim another's objects.
    if (rpc.RequiresOwnership() && networkObject->Owner().ClientId() != from.ClientId()) {
        ++_droppedServerRpcs;  // not the owner: dropped without a word
        (void)reader.ReadRaw(reader.Remaining());
        return true;
    }
    return rpc.Invoke(reader, &from);
}

bool NetworkManager::ReadWelcome(NetReader& reader) {
    const auto clientId = reader.ReadInt32();
    const auto tick = reader.ReadUInt32();
    const auto tickRate = reader.ReadUInt32();
    if (!clientId || !tick || !tickRate) {
        return false;
    }
    if (*clientId < 0) {
        reader.Fail("negative client id");
        return false;
    }
    _localClientId = *clientId;
    // On a host the server side drives the shared clock, so the values just sent by it are not
    // applied; its own connection is marked as local instead. A plain client takes over the
    // server's tick and rate.
    if (_serverStarted) {
        if (NetworkConnection* own = FindConnection(*clientId)) {
            own->_localClient = true;
        }
    } else {
        _clock.SetTick(*tick);
        _clock.SetTickRate(*tickRate);
    }
    // Ready has an empty body. It is the answer that makes ReadReady send the existing objects.
    NetWriter message;
    WriteMessage(message, NetMessage::Ready, NetWriter());
    QueueToServer(Channel::Reliable, message.Data());
    return true;
}

// Brings an object to life on the client in one of three ways: a host reuses the server's object,
// a scene object is looked up by id, and anything else is built from its template. The header is
// read completely before any object is touched, so a cut-off message leaves nothing behind.
bool NetworkManager::ReadSpawn(NetReader& reader) {
    const auto objectId = reader.ReadInt32();
    const auto sceneId = reader.ReadUInt32();
    const auto templateName = reader.ReadString();
    const auto ownerId = reader.ReadInt32();
    const auto position = reader.ReadVector3();
    const auto rotation = reader.ReadQuaternion();
    const auto behaviourCount = reader.ReadCount();
    if (!objectId || !sceneId || !templateName || !ownerId || !position || !rotation || !behaviourCount) {
        return false;
    }
    if (*objectId < 0 || FindClientObject(*objectId) != nullptr) {
        reader.Fail("object " + std::to_string(*objectId) + " is already spawned or invalid");
        return false;
    }
    // On a host the server has already spawned this object. The client half is added to it, and
    // its placement, id and owner are left as the server set them.
    NetworkObject* networkObject = _serverStarted ? FindServerObject(*objectId) : nullptr;
    const bool hostClient = networkObject != nullptr;
    bool madeHere = false;
    if (networkObject == nullptr && *sceneId != 0) {
        const auto found = _sceneObjects.find(*sceneId);
        if (found == _sceneObjects.end()) {
            reader.Fail("no scene object " + std::to_string(*sceneId));
            return false;
        }
        // A spawn that was in flight when its object went (a level unloaded
        // under a running session) can name a scene id that a newer object
        // of the next level now holds. Taking it over would give a live
        // object a dead object's id and break the tables that point at it.
        // The peer did nothing wrong, so the rest of its packet still counts.
        if (found->second->IsServerInitialized() || found->second->IsClientInitialized()) {
            Warn("ignored a stale spawn of object " + std::to_string(*objectId) + ": scene object " +
                 std::to_string(*sceneId) + " is already spawned as object " +
                 std::to_string(found->second->ObjectId()));
            reader.ReadRaw(reader.Remaining());
            return true;
        }
        // The object is already there on this client, perhaps switched off by an earlier despawn,
        // so it is switched on and moved rather than created.
        networkObject = found->second;
        networkObject->GetGameObject().SetActive(true);
        networkObject->GetTransform().SetPositionAndRotation(*position, *rotation);
    } else if (networkObject == nullptr) {
        const auto found = _templates.find(*templateName);
        Engine::Runtime* runtime = Engine::Runtime::Current();
        if (found == _templates.end() || runtime == nullptr) {
            reader.Fail("unknown template \"" + *templateName + "\"");
            return false;
        }
        Engine::GameObject* made = runtime->Instantiate(found->second, *position, *rotation);
        networkObject = made != nullptr ? made->GetComponent<NetworkObject>() : nullptr;
        if (networkObject == nullptr) {
            if (made != nullptr) {
                Engine::Object::Destroy(made);
            }
            reader.Fail("template \"" + *templateName + "\" has no NetworkObject");
            return false;
        }
        madeHere = true;
        networkObject->SetTemplateName(*templateName);
    }
    networkObject->_manager = this;
    if (!hostClient) {
        networkObject->CollectBehaviours();
        networkObject->_objectId = *objectId;
        networkObject->_owner = &ClientSideOwner(*ownerId);
    }
    // Undoes a spawn that cannot be finished. An object made here is destroyed and a scene object
    // loses its id and owner, while on a host the server's values are not touched.
    auto discard = [&](const std::string& reason) {
        reader.Fail(reason);
        if (!hostClient) {
            networkObject->_objectId = -1;
            networkObject->_owner = nullptr;
        }
        if (madeHere) {
            Engine::Object::Destroy(&networkObject->GetGameObject());
        }
        return false;
    };
    if (static_cast<std::size_t>(*behaviourCount) != networkObject->Behaviours().size()) {
        return discard("object " + std::to_string(*objectId) + " has a different set of behaviours here");
    }
    // The object counts as spawned before its fields are read, so code that runs during the
    // reading can already find it. In return, each failure below has to take back the flag and the
    // table entry before it calls discard.
    networkObject->_clientInitialized = true;
    _clientObjects[*objectId] = networkObject;
    _tickersStale = true;
    for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
        const auto fieldCount = reader.ReadCount();
        // A different field count would shift every value after it, since fields are matched by
        // position.
        if (!fieldCount || static_cast<std::size_t>(*fieldCount) != behaviour->Fields().size()) {
            _clientObjects.erase(*objectId);
            _tickersStale = true;
            networkObject->_clientInitialized = false;
            return discard(reader.Failed() ? reader.FailureReason() : "field count differs");
        }
        for (SyncField* field : behaviour->Fields()) {
            // The flag tells the field that the server's live values are in this same object.
            if (!field->ReadFull(reader, hostClient)) {
                _clientObjects.erase(*objectId);
                _tickersStale = true;
                networkObject->_clientInitialized = false;
                return discard(reader.FailureReason());
            }
        }
    }
    // On a host, StartServerSide has already made this call for the same behaviours.
    if (!hostClient) {
        for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
            behaviour->OnStartNetwork();
        }
    }
    // Comes after the fields of all behaviours are read, so OnStartClient sees the complete state
    // of the object and not just its own part.
    for (NetworkBehaviour* behaviour : networkObject->Behaviours()) {
        behaviour->OnStartClient();
    }
    return true;
}

bool NetworkManager::ReadDespawn(NetReader& reader) {
    const auto objectId = reader.ReadInt32();
    if (!objectId) {
        return false;
    }
    NetworkObject* networkObject = FindClientObject(*objectId);
    if (networkObject == nullptr) {
        return true;  // a host's client already let go of it
    }
    // On a host the server still uses the object, so just the client half is stopped.
    const bool sharedWithServer = networkObject->IsServerInitialized();
    StopClientSide(*networkObject);
    if (sharedWithServer) {
        return true;
    }
    if (networkObject->IsSceneObject()) {
        networkObject->GetGameObject().SetActive(false);
    } else {
        Engine::Object::Destroy(&networkObject->GetGameObject());
    }
    return true;
}

// Reads the layout FlushDirty writes: object, behaviour, count, then an index and a delta per
// changed field. An unknown object is an error here, whereas ReadClientRpc merely drops a call for
// one.
bool NetworkManager::ReadSyncState(NetReader& reader) {
    const auto objectId = reader.ReadInt32();
    const auto behaviourIndex = reader.ReadUInt32();
    const auto count = reader.ReadCount();
    if (!objectId || !behaviourIndex || !count) {
        return false;
    }
    NetworkObject* networkObject = FindClientObject(*objectId);
    if (networkObject == nullptr) {
        reader.Fail("changes for unknown object " + std::to_string(*objectId));
        return false;
    }
    NetworkBehaviour* named = BehaviourNamedBy(reader, *networkObject, *objectId, *behaviourIndex);
    if (named == nullptr) {
        return false;
    }
    NetworkBehaviour& behaviour = *named;
    const bool hostClient = networkObject->IsServerInitialized();
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto fieldIndex = reader.ReadUInt32();
        if (!fieldIndex) {
            return false;
        }
        if (*fieldIndex >= behaviour.Fields().size()) {
            reader.Fail("no field " + std::to_string(*fieldIndex));
            return false;
        }
        // A delta has no length in front, so once one fails the next cannot be located and reading
        // stops. Fields already read keep their new values.
        if (!behaviour.Fields()[*fieldIndex]->ReadDelta(reader, hostClient)) {
            return false;
        }
    }
    return true;
}

bool NetworkManager::ReadClientRpc(NetReader& reader) {
    const auto objectId = reader.ReadInt32();
    const auto behaviourIndex = reader.ReadUInt32();
    const auto rpcIndex = reader.ReadUInt32();
    if (!objectId || !behaviourIndex || !rpcIndex) {
        return false;
    }
    NetworkObject* networkObject = FindClientObject(*objectId);
    // Calls can use the unreliable channel while spawns use the reliable one, so a call may arrive
    // before its object's spawn or after its despawn. That is no fault of the server, hence true.
    if (networkObject == nullptr) {
        (void)reader.ReadRaw(reader.Remaining());
        return true;  // not spawned on this client: dropped
    }
    NetworkBehaviour* named = BehaviourNamedBy(reader, *networkObject, *objectId, *behaviourIndex);
    if (named == nullptr) {
        return false;
    }
    NetworkBehaviour& behaviour = *named;
    if (*rpcIndex >= behaviour.Rpcs().size()) {
        reader.Fail("no call " + std::to_string(*rpcIndex));
        return false;
    }
    RpcSlot& rpc = *behaviour.Rpcs()[*rpcIndex];
    // Every other kind is let through, as the server has already chosen which clients receive the
    // call.
    if (rpc.Kind() == RpcKind::Server) {
        reader.Fail("call " + rpc.Name() + " runs only on the server");
        return false;
    }
    // A null sender tells the slot that the call came from the server.
    return rpc.Invoke(reader, nullptr);
}

}  // namespace Platform::Netcode
