#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/netcode/NetCodec.h"
#include "platform/netcode/SyncField.h"

namespace Platform::Netcode {

// A value the server writes and every client reads. Declare it as a member of
// a NetworkBehaviour, constructed with the behaviour:
//   SyncVar<std::int32_t> Score{this};
// OnChange(previous, next, asServer) runs on the server when Set changes the
// value of a spawned object, and on each client when the change (or the
// object's spawn) arrives; on a host both run, once each. Set on a client
// logs the standard warning and changes nothing. Before the object is
// spawned, Set just stores the value it will be spawned with.
template <typename T>
class SyncVar : public SyncField {
public:
    explicit SyncVar(NetworkBehaviour* owner, T initial = T{})
        : SyncField(owner), _value(initial), _clientValue(initial) {}

    const T& Value() const { return _value; }
    void Set(const T& next);

    Engine::EngineEvent<const T&, const T&, bool> OnChange;

    void WriteFull(NetWriter& writer) const override { NetCodec::Write(writer, _value); }
    void WriteDelta(NetWriter& writer) const override { NetCodec::Write(writer, _value); }
    bool ReadFull(NetReader& reader, bool hostClient) override { return ReadDelta(reader, hostClient); }
    bool ReadDelta(NetReader& reader, bool hostClient) override;

private:
    T _value;
    T _clientValue;  // what this peer's client side has seen (differs from _value only on a host)
};

template <typename T>
void SyncVar<T>::Set(const T& next) {
    if (!CanWrite("SyncVar.Set")) {
        return;
    }
    if (_value == next) {
        return;
    }
    const T previous = _value;
    _value = next;
    if (!IsLiveOnServer()) {
        _clientValue = next;
        return;
    }
    MarkDirty();
    OnChange.Raise(previous, _value, true);
}

template <typename T>
bool SyncVar<T>::ReadDelta(NetReader& reader, bool hostClient) {
    T next{};
    if (!NetCodec::Read(reader, next)) {
        return false;
    }
    const T previous = _clientValue;
    _clientValue = next;
    if (!hostClient) {
        _value = next;
    }
    if (!(previous == next)) {
        OnChange.Raise(previous, next, false);
    }
    return true;
}

}  // namespace Platform::Netcode
