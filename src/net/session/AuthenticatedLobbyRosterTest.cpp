#include "net/session/AuthenticatedLobbyRoster.h"

#include <gtest/gtest.h>

#include "net/session/PostMatchPartyPolicy.h"

namespace Hobnook::Net::Session {
namespace {

using Lobby::LobbyMemberSnapshot;
using Lobby::PlayerId;

LobbyMemberSnapshot Row(const std::string& id, bool ready) {
    LobbyMemberSnapshot row;
    row.Member = PlayerId(id);
    row.IsReady = ready;
    return row;
}

TEST(AuthenticatedLobbyRoster, ResolvesDistinctSortedIdsOrRefusesTheWholeList) {
    using Ids = std::optional<std::vector<std::string>>;
    struct Case {
        const char* what;
        std::vector<LobbyMemberSnapshot> rows;
        bool requireReady;
        Ids ids;
    };
    const Case cases[] = {
        {"empty list", {}, true, std::vector<std::string>{}},
        {"sorted ordinally", {Row("b", true), Row("B", false), Row("a", true)}, false,
         std::vector<std::string>{"B", "a", "b"}},
        {"unready refused when required", {Row("a", true), Row("b", false)}, true, std::nullopt},
        {"unready fine otherwise", {Row("a", true), Row("b", false)}, false, std::vector<std::string>{"a", "b"}},
        {"empty id", {Row("a", true), Row("", true)}, false, std::nullopt},
        {"blank id", {Row("  ", true)}, false, std::nullopt},
        {"repeated id", {Row("a", true), Row("a", true)}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AuthenticatedLobbyRoster::TryResolve(c.rows, c.requireReady), c.ids) << c.what;
    }
}

TEST(PostMatchPartyPolicy, ALonePlayerLeavesOnlyWhenANewerSnapshotIsStillAlone) {
    using D = PostMatchPartyDecision;
    struct Observation {
        bool inLobby;
        bool localPresent;
        int count;
        int version;
        D decision;
    };
    struct Case {
        const char* what;
        std::vector<Observation> steps;
    };
    const Case cases[] = {
        {"not in a lobby", {{false, true, 2, 1, D::Leave}}},
        {"party present", {{true, true, 2, 1, D::Keep}}},
        {"alone twice in one snapshot waits",
         {{true, true, 1, 5, D::Wait}, {true, true, 1, 5, D::Wait}}},
        {"alone in a newer snapshot leaves", {{true, true, 1, 5, D::Wait}, {true, true, 1, 6, D::Leave}}},
        {"a returning member resets the grace",
         {{true, true, 1, 5, D::Wait}, {true, true, 2, 6, D::Keep}, {true, true, 1, 7, D::Wait},
          {true, true, 1, 8, D::Leave}}},
        {"no roster yet forgets the version",
         {{true, true, 1, 5, D::Wait}, {true, true, 0, 6, D::Wait}, {true, true, 1, 7, D::Wait}}},
        {"local player missing waits", {{true, false, 3, 1, D::Wait}}},
    };
    for (const Case& c : cases) {
        PostMatchPartyPolicy policy;
        int step = 0;
        for (const Observation& o : c.steps) {
            EXPECT_EQ(policy.Observe(o.inLobby, o.localPresent, o.count, o.version), o.decision)
                << c.what << " step " << step++;
        }
    }
}

}  // namespace
}  // namespace Hobnook::Net::Session
