#pragma once

namespace Hobnook::Net::Session {
class ProductLobbySession;
}

namespace Hobnook::App {

// When a match scene loads, a copy that joined someone else's room takes the
// match's context (game type, player count) from that room and its pinned
// roster: only the host's round controller reports the match start, so
// without this the joiner's events and its match report would read as a solo
// match. The room's owner and a copy playing alone are left to that match
// start.
class JoinedMatchContext {
public:
    // A null session (no room service) changes nothing.
    static void ApplyAtMatchLoad(Net::Session::ProductLobbySession* session);
};

}  // namespace Hobnook::App
