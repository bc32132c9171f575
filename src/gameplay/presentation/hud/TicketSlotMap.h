#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"

namespace Hobnook::Gameplay::HUD {

class OrderTicketView;

// The live tickets by order id. Enumeration follows the slots: tickets in
// the order they were entered, except that an entry takes the slot freed
// last (most recently freed first). Which of two vanished untagged tickets
// spends the frame's success budget depends on this order.
class TicketSlotMap {
public:
    bool Contains(int id) const { return _index.find(id) != _index.end(); }
    OrderTicketView* Find(int id) const;
    // Adds or overwrites (an overwrite keeps the slot).
    void Set(int id, OrderTicketView* view);
    bool Remove(int id);
    void Clear();
    int Count() const { return static_cast<int>(_index.size()); }
    // The ids in enumeration order.
    std::vector<int> Keys() const;
    void ForEach(const std::function<void(int, OrderTicketView*)>& visit) const;

private:
    struct Slot {
        int id = 0;
        Platform::Engine::Handle<OrderTicketView> view;
        bool used = false;
    };
    std::vector<Slot> _slots;
    std::vector<int> _freeSlots;
    std::unordered_map<int, int> _index;
};

}  // namespace Hobnook::Gameplay::HUD
