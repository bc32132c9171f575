/*
 * Keeps a list in step by encoding each server change as bytes and replaying those bytes on the
 * clients. A server change passes through Record into _pending, is applied to _items and is then
 * raised as an event; WriteDelta sends the pending bytes and OnFlushed empties them. On the
 * receiving side ReadDelta decodes operations for ApplyOnClient, while ReadFull replaces the whole
 * view. On a host the server side works on _items and the client side replays into
 * _hostClientItems, so one change is not applied twice to the same vector.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetCodec.h"
#include "platform/netcode/SyncField.h"

namespace Platform::Netcode {

// The values travel as one byte, so both peers must agree on them. Complete is local to the events
// and must stay last: ReadDelta rejects any kind at or above it.
enum class SyncListOperation : std::uint8_t {
    Add = 0,
    Insert = 1,
    Set = 2,
    RemoveAt = 3,
    Clear = 4,
    Complete = 5
};

// A list the server changes and every client follows, operation by
// operation. OnChange(operation, index, previous, next, asServer) runs once
// per operation (previous/next: the item replaced or removed, and the item
// written; default values where there is none), then once with Complete
// after each batch: on a client a batch is everything one message carried;
// on the server, the operations of one network step. Server operations with
// an index out of range log a warning and change nothing.
template <typename T>
class SyncList : public SyncField {
public:
    explicit SyncList(NetworkBehaviour* owner) : SyncField(owner) {}

    int Count() const { return static_cast<int>(_items.size()); }
    // A bad index throws std::out_of_range; a negative one becomes a huge size_t and throws as
    // well.
    const T& At(int index) const { return _items.at(static_cast<std::size_t>(index)); }
    // A copy of the list as this peer sees it.
    std::vector<T> ToVector() const { return _items; }
    typename std::vector<T>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T>::const_iterator end() const { return _items.end(); }

    void Add(const T& item);
    void Insert(int index, const T& item);
    void Set(int index, const T& item);
    void RemoveAt(int index);
    void Clear();

    Engine::EngineEvent<SyncListOperation, int, const T&, const T&, bool> OnChange;

    void WriteFull(NetWriter& writer) const override { NetCodec::Write(writer, _items); }
    // _pending holds operations without a count, so the count goes in front for ReadDelta. Nothing
    // is consumed here, so the same delta can be written more than once before OnFlushed.
    void WriteDelta(NetWriter& writer) const override {
        writer.WriteCount(static_cast<std::int32_t>(_pendingCount));
        writer.WriteRaw(_pending.Data());
    }
    bool ReadFull(NetReader& reader, bool hostClient) override;
    bool ReadDelta(NetReader& reader, bool hostClient) override;
    void OnFlushed() override;

private:
    // Returns whether the caller may go on to change _items, not whether anything was queued.
    // Callers check the index first, so an operation that is out of range never reaches the wire.
    bool Record(SyncListOperation operation, int index, const T* item);
    // On a host _items already contains the server's change; replaying an Add into it would store
    // the item twice.
    std::vector<T>& ClientView(bool hostClient) { return hostClient ? _hostClientItems : _items; }
    bool ApplyOnClient(std::vector<T>& view, SyncListOperation operation, int index, const T& item);

    std::vector<T> _items;
    std::vector<T> _hostClientItems;  // the host's client-side view
    NetWriter _pending;               // operations since the last flush
    std::uint32_t _pendingCount = 0;
};

template <typename T>
bool SyncList<T>::Record(SyncListOperation operation, int index, const T* item) {
    if (!CanWrite("SyncList operation")) {
        return false;
    }
    // Before the server side is live the change is allowed but not queued; WriteFull later carries
    // the resulting list.
    if (!IsLiveOnServer()) {
        return true;
    }
    // Kind, index, then the item if there is one: ReadDelta must read in this same order. RemoveAt
    // and Clear pass null and write no item.
    _pending.WriteByte(static_cast<std::uint8_t>(operation));
    _pending.WriteInt32(index);
    if (item != nullptr) {
        NetCodec::Write(_pending, *item);
    }
    ++_pendingCount;
    MarkDirty();
    return true;
}

template <typename T>
void SyncList<T>::Add(const T& item) {
    // Count() is read before the push, so it is the index the item will get: with three items it
    // records 3, and Count() - 1 gives 3 again for the event below.
    if (!Record(SyncListOperation::Add, Count(), &item)) {
        return;
    }
    _items.push_back(item);
    if (IsLiveOnServer()) {
        OnChange.Raise(SyncListOperation::Add, Count() - 1, T{}, item, true);
    }
}

template <typename T>
void SyncList<T>::Insert(int index, const T& item) {
    // An index equal to Count() is allowed and appends; Set and RemoveAt need an existing item and
    // refuse it.
    if (index < 0 || index > Count()) {
        Engine::Log::Warning("SyncList.Insert: index " + std::to_string(index) + " is out of range");
        return;
    }
    if (!Record(SyncListOperation::Insert, index, &item)) {
        return;
    }
    _items.insert(_items.begin() + index, item);
    if (IsLiveOnServer()) {
        OnChange.Raise(SyncListOperation::Insert, index, T{}, item, true);
    }
}

template <typename T>
void SyncList<T>::Set(int index, const T& item) {
    if (index < 0 || index >= Count()) {
        Engine::Log::Warning("SyncList.Set: index " + std::to_string(index) + " is out of range");
        return;
    }
    if (!Record(SyncListOperation::Set, index, &item)) {
        return;
    }
    // Copied, not referenced, because the next line overwrites the slot and the event still needs
    // the old value.
    const T previous = _items[static_cast<std::size_t>(index)];
    _items[static_cast<std::size_t>(index)] = item;
    if (IsLiveOnServer()) {
        OnChange.Raise(SyncListOperation::Set, index, previous, item, true);
    }
}

template <typename T>
void SyncList<T>::RemoveAt(int index) {
    if (index < 0 || index >= Count()) {
        Engine::Log::Warning("SyncList.RemoveAt: index " + std::to_string(index) + " is out of range");
        return;
    }
    if (!Record(SyncListOperation::RemoveAt, index, nullptr)) {
        return;
    }
    const T previous = _items[static_cast<std::size_t>(index)];
    _items.erase(_items.begin() + index);
    if (IsLiveOnServer()) {
        OnChange.Raise(SyncListOperation::RemoveAt, index, previous, T{}, true);
    }
}

template <typename T>
void SyncList<T>::Clear() {
    // An empty list is not a special case: clearing it is still recorded and raised.
    if (!Record(SyncListOperation::Clear, 0, nullptr)) {
        return;
    }
    _items.clear();
    if (IsLiveOnServer()) {
        OnChange.Raise(SyncListOperation::Clear, 0, T{}, T{}, true);
    }
}

template <typename T>
void SyncList<T>::OnFlushed() {
    // The batch is emptied and the dirty flag dropped before Complete is raised, so a handler that
    // changes the list starts a new batch instead of having its operation wiped. The count must be
    // saved first, since a flush without operations raises no Complete.
    const bool hadOperations = _pendingCount > 0;
    _pending.Clear();
    _pendingCount = 0;
    SyncField::OnFlushed();
    if (hadOperations) {
        OnChange.Raise(SyncListOperation::Complete, -1, T{}, T{}, true);
    }
}

// Checks the index against the receiving view, changes it and raises the matching event with
// asServer false. Returns false, with the view untouched and no event, when the operation does not
// fit; ReadDelta then fails the reader.
template <typename T>
bool SyncList<T>::ApplyOnClient(std::vector<T>& view, SyncListOperation operation, int index, const T& item) {
    const int count = static_cast<int>(view.size());
    T previous{};
    switch (operation) {
        case SyncListOperation::Add:
            view.push_back(item);
            // The index that was sent is replaced by the position the item really took in this
            // view.
            index = count;
            break;
        case SyncListOperation::Insert:
            if (index < 0 || index > count) {
                return false;
            }
            view.insert(view.begin() + index, item);
            break;
        case SyncListOperation::Set:
            if (index < 0 || index >= count) {
                return false;
            }
            previous = view[static_cast<std::size_t>(index)];
            view[static_cast<std::size_t>(index)] = item;
            break;
        case SyncListOperation::RemoveAt:
            if (index < 0 || index >= count) {
                return false;
            }
            previous = view[static_cast<std::size_t>(index)];
            view.erase(view.begin() + index);
            break;
        case SyncListOperation::Clear:
            view.clear();
            break;
        case SyncListOperation::Complete:
            return false;
    }
    // Raised after the change, so handlers on a pure client already see the new list. RemoveAt
    // reports a default value as next, because nothing was written.
    OnChange.Raise(operation, index, previous, operation == SyncListOperation::RemoveAt ? T{} : item, false);
    return true;
}

// Applies operations one at a time as they are decoded, since each index refers to the list left
// by the operation before it: removing index 0 twice from a, b, c leaves c. If a later operation
// is malformed, the earlier ones stay applied and their events have run, but Complete is not
// raised.
template <typename T>
bool SyncList<T>::ReadDelta(NetReader& reader, bool hostClient) {
    // Two bytes at least per operation: its kind and its index.
    const auto count = reader.ReadCount(2);
    if (!count) {
        return false;
    }
    std::vector<T>& view = ClientView(hostClient);
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto kind = reader.ReadByte();
        const auto index = reader.ReadInt32();
        if (!kind || !index) {
            return false;
        }
        if (*kind >= static_cast<std::uint8_t>(SyncListOperation::Complete)) {
            reader.Fail("unknown list operation");
            return false;
        }
        const auto operation = static_cast<SyncListOperation>(*kind);
        T item{};
        // Must match the operations for which Record is given an item; otherwise the reader would
        // lose its place in the bytes that follow.
        const bool carriesItem = operation == SyncListOperation::Add ||
                                 operation == SyncListOperation::Insert ||
                                 operation == SyncListOperation::Set;
        if (carriesItem && !NetCodec::Read(reader, item)) {
            return false;
        }
        if (!ApplyOnClient(view, operation, *index, item)) {
            reader.Fail("list operation index out of range");
            return false;
        }
    }
    OnChange.Raise(SyncListOperation::Complete, -1, T{}, T{}, false);
    return true;
}

template <typename T>
bool SyncList<T>::ReadFull(NetReader& reader, bool hostClient) {
    // Decoded into a local list first, so malformed data leaves the current view as it was.
    std::vector<T> items;
    if (!NetCodec::Read(reader, items)) {
        return false;
    }
    std::vector<T>& view = ClientView(hostClient);
    // The old content goes without a Clear event. Handlers then get one Add per item and a final
    // Complete: a list of two raises Add 0, Add 1 and Complete with index -1, and an empty list
    // raises Complete alone.
    view.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        view.push_back(items[i]);
        OnChange.Raise(SyncListOperation::Add, static_cast<int>(i), T{}, items[i], false);
    }
    OnChange.Raise(SyncListOperation::Complete, -1, T{}, T{}, false);
    return true;
}

}  // namespace Platform::Netcode
