/*
 * Pins the decisions of UgcCustomMapApplyPolicy by passing literal flags and counts to its static
 * functions, so no network session or scene is set up. Network flags first resolve to a role, and
 * that role then feeds the checks on what a peer may lay out and whether a finished apply is
 * acceptable. Later tests cover session skips, leaving after an incomplete apply, match start and
 * the treatment of single objects. The tests share no state.
 */
#include "gameplay/maps/UgcCustomMapApplyPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using P = UgcCustomMapApplyPolicy;
using Role = P::ApplyRole;

TEST(UgcCustomMapApplyPolicy, ApplyRoleByNetworkState) {
    struct Case {
        bool manager;
        bool server;
        bool client;
        bool expectLocalHost;
        Role role;
    };
    // Without a manager the role is OfflineOrSolo, even in the row where server and client are
    // both set. With a manager, a running server gives HostServer. With a client but no server,
    // expectLocalHost decides: false gives MultipathClient, true gives DialIn. A manager with
    // neither running is DialIn both ways.
    const Case cases[] = {
        {false, false, false, false, Role::OfflineOrSolo}, {false, true, true, true, Role::OfflineOrSolo},
        {true, true, false, false, Role::HostServer},      {true, true, true, true, Role::HostServer},
        {true, false, true, false, Role::MultipathClient}, {true, false, true, true, Role::DialIn},
        {true, false, false, false, Role::DialIn},         {true, false, false, true, Role::DialIn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::ResolveApplyRole(c.manager, c.server, c.client, c.expectLocalHost), c.role)
            << c.manager << c.server << c.client << c.expectLocalHost;
        const bool applies = c.role != Role::DialIn;
        EXPECT_EQ(P::ShouldApplyLayoutNow(c.role), applies);
        EXPECT_EQ(P::ShouldApplyLocalPresentationLayers(c.role), applies);
        // MultipathClient is the role that separates these checks: it applies its layout and local
        // layers, yet must not do the full rebuild of the networked layout.
        EXPECT_EQ(P::ShouldFullRebuildNetworkedLayout(c.role),
                  c.role == Role::OfflineOrSolo || c.role == Role::HostServer);
    }

    // A solo run whose network manager has not started its server waits.
    const bool expectLocalHost =
        P::ExpectLocalHostLayoutForCustomMapApply(false, P::IsLocalListenHostCandidate(false, false, false));
    EXPECT_TRUE(expectLocalHost);
    EXPECT_TRUE(P::ExpectSoloHostForCustomMapApply(false));
    // Carries the derived flag into the role: with the client up and the server down, true yields
    // DialIn, where false would yield MultipathClient and let the layout apply at once.
    EXPECT_EQ(P::ResolveApplyRole(true, false, true, expectLocalHost), Role::DialIn);
    // A room member that may become the host waits for its server too.
    EXPECT_TRUE(P::ExpectLocalHostLayoutForCustomMapApply(true, P::IsLocalListenHostCandidate(false, false, true)));
    // The candidate flags equal those of the solo call above, which expected true. Only the first
    // argument changed, so here the answer rests on the candidate result.
    EXPECT_FALSE(P::ExpectLocalHostLayoutForCustomMapApply(true, P::IsLocalListenHostCandidate(false, false, false)));
    EXPECT_TRUE(P::IsLocalListenHostCandidate(false, true, false));
    EXPECT_FALSE(P::ExpectSoloHostForCustomMapApply(true));
}

