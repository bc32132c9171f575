#pragma once

#include <cstdint>
#include <string>

#include "net/lobby/LobbyService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Hobnook::Net::Lobby {

struct EpochOpenResult {
    bool Ok = false;
    std::int32_t Epoch = 0;  // the epoch that was opened
    std::string Error;
};

// The room's match epochs, over the lobby the session holds (it lives as
// long as that lobby). Opening writes the started flag, the phase and the
// next epoch in one update; closing writes the flag and the phase and keeps
// the epoch, so the room's count of matches only ever goes up.
class EpochPhaseCoordinator {
public:
    explicit EpochPhaseCoordinator(LobbyService& lobby) : _lobby(lobby) {}

    // "match_epoch" from the cache; 0 when missing or not a number.
    std::int32_t GetCurrentMatchEpoch() const;
    // Started "1" and phase "IN_MATCH" in the cache.
    bool IsOpen() const;

    // Owner only (the online services refuse anyone else).
    Platform::Async::Task<EpochOpenResult> OpenNextEpochAsync(Platform::Async::CancellationToken token = {});
    Platform::Async::Task<LobbyResult> CloseEpochAsync(Platform::Async::CancellationToken token = {});

private:
    LobbyService& _lobby;
};

}  // namespace Hobnook::Net::Lobby
