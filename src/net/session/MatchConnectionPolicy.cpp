/*
 * Maps the connection facts to one action through ordered checks in which the first match wins.
 */
#include "net/session/MatchConnectionPolicy.h"

namespace Hobnook::Net::Session {

MatchConnectionAction MatchConnectionPolicy::Decide(const MatchConnectionFacts& facts) {
    if (facts.NetworkingRunning) {
        return MatchConnectionAction::Nothing;
    }
    // Tested before the transport, so solo play or having no room starts locally even when the
    // online transport is not at index 1.
    if (!facts.InProductLobby || facts.Singleplay) {
        return MatchConnectionAction::StartLocalHost;
    }
    if (!facts.OnlineTransportAtIndex1) {
        return MatchConnectionAction::RefuseMisplaced;
    }
    return facts.Owner ? MatchConnectionAction::StartOnlineHost : MatchConnectionAction::StartOnlineClient;
}

}  // namespace Hobnook::Net::Session
