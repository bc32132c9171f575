#pragma once

namespace Hobnook::Net::Session {

enum class MatchConnectionAction : int {
    Nothing = 0,            // networking already runs (tutorial host, replay, an earlier start)
    StartOnlineHost = 1,    // the room's owner: server and in-process client on the online transport
    StartOnlineClient = 2,  // a guest: dial the owner's product user id
    StartLocalHost = 3,     // no room, or single play: loopback server and client
    RefuseMisplaced = 4,    // online room, but the online transport is not at index 1
};

struct MatchConnectionFacts {
    bool NetworkingRunning = false;
    bool InProductLobby = false;
    bool Singleplay = false;
    bool Owner = false;
    bool OnlineTransportAtIndex1 = false;
};

// Which side starts which transport when a gameplay scene loads.
class MatchConnectionPolicy {
public:
    static constexpr int LoopbackTransportIndex = 0;
    static constexpr int OnlineTransportIndex = 1;

    static MatchConnectionAction Decide(const MatchConnectionFacts& facts);
};

}  // namespace Hobnook::Net::Session
