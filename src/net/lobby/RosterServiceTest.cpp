#include "net/lobby/RosterService.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Lobby {
namespace {

RosterMember Member(const std::string& uid, bool ready, int joinOrder) {
    return RosterMember(uid, "name-" + uid, "duck.default", "Male", ready, joinOrder);
}

TEST(RosterService, CanStartMatchNeedsTheExpectedReadyMembers) {
    const std::vector<RosterMember> twoReady = {Member("a", true, 0), Member("b", true, 1)};
    const std::vector<RosterMember> oneNotReady = {Member("a", true, 0), Member("b", false, 1)};
    const std::vector<RosterMember> aloneReady = {Member("a", true, 0)};
    const std::vector<RosterMember> repeated = {Member("a", true, 0), Member("a", true, 1)};
    const std::vector<RosterMember> emptyUid = {Member("a", true, 0), Member("", true, 1)};
    const std::vector<RosterMember> none;

    struct Case {
        const char* what;
        const std::vector<RosterMember>* roster;
        int expectedCount;
        std::vector<std::string> expectedIds;
        bool singlePlay;
        bool canStart;
    };
    const Case cases[] = {
        {"two ready, as expected", &twoReady, 2, {"b", "a"}, false, true},
        {"no roster", nullptr, 2, {"a", "b"}, false, false},
        {"empty roster, even in single play", &none, 0, {}, true, false},
        {"one member is not ready", &oneNotReady, 2, {"a", "b"}, false, false},
        {"alone outside single play", &aloneReady, 1, {"a"}, false, false},
        {"alone in single play", &aloneReady, 1, {"a"}, true, true},
        {"count differs", &twoReady, 3, {"a", "b"}, false, false},
        {"ids differ", &twoReady, 2, {"a", "c"}, false, false},
        {"ids compared exactly", &twoReady, 2, {"A", "b"}, false, false},
        {"fewer ids than members", &twoReady, 2, {"a"}, false, false},
        {"repeated expected id", &twoReady, 2, {"a", "a"}, false, false},
        {"repeated roster uid", &repeated, 2, {"a", "b"}, false, false},
        {"roster uid missing", &emptyUid, 2, {"a", ""}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RosterService::CanStartMatch(c.roster, c.expectedCount, c.expectedIds, c.singlePlay),
                  c.canStart)
            << c.what;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
