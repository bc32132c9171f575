#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/netcode/NetworkConnection.h"

namespace Platform::Netcode {

class NetworkBehaviour;
class NetworkManager;

// Makes a scene object networked: its id, owner and spawn state, and the
// networked behaviours on it and its children (in that order, which is their
// wire index). Scene objects carry a scene id every peer agrees on; objects
// made at run time are spawned from a template the manager knows by name.
class NetworkObject : public Engine::Component {
public:
    // -1 while not spawned.
    int ObjectId() const { return _objectId; }
    bool IsSpawned() const { return _objectId >= 0 && (_serverInitialized || _clientInitialized); }
    bool IsServerInitialized() const { return _serverInitialized; }
    bool IsClientInitialized() const { return _clientInitialized; }
    bool IsSceneObject() const { return _sceneId != 0; }
    std::uint32_t SceneId() const { return _sceneId; }
    const std::string& TemplateName() const { return _templateName; }
    void SetTemplateName(std::string name) { _templateName = std::move(name); }
    bool IsPooled() const { return _pooled; }

    // The owning connection; an invalid one (client id -1) when unowned.
    const NetworkConnection& Owner() const;
    // Owned by this peer's own client.
    bool IsOwner() const;

    // The manager that spawned it, or else the first manager in the scene.
    NetworkManager* Manager() const;
    void SetManager(NetworkManager* manager) { _manager = manager; }

    const std::vector<NetworkBehaviour*>& Behaviours() const { return _behaviours; }

    void OnDestroy() override;

private:
    friend class NetworkManager;

    // Finds the networked behaviours and numbers them.
    void CollectBehaviours();

    NetworkManager* _manager = nullptr;
    int _objectId = -1;
    std::uint32_t _sceneId = 0;
    std::string _templateName;
    bool _serverInitialized = false;
    bool _clientInitialized = false;
    bool _pooled = false;
    const NetworkConnection* _owner = nullptr;
    std::vector<NetworkBehaviour*> _behaviours;
};

}  // namespace Platform::Netcode
