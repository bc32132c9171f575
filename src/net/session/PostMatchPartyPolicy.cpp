/*
 * Decides from successive roster readings whether a party still stands. Being alone is remembered
 * with its roster version: alone at version 7 waits, again at 7 still waits, at 8 leaves. Company
 * or an unusable reading clears that memory.
 */
#include "net/session/PostMatchPartyPolicy.h"

namespace Hobnook::Net::Session {

PostMatchPartyDecision PostMatchPartyPolicy::Observe(bool inLobby, bool localPresent, int memberCount,
                                                     int rosterVersion) {
    if (!inLobby) {
        return PostMatchPartyDecision::Leave;
    }
    if (memberCount <= 0 || !localPresent) {
        _aloneVersion.reset();
        return PostMatchPartyDecision::Wait;
    }
    if (memberCount >= 2) {
        _aloneVersion.reset();
        return PostMatchPartyDecision::Keep;
    }
    if (_aloneVersion && *_aloneVersion != rosterVersion) {
        return PostMatchPartyDecision::Leave;
    }
    _aloneVersion = rosterVersion;
    return PostMatchPartyDecision::Wait;
}

}  // namespace Hobnook::Net::Session
