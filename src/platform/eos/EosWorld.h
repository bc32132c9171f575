#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/eos/IUserStore.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

// The online services themselves: users and their logins, lobbies with
// their attributes and notifications, voice-room membership and the P2P
// relay between users. Platforms reach it through sessions: the in-process
// back end opens one per platform, the local server one per connected
// client. Every request names the local user it acts for, and the world
// acts only for users logged in on the session that sent it; a packet's
// sender is the session's user, never a field of the packet.
//
// Thread-safe. Answers and notifications go out through the session's
// deliver function, called with the world's lock held, so it must only
// queue the text.
class EosWorld {
public:
    using SessionId = std::uint64_t;
    using Deliver = std::function<void(std::string text)>;
    using IdSource = std::function<std::string()>;
    // Milliseconds on a clock that only goes forward.
    using Clock = std::function<std::int64_t()>;

    struct HandledRequest {
        std::string Kind;  // the request's "op", or "unreadable"
        Result Outcome = Result::Success;
    };

    // Ids come from the source (32 hexadecimal digits each). RandomIds is
    // the server's source; CountingIds gives the same ids in every run. The
    // clock (the steady clock by default) ages the packets the relay holds.
    EosWorld(IUserStore& users, IdSource newId);
    EosWorld(IUserStore& users, IdSource newId, Clock clock);
    ~EosWorld();
    EosWorld(const EosWorld&) = delete;
    EosWorld& operator=(const EosWorld&) = delete;

    static IdSource RandomIds();
    static IdSource CountingIds();

    SessionId OpenSession(Deliver deliver);
    // The session's users go offline: they leave their lobbies (members see
    // them as disconnected) and their P2P connections close. The access and
    // continuance tokens it was given are freed.
    void CloseSession(SessionId session);
    HandledRequest Handle(SessionId session, std::string_view text);

    // Test hooks: a P2P link between two users drops for a while, then
    // comes back (both ends are told; reliable packets wait meanwhile).
    void InterruptLink(const std::string& userA, const std::string& userB, const std::string& socketName);
    void RestoreLink(const std::string& userA, const std::string& userB, const std::string& socketName);

    // Test hooks for voice rooms. The user's link to a lobby's voice room
    // drops for the reason (the user is told; the room's other participants
    // see the user leave) or comes back as after a join. A participant
    // starts or stops speaking (the room's others are told). Each is false,
    // changing nothing, when the user has no such voice-room link to change.
    bool DropVoiceRoom(const std::string& user, const std::string& lobbyId, Result reason);
    bool RestoreVoiceRoom(const std::string& user, const std::string& lobbyId);
    bool SetSpeaking(const std::string& user, const std::string& lobbyId, bool speaking);

    std::size_t LobbyCount() const;
    std::size_t SessionCount() const;
    // Access and continuance tokens held for open sessions.
    std::size_t TokenCount() const;
    // Relay packets waiting for a remote to accept, and their bytes as
    // counted against the senders' bounds.
    std::size_t PendingPacketCount() const;
    std::size_t PendingBytes() const;

private:
    struct State;

    mutable std::mutex _mutex;
    std::unique_ptr<State> _state;
};

}  // namespace Platform::Eos
