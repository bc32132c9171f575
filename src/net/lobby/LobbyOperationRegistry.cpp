/*
 * Keeps, for each owner, a generation number and a queue of membership operations. Begin hands out
 * a ticket, WaitTurnAsync gives the task that completes when the ticket reaches the front, and End
 * removes it and wakes the next. One mutex guards the map, and turns are completed after it is
 * released. Owner entries are not erased, so a generation does not start over and make an old
 * ticket current again.
 */
#include "net/lobby/LobbyOperationRegistry.h"

#include <optional>

namespace Hobnook::Net::Lobby {

LobbyOperationRegistry& LobbyOperationRegistry::Instance() {
    static LobbyOperationRegistry registry;
    return registry;
}

bool LobbyOperationRegistry::IsMembershipKind(LobbyOperationKind kind) {
    return kind == LobbyOperationKind::Create || kind == LobbyOperationKind::Join ||
           kind == LobbyOperationKind::Leave || kind == LobbyOperationKind::Destroy;
}

LobbyOperationTicket LobbyOperationRegistry::Begin(const std::string& owner, LobbyOperationKind kind) {
    // Copied out under the lock and completed after it: completing a turn may resume a waiter that
    // calls back into the registry, and the mutex is not recursive.
    std::optional<Platform::Async::TaskCompletionSource<void>> startsAtOnce;
    LobbyOperationTicket ticket;
    {
        std::lock_guard lock(_mutex);
        OwnerState& state = _owners[owner];
        ticket.Owner = owner;
        ticket.Kind = kind;
        // Sequences run across owners and kinds, so gaps within one queue are normal.
        ticket.Sequence = ++_lastSequence;
        if (IsMembershipKind(kind)) {
            ++state.Generation;
            state.Queue.push_back({ticket.Sequence, {}});
            if (state.Queue.size() == 1) {
                startsAtOnce = state.Queue.front().Turn;
            }
        }
        // Read after the raise, so a membership ticket carries its own new generation: the first
        // join gets 1, a search after it also 1, a leave then 2.
        ticket.Generation = state.Generation;
    }
    if (startsAtOnce) {
        startsAtOnce->TrySetResult();
    }
    return ticket;
}

Platform::Async::Task<void> LobbyOperationRegistry::WaitTurnAsync(const LobbyOperationTicket& ticket) {
    std::lock_guard lock(_mutex);
    const auto owner = _owners.find(ticket.Owner);
    if (!IsMembershipKind(ticket.Kind) || owner == _owners.end()) {
        return Platform::Async::CompletedTask();
    }
    for (const Waiting& waiting : owner->second.Queue) {
        if (waiting.Sequence == ticket.Sequence) {
            return waiting.Turn.Task();
        }
    }
    // Already ended: nothing is left to wait for.
    return Platform::Async::CompletedTask();
}

void LobbyOperationRegistry::End(const LobbyOperationTicket& ticket) {
    if (!IsMembershipKind(ticket.Kind)) {
        return;
    }
    std::optional<Platform::Async::TaskCompletionSource<void>> nextTurn;
    std::optional<Platform::Async::TaskCompletionSource<void>> neverTurned;
    {
        std::lock_guard lock(_mutex);
        const auto owner = _owners.find(ticket.Owner);
        if (owner == _owners.end()) {
            return;
        }
        std::deque<Waiting>& queue = owner->second.Queue;
        // Decided before the erase. Only the end of the front operation may pass the turn on;
        // removing one further back must not start a second operation beside the one running.
        const bool wasFront = !queue.empty() && queue.front().Sequence == ticket.Sequence;
        for (const Waiting& waiting : queue) {
            if (waiting.Sequence == ticket.Sequence && !wasFront) {
                neverTurned = waiting.Turn;
            }
        }
        // With 1, 3, 4 queued, ending 4 cancels its wait and leaves 1 running; ending 1 then gives
        // 3 its turn.
        std::erase_if(queue, [&](const Waiting& waiting) { return waiting.Sequence == ticket.Sequence; });
        if (wasFront && !queue.empty()) {
            nextTurn = queue.front().Turn;
        }
    }
    // Whoever still waits for a turn that will never come is let go.
    if (neverTurned) {
        neverTurned->TrySetCanceled();
    }
    if (nextTurn) {
        nextTurn->TrySetResult();
    }
}

bool LobbyOperationRegistry::IsCurrent(const LobbyOperationTicket& ticket) const {
    std::lock_guard lock(_mutex);
    const auto owner = _owners.find(ticket.Owner);
    // The sequence check matters because an empty ticket has generation 0, the same as an owner
    // that has begun nothing but searches.
    return ticket.Sequence != 0 && owner != _owners.end() && owner->second.Generation == ticket.Generation;
}

std::uint64_t LobbyOperationRegistry::Generation(const std::string& owner) const {
    std::lock_guard lock(_mutex);
    const auto found = _owners.find(owner);
    return found != _owners.end() ? found->second.Generation : 0;
}

std::size_t LobbyOperationRegistry::PendingMembershipCount(const std::string& owner) const {
    std::lock_guard lock(_mutex);
    const auto found = _owners.find(owner);
    return found != _owners.end() ? found->second.Queue.size() : 0;
}

}  // namespace Hobnook::Net::Lobby
