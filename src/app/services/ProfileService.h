#pragma once

#include <cstdint>
#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

// The signed-in player's side of the backend: its toasts, the account the
// backend reads, the inventory retry, and the player's push socket.
class ProfileService : public GameService {
public:
    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    bool _toastForwarded = false;
    bool _accountLookupBound = false;
    std::uint64_t _inventoryRetryHook = 0;
    std::uint64_t _pushStepHook = 0;
};

}  // namespace Hobnook::App
