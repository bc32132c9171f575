/*
 * Answers who owns a networked object and which manager it belongs to, numbers its behaviours, and
 * tells the manager when it is destroyed.
 */
#include "platform/netcode/NetworkObject.h"

#include "platform/engine/GameObject.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkManager.h"

namespace Platform::Netcode {

const NetworkConnection& NetworkObject::Owner() const {
    // Shared by all unowned objects, so callers get a valid reference and need no null check.
    static const NetworkConnection none;
    return _owner != nullptr ? *_owner : none;
}

bool NetworkObject::IsOwner() const {
    const NetworkManager* manager = Manager();
    // A peer without a client id owns nothing.
    if (manager == nullptr || _owner == nullptr || !_owner->IsValid() || manager->LocalClientId() < 0) {
        return false;
    }
    return _clientInitialized && _owner->ClientId() == manager->LocalClientId();
}

NetworkManager* NetworkObject::Manager() const {
    return _manager != nullptr ? _manager : NetworkManager::First();
}

void NetworkObject::CollectBehaviours() {
    // The position in this list becomes the index, so peers must build the same components in the
    // same order.
    _behaviours = GetGameObject().GetComponentsInChildren<NetworkBehaviour>(true);
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_networkObject = this;
        _behaviours[i]->_behaviourIndex = static_cast<int>(i);
    }
}

void NetworkObject::OnDestroy() {
    if (NetworkManager* manager = Manager(); manager != nullptr) {
        manager->OnNetworkObjectDestroyed(this);
    }
}

}  // namespace Platform::Netcode
