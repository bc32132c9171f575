#pragma once

#include <optional>

namespace Hobnook::Net::Session {

enum class PostMatchPartyDecision : int { Wait = 0, Keep = 1, Leave = 2 };

// After a match: does the party still exist? A fresh watcher per check. A
// player left alone is given one roster snapshot's grace (the others may
// still be coming back from the results screen); alone again in a newer
// snapshot means the party is gone.
class PostMatchPartyPolicy {
public:
    PostMatchPartyDecision Observe(bool inLobby, bool localPresent, int memberCount, int rosterVersion);

private:
    std::optional<int> _aloneVersion;
};

}  // namespace Hobnook::Net::Session
