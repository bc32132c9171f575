#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace Hobnook::Gameplay::Maps {

// The maps bought on one catalog screen, and whether a purchase is running
// there. Map ids compare ignoring ASCII letter case. A change of the
// signed-in user forgets both: one player's purchases never unlock a map
// for the next. Main thread only.
class UgcMapPurchaseAttemptTracker {
public:
    void RecordPurchase(std::string_view mapId);
    bool WasPurchased(std::string_view mapId) const;
    int PurchaseCount() const { return static_cast<int>(_purchased.size()); }

    // False while another purchase runs.
    bool TryBegin();
    void End() { _busy = false; }
    bool IsBusy() const { return _busy; }

    void ClearForIdentityChange();

private:
    std::unordered_set<std::string> _purchased;
    bool _busy = false;
};

}  // namespace Hobnook::Gameplay::Maps
