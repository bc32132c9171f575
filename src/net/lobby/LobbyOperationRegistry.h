#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Hobnook::Net::Lobby {

enum class LobbyOperationKind : int { Create = 0, Join, Leave, Destroy, Kick, UpdateAttributes, Search };

// One operation's place in its owner's order. Sequence 0 is no ticket.
struct LobbyOperationTicket {
    std::string Owner;
    LobbyOperationKind Kind = LobbyOperationKind::Search;
    std::uint64_t Sequence = 0;
    std::uint64_t Generation = 0;
};

// Orders the lobby operations of each owner (a lobby service names itself)
// so that a late callback can never undo a newer membership:
// - a create, join, leave or destroy raises the owner's membership
//   generation, and these run one at a time, in the order they were begun;
// - a ticket is current while its generation is still the owner's, so an
//   operation that a later membership request overtook knows it is stale
//   and cleans up after itself instead of applying its result.
// Other operations (kick, attribute writes, searches) take the generation
// they began in and run at once. Thread-safe: one lock guards it all.
class LobbyOperationRegistry {
public:
    // The one registry of the process.
    static LobbyOperationRegistry& Instance();

    static bool IsMembershipKind(LobbyOperationKind kind);

    LobbyOperationTicket Begin(const std::string& owner, LobbyOperationKind kind);
    // Ends once every membership operation the owner began earlier has
    // ended; at once for the other kinds.
    Platform::Async::Task<void> WaitTurnAsync(const LobbyOperationTicket& ticket);
    // The operation is over (also one that never got its turn, whose wait
    // then ends cancelled); the next one of the owner gets its turn. A
    // second End does nothing.
    void End(const LobbyOperationTicket& ticket);

    bool IsCurrent(const LobbyOperationTicket& ticket) const;
    std::uint64_t Generation(const std::string& owner) const;
    // Membership operations begun and not yet ended.
    std::size_t PendingMembershipCount(const std::string& owner) const;

    // Ends its ticket when it goes out of scope, however the operation ended.
    class Scope {
    public:
        Scope(LobbyOperationRegistry& registry, LobbyOperationTicket ticket)
            : _registry(registry), _ticket(std::move(ticket)) {}
        ~Scope() { _registry.End(_ticket); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        const LobbyOperationTicket& Ticket() const { return _ticket; }

    private:
        LobbyOperationRegistry& _registry;
        LobbyOperationTicket _ticket;
    };

private:
    struct Waiting {
        std::uint64_t Sequence = 0;
        Platform::Async::TaskCompletionSource<void> Turn;
    };
    struct OwnerState {
        std::uint64_t Generation = 0;
        std::deque<Waiting> Queue;  // membership operations, oldest first; the front has its turn
    };

    mutable std::mutex _mutex;
    std::uint64_t _lastSequence = 0;
    std::map<std::string, OwnerState> _owners;
};

}  // namespace Hobnook::Net::Lobby