TEST(UgcCustomMapApplyPolicy, ApplyAcceptance) {
    struct Case {
        const char* name;
        Role role;
        int hardErrors;
        int placed;
        int localPresentation;
        int documentObjects;
        bool jsonNonEmpty;
        bool acceptable;
    };
    // A host that placed 0 of 12 objects is refused, while a client may place 0 when
    // localPresentation is 0 as well; with localPresentation 2 it needs placements. The two solo
    // rows with counts 0, 1, 0, 0 differ only in jsonNonEmpty: a non-empty source that yields no
    // document objects is refused despite the one placement, an empty source is accepted.
    const Case cases[] = {
        {"host placed the map", Role::HostServer, 0, 12, 3, 12, true, true},
        {"host placed nothing", Role::HostServer, 0, 0, 3, 12, true, false},
        {"hard error", Role::OfflineOrSolo, 1, 12, 3, 12, true, false},
        {"still dialling in", Role::DialIn, 0, 12, 3, 12, true, false},
        {"client, networked objects only", Role::MultipathClient, 0, 0, 0, 5, true, true},
        {"client laid out nothing of its layers", Role::MultipathClient, 0, 0, 2, 5, true, false},
        {"client laid out its layers", Role::MultipathClient, 0, 2, 2, 5, true, true},
        {"non-empty JSON parsed to nothing, solo", Role::OfflineOrSolo, 0, 1, 0, 0, true, false},
        {"non-empty JSON parsed to nothing, client", Role::MultipathClient, 0, 0, 0, 0, true, false},
        {"empty JSON and empty document, client", Role::MultipathClient, 0, 0, 0, 0, false, false},
        {"empty JSON but something placed", Role::OfflineOrSolo, 0, 1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::IsApplyAcceptable(c.role, c.hardErrors, c.placed, c.localPresentation, c.documentObjects,
                                       c.jsonNonEmpty),
                  c.acceptable)
            << c.name;
    }
}

TEST(UgcCustomMapApplyPolicy, SessionSkipsAndFailClosed) {
    // Equal ids otherwise mean skip, but 0 against 0 must not count as a match.
    EXPECT_FALSE(P::ShouldSkipAlreadyAppliedSession(0, 0, false)) << "session id 0 is never applied";
    EXPECT_TRUE(P::ShouldSkipAlreadyAppliedSession(3, 3, false));
    EXPECT_FALSE(P::ShouldSkipAlreadyAppliedSession(3, 3, true)) << "new JSON arrived for the session";
    EXPECT_FALSE(P::ShouldSkipAlreadyAppliedSession(3, 4, false));
    EXPECT_FALSE(P::ShouldSkipTerminalFailSession(0, 0));
    EXPECT_TRUE(P::ShouldSkipTerminalFailSession(5, 5));
    EXPECT_FALSE(P::ShouldSkipTerminalFailSession(5, 6));

    EXPECT_FALSE(P::ShouldFailClosedLeaveWhenApplyIncomplete(false, true, true, false));
    EXPECT_FALSE(P::ShouldFailClosedLeaveWhenApplyIncomplete(true, false, false, true));
    // Compared with the call above that answers false, each of these three changes one flag: the
    // second to true, the third to true, or the fourth to false. One such change is enough to
    // leave.
    EXPECT_TRUE(P::ShouldFailClosedLeaveWhenApplyIncomplete(true, true, false, true));
    EXPECT_TRUE(P::ShouldFailClosedLeaveWhenApplyIncomplete(true, false, true, true));
    EXPECT_TRUE(P::ShouldFailClosedLeaveWhenApplyIncomplete(true, false, false, false));

    EXPECT_TRUE(P::ShouldMarkLayoutReadyAfterPresentation(true, true));
    EXPECT_FALSE(P::ShouldMarkLayoutReadyAfterPresentation(true, false));
    EXPECT_TRUE(P::RequiresPendingSourceJsonApply(true, true));
    EXPECT_FALSE(P::RequiresPendingSourceJsonApply(false, true));
}

