#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Gameplay::Maps {

// What the custom-map applier, the builder, the round controller and the
// deliver-rule adapter do about a user map, as side-effect-free rules over
// flags and counts the callers read from the networking layer, the map flow
// session and the builder's result.
class UgcCustomMapApplyPolicy {
public:
    enum class ApplyRole : std::int32_t {
        // No networking: build everything locally.
        OfflineOrSolo = 0,
        // This peer runs the server: rebuild the networked layout, whose counters it spawns.
        HostServer = 1,
        // A connected client that does not expect to host: only the local
        // presentation layers; the host owns the counters.
        MultipathClient = 2,
        // Networking present but not settled: wait.
        DialIn = 3,
    };

    enum class UgcRestartStartPath : std::int32_t {
        WaitForPartyThenStart = 0,
        ImmediateFirstStart = 1,
        ImmediateRestartWithoutSoftEnd = 2,
    };

    static bool IsFullPlayReady(bool orderServicePresent, bool networkManagerPresent, bool isServerStarted,
                                bool isClientStarted);
    static ApplyRole ResolveApplyRole(bool networkManagerPresent, bool isServerStarted, bool isClientStarted,
                                      bool expectLocalHostLayout);
    static bool ExpectSoloHostForCustomMapApply(bool hasPeerAgreementRequirement);
    static bool ExpectLocalHostLayoutForCustomMapApply(bool hasPeerAgreementRequirement,
                                                       bool isLocalListenHostCandidate);
    static bool IsLocalListenHostCandidate(bool isServerStarted, bool isServerStartingOrStarted, bool isRoomOwner);
    static bool ShouldFullRebuildNetworkedLayout(ApplyRole role);
    static bool ShouldApplyLocalPresentationLayers(ApplyRole role);
    static bool ShouldApplyLayoutNow(ApplyRole role);
    static bool ShouldWaitForNetworkSession(bool networkManagerPresent, bool isServerStarted, bool isClientStarted);

    // Counters baked into the level scene give way to the map's counters;
    // only a counter that the network spawned at run time stays visible.
    static bool ShouldHideLocalBakedCounterChild(bool hasNetworkObject, bool isNetworkSpawned,
                                                 bool isSceneObject);

    // The role may apply, nothing failed hard, a non-empty map did not parse
    // to nothing, and something was laid out (for a client whose document
    // holds only networked objects, the host lays them out).
    static bool IsApplyAcceptable(ApplyRole role, int hardErrorCount, int placedCount,
                                  int documentLocalPresentationCount, int documentTotalObjectCount,
                                  bool sourceJsonWasNonEmpty);
    static bool ShouldMarkLayoutReadyAfterPresentation(bool applySucceeded, bool shellSyncCompleted);
    // Session ids start at 1; 0 never names an applied session.
    static bool ShouldSkipAlreadyAppliedSession(std::int32_t lastFullyAppliedSessionId,
                                                std::int32_t currentSessionId, bool sourceJsonStillPending);
    static bool RequiresPendingSourceJsonApply(bool isCustomMapContext, bool hasSourceJson);
    static bool ShouldFailClosedLeaveWhenApplyIncomplete(bool isCustomMapContext, bool hasSourceJsonStillPending,
                                                         bool terminalApplyFailed, bool layoutReady);
    static bool ShouldSkipTerminalFailSession(std::int32_t lastTerminalFailSessionId, std::int32_t currentSessionId);
    // Floors, decorations and spawn flags: laid out by every peer itself.
    static bool IsLocalPresentationObject(std::int32_t type, std::string_view objectType, bool catalogIsSpawnFlag,
                                          bool catalogIsDecor);
    static bool ShouldWaitForPartyBeforeMatchStart(int expectedPeers);
    static bool ShouldDeferMatchStartForPendingUgc(bool isCustomMapContext, bool hasSourceJson,
                                                   bool requiresUgcLayoutGate);
    // A map's deliver rules replace the level's order pool only when at
    // least one of them named a dish the game knows.
    static bool ShouldReplaceOrderPoolFromDocument(int resolvedOrderPoolCount);
    static UgcRestartStartPath ResolveUgcRestartStartPath(bool matchWasActive, int expectedPeers);

    // A builder soft error that reports an object model replaced by a coloured placeholder.
    static bool IsMissingPrefabPlaceholderSoftError(std::string_view softError);
    static int CountMissingPrefabPlaceholderSoftErrors(const std::vector<std::string>* softErrors);
};

}  // namespace Hobnook::Gameplay::Maps
