#pragma once

namespace Platform::Netcode {

class NetReader;
class NetWriter;
class NetworkBehaviour;

// A value or list a behaviour keeps in step from the server to the clients.
// Fields register with their behaviour when constructed, so the order in
// which a behaviour declares them is their wire index.
class SyncField {
public:
    virtual ~SyncField() = default;
    SyncField(const SyncField&) = delete;
    SyncField& operator=(const SyncField&) = delete;

    int FieldIndex() const { return _fieldIndex; }
    bool IsDirty() const { return _dirty; }

    // The whole current state, for a spawn (and so for late joiners).
    virtual void WriteFull(NetWriter& writer) const = 0;
    // What changed since the last flush.
    virtual void WriteDelta(NetWriter& writer) const = 0;
    // Client side. hostClient: the server side of this process already holds
    // the value, so only the client's view moves and its callbacks run.
    // False, with the reader failed, on malformed or inconsistent data.
    virtual bool ReadFull(NetReader& reader, bool hostClient) = 0;
    virtual bool ReadDelta(NetReader& reader, bool hostClient) = 0;
    // Called by the manager after the delta went out.
    virtual void OnFlushed() { _dirty = false; }

protected:
    explicit SyncField(NetworkBehaviour* owner);

    NetworkBehaviour& Owner() const { return *_owner; }
    // True when the server may change the field now; false (with the
    // standard warning) on a peer that is networked but not the server.
    bool CanWrite(const char* operation) const;
    // True when a change must be sent and its server callbacks run.
    bool IsLiveOnServer() const;
    void MarkDirty();

private:
    NetworkBehaviour* _owner;
    int _fieldIndex;
    bool _dirty = false;
};

}  // namespace Platform::Netcode