TEST(UgcCustomMapApplyPolicy, StartPathAndDeferral) {
    using Path = P::UgcRestartStartPath;
    // The first flag wins over the count, here 4. Without it, 0 and 1 start at once and 2 waits,
    // the same boundary that ShouldWaitForPartyBeforeMatchStart has between 1 and 2.
    EXPECT_EQ(P::ResolveUgcRestartStartPath(true, 4), Path::ImmediateRestartWithoutSoftEnd);
    EXPECT_EQ(P::ResolveUgcRestartStartPath(false, 1), Path::ImmediateFirstStart);
    EXPECT_EQ(P::ResolveUgcRestartStartPath(false, 0), Path::ImmediateFirstStart);
    EXPECT_EQ(P::ResolveUgcRestartStartPath(false, 2), Path::WaitForPartyThenStart);
    EXPECT_FALSE(P::ShouldWaitForPartyBeforeMatchStart(1));
    EXPECT_TRUE(P::ShouldWaitForPartyBeforeMatchStart(2));

    EXPECT_TRUE(P::ShouldDeferMatchStartForPendingUgc(true, true, false));
    EXPECT_TRUE(P::ShouldDeferMatchStartForPendingUgc(true, false, true));
    EXPECT_FALSE(P::ShouldDeferMatchStartForPendingUgc(true, false, false));
    EXPECT_FALSE(P::ShouldDeferMatchStartForPendingUgc(false, true, true));

    EXPECT_TRUE(P::IsFullPlayReady(true, false, false, false));
    EXPECT_FALSE(P::IsFullPlayReady(false, false, false, false));
    EXPECT_FALSE(P::IsFullPlayReady(true, true, false, false));
    EXPECT_TRUE(P::IsFullPlayReady(true, true, false, true));
    EXPECT_TRUE(P::ShouldWaitForNetworkSession(true, false, false));
    EXPECT_FALSE(P::ShouldWaitForNetworkSession(true, true, false));
    EXPECT_FALSE(P::ShouldWaitForNetworkSession(false, false, false));
}

TEST(UgcCustomMapApplyPolicy, LocalPresentationObjectsAndPlaceholders) {
    EXPECT_TRUE(P::IsLocalPresentationObject(0, "floor_inside", false, false));
    EXPECT_TRUE(P::IsLocalPresentationObject(3, "clock", false, false));
    EXPECT_TRUE(P::IsLocalPresentationObject(1, "spawn_flag", true, false));
    EXPECT_TRUE(P::IsLocalPresentationObject(1, "plant", false, true));
    EXPECT_FALSE(P::IsLocalPresentationObject(1, "Stove", false, false));
    // An empty object type is refused although the 0 and both flags would otherwise speak for it.
    EXPECT_FALSE(P::IsLocalPresentationObject(0, "", true, true));

    const std::vector<std::string> softErrors = {
        "Stove: PlaceHolder cube used", "no prefab for 'x'", "Prefab Missing: y", "rotation snapped", "",
    };
    EXPECT_EQ(P::CountMissingPrefabPlaceholderSoftErrors(&softErrors), 3);
    EXPECT_EQ(P::CountMissingPrefabPlaceholderSoftErrors(nullptr), 0);
}

TEST(UgcCustomMapApplyPolicy, OrderPoolReplacedOnlyByResolvedEntries) {
    EXPECT_FALSE(P::ShouldReplaceOrderPoolFromDocument(-1));
    EXPECT_FALSE(P::ShouldReplaceOrderPoolFromDocument(0));
    EXPECT_TRUE(P::ShouldReplaceOrderPoolFromDocument(1));
}

TEST(UgcCustomMapApplyPolicy, OnlyRunTimeSpawnedCountersStayVisible) {
    struct Case {
        bool hasNetworkObject;
        bool isSpawned;
        bool isSceneObject;
        bool hide;
    };
    // Only the row with a network object that is spawned and is no scene object stays visible.
    // Flipping any one of those three flags hides the counter.
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {true, false, false, true},
        {true, true, true, true},    {true, true, false, false}, {true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::ShouldHideLocalBakedCounterChild(c.hasNetworkObject, c.isSpawned, c.isSceneObject), c.hide)
            << c.hasNetworkObject << c.isSpawned << c.isSceneObject;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
