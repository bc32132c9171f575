/*
 * Ties each field to its owner, which hands out the wire index, supplies the client and server
 * state that decides whether writes are allowed, and is marked dirty along with the field.
 */
#include "platform/netcode/SyncField.h"

#include "platform/netcode/NetworkBehaviour.h"

namespace Platform::Netcode {

SyncField::SyncField(NetworkBehaviour* owner) : _owner(owner), _fieldIndex(owner->RegisterField(this)) {}

bool SyncField::CanWrite(const char* operation) const {
    // With neither side initialized the write passes, so fields can be filled before spawning.
    if (_owner->IsClientInitialized() && !_owner->IsServerInitialized()) {
        NetworkBehaviour::WarnServerNotActive(operation);
        return false;
    }
    return true;
}

bool SyncField::IsLiveOnServer() const {
    return _owner->IsServerInitialized();
}

void SyncField::MarkDirty() {
    _dirty = true;
    _owner->MarkDirty();
}

}  // namespace Platform::Netcode
