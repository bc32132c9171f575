/*
 * Keeps tickets in a slot vector, with a hash map from order id to slot index and a stack of freed
 * indices. Set and Remove change them together, so a used slot has one map entry and a freed slot
 * waits on the stack once. Lookups go through the map, while enumeration walks the vector.
 */
#include "gameplay/presentation/hud/TicketSlotMap.h"

#include "gameplay/presentation/hud/OrderTicketView.h"

namespace Hobnook::Gameplay::HUD {

OrderTicketView* TicketSlotMap::Find(int id) const {
    const auto found = _index.find(id);
    return found == _index.end() ? nullptr : _slots[found->second].view.Get();
}

void TicketSlotMap::Set(int id, OrderTicketView* view) {
    const auto found = _index.find(id);
    if (found != _index.end()) {
        _slots[found->second].view = view;
        return;
    }
    int slot = 0;
    if (!_freeSlots.empty()) {
        // After slots 0 and then 2 are removed, the next new id takes slot 2 and the one after it
        // slot 0.
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot] = Slot{id, view, true};
    _index[id] = slot;
}

bool TicketSlotMap::Remove(int id) {
    const auto found = _index.find(id);
    if (found == _index.end()) {
        return false;
    }
    _slots[found->second] = Slot{};
    _freeSlots.push_back(found->second);
    _index.erase(found);
    return true;
}

void TicketSlotMap::Clear() {
    _slots.clear();
    _freeSlots.clear();
    _index.clear();
}

std::vector<int> TicketSlotMap::Keys() const {
    std::vector<int> keys;
    keys.reserve(_index.size());
    for (const Slot& slot : _slots) {
        if (slot.used) {
            keys.push_back(slot.id);
        }
    }
    return keys;
}

void TicketSlotMap::ForEach(const std::function<void(int, OrderTicketView*)>& visit) const {
    // Keys returns a copy, so the visitor may add or remove tickets; an id removed during the walk
    // is still visited, with a null view.
    for (const int id : Keys()) {
        visit(id, Find(id));
    }
}

}  // namespace Hobnook::Gameplay::HUD
