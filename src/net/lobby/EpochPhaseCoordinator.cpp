/*
 * Reads and moves the room's match state through the lobby's attributes, with no copy of its own.
 * Opening derives the next epoch from the cached one, writes it and wraps the lobby's result with
 * the number written, while closing hands the lobby's task straight back.
 */
#include "net/lobby/EpochPhaseCoordinator.h"

#include <optional>

#include "net/lobby/LobbyErrorCode.h"
#include "net/lobby/MatchEpochTuple.h"

namespace Hobnook::Net::Lobby {

namespace {

using Schema = LobbyAttributeSchema;

// Awaits the write and reports it with the epoch; touches nothing but its
// arguments, so it may outlive the coordinator.
Platform::Async::Task<EpochOpenResult> ReportOpenAsync(Platform::Async::Task<LobbyResult> write,
                                                       std::int32_t epoch) {
    const LobbyResult written = co_await write;
    EpochOpenResult result;
    result.Ok = written.Ok;
    // The number is reported only after a successful write; a failed one gives 0 along with the
    // lobby's error.
    result.Epoch = written.Ok ? epoch : 0;
    result.Error = written.Error;
    co_return result;
}

}  // namespace

std::int32_t EpochPhaseCoordinator::GetCurrentMatchEpoch() const {
    return Schema::ReadEpoch(_lobby.TryGetRoomAttribute(Schema::MatchEpoch));
}

bool EpochPhaseCoordinator::IsOpen() const {
    return MatchEpochTuple::IsOpen(_lobby.TryGetRoomAttribute(Schema::MatchStarted),
                                   _lobby.TryGetRoomAttribute(Schema::MatchPhase));
}

Platform::Async::Task<EpochOpenResult> EpochPhaseCoordinator::OpenNextEpochAsync(
    Platform::Async::CancellationToken token) {
    const std::optional<std::int32_t> next = MatchEpochTuple::NextEpoch(_lobby.TryGetRoomAttribute(Schema::MatchEpoch));
    // With no next epoch nothing is written, and the caller gets an already finished task carrying
    // the error.
    if (!next) {
        EpochOpenResult refused;
        refused.Error = std::string(LobbyErrorCode::InvalidArgument);
        return Platform::Async::FromResult(refused);
    }
    // The epoch travels by value, so the result names the number this call wrote even if the cache
    // changes before the write ends.
    return ReportOpenAsync(_lobby.UpdateRoomAttributesAsync(MatchEpochTuple::OpenAttributes(*next), {}, token),
                           *next);
}

Platform::Async::Task<LobbyResult> EpochPhaseCoordinator::CloseEpochAsync(Platform::Async::CancellationToken token) {
    return _lobby.UpdateRoomAttributesAsync(MatchEpochTuple::CloseAttributes(), {}, token);
}

}  // namespace Hobnook::Net::Lobby
