/*
 * Decides how and when a custom map is applied, from flags and counts passed in by the caller.
 * ResolveApplyRole reduces the network state to a role, which the layout rules and
 * IsApplyAcceptable then take as input. Other rules use session ids and pending source data to
 * decide whether to skip, defer or leave, and the last groups cover the match start and the
 * counting of soft errors. Nothing is remembered here, so callers must keep the last applied and
 * last failed session ids themselves.
 */
#include "gameplay/maps/UgcCustomMapApplyPolicy.h"

#include "gameplay/maps/MapObjectLayer.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using ApplyRole = UgcCustomMapApplyPolicy::ApplyRole;
using RestartPath = UgcCustomMapApplyPolicy::UgcRestartStartPath;

// The server and client flags matter only when a network manager exists; without one, the order
// service alone decides.
bool UgcCustomMapApplyPolicy::IsFullPlayReady(bool orderServicePresent, bool networkManagerPresent,
                                              bool isServerStarted, bool isClientStarted) {
    return orderServicePresent && (!networkManagerPresent || isServerStarted || isClientStarted);
}

ApplyRole UgcCustomMapApplyPolicy::ResolveApplyRole(bool networkManagerPresent, bool isServerStarted,
                                                    bool isClientStarted, bool expectLocalHostLayout) {
    if (!networkManagerPresent) {
        return ApplyRole::OfflineOrSolo;
    }
    // Tested before the client flag, so a peer that runs both server and client takes the host
    // role.
    if (isServerStarted) {
        return ApplyRole::HostServer;
    }
    // A peer that may still become the host waits for its server rather
    // than laying out a client's half of the map.
    if (!isClientStarted || expectLocalHostLayout) {
        return ApplyRole::DialIn;
    }
    return ApplyRole::MultipathClient;
}

bool UgcCustomMapApplyPolicy::ExpectSoloHostForCustomMapApply(bool hasPeerAgreementRequirement) {
    return !hasPeerAgreementRequirement;
}

// Without a peer agreement requirement the local peer is expected to host, so the candidate flag
// matters only when there is one.
bool UgcCustomMapApplyPolicy::ExpectLocalHostLayoutForCustomMapApply(bool hasPeerAgreementRequirement,
                                                                     bool isLocalListenHostCandidate) {
    return !hasPeerAgreementRequirement || isLocalListenHostCandidate;
}

bool UgcCustomMapApplyPolicy::IsLocalListenHostCandidate(bool isServerStarted, bool isServerStartingOrStarted,
                                                         bool isRoomOwner) {
    return isServerStarted || isServerStartingOrStarted || isRoomOwner;
}

// The roles left out are the connected client, which gets just the presentation layers, and
// DialIn, which lays out nothing yet.
bool UgcCustomMapApplyPolicy::ShouldFullRebuildNetworkedLayout(ApplyRole role) {
    return role == ApplyRole::OfflineOrSolo || role == ApplyRole::HostServer;
}

bool UgcCustomMapApplyPolicy::ShouldApplyLocalPresentationLayers(ApplyRole role) {
    return role != ApplyRole::DialIn;
}

bool UgcCustomMapApplyPolicy::ShouldApplyLayoutNow(ApplyRole role) {
    return role != ApplyRole::DialIn;
}

// Narrower than the DialIn role: a started client that expects to host is in DialIn, yet this
// returns false for it.
bool UgcCustomMapApplyPolicy::ShouldWaitForNetworkSession(bool networkManagerPresent, bool isServerStarted,
                                                          bool isClientStarted) {
    return networkManagerPresent && !isServerStarted && !isClientStarted;
}

bool UgcCustomMapApplyPolicy::ShouldHideLocalBakedCounterChild(bool hasNetworkObject, bool isNetworkSpawned,
                                                               bool isSceneObject) {
    // All three conditions are needed to stay visible. A counter without a network object, one not
    // yet spawned, or one belonging to the scene is hidden.
    const bool spawnedAtRunTime = hasNetworkObject && isNetworkSpawned && !isSceneObject;
    return !spawnedAtRunTime;
}

bool UgcCustomMapApplyPolicy::IsApplyAcceptable(ApplyRole role, int hardErrorCount, int placedCount,
                                                int documentLocalPresentationCount, int documentTotalObjectCount,
                                                bool sourceJsonWasNonEmpty) {
    if (role == ApplyRole::DialIn || hardErrorCount > 0) {
        return false;
    }
    // Source text that yields no objects is a failure. With empty source text the decision falls
    // to the counts below, where placing nothing also fails.
    if (documentTotalObjectCount <= 0 && sourceJsonWasNonEmpty) {
        return false;
    }
    // A client given 12 objects, none of them local, passes with 0 placed. If 3 of the 12 were
    // local, it would need at least one placed.
    if (role == ApplyRole::MultipathClient && documentLocalPresentationCount <= 0) {
        return documentTotalObjectCount > 0;
    }
    return placedCount > 0;
}

bool UgcCustomMapApplyPolicy::ShouldMarkLayoutReadyAfterPresentation(bool applySucceeded, bool shellSyncCompleted) {
    return applySucceeded && shellSyncCompleted;
}

bool UgcCustomMapApplyPolicy::ShouldSkipAlreadyAppliedSession(std::int32_t lastFullyAppliedSessionId,
                                                              std::int32_t currentSessionId,
                                                              bool sourceJsonStillPending) {
    // Pending source data overrides the match: ids 5 and 5 skip when nothing is pending and apply
    // again when something is. The test for a positive id keeps two unset ids of 0 from counting
    // as a match.
    return currentSessionId > 0 && currentSessionId == lastFullyAppliedSessionId && !sourceJsonStillPending;
}

bool UgcCustomMapApplyPolicy::RequiresPendingSourceJsonApply(bool isCustomMapContext, bool hasSourceJson) {
    return isCustomMapContext && hasSourceJson;
}

bool UgcCustomMapApplyPolicy::ShouldFailClosedLeaveWhenApplyIncomplete(bool isCustomMapContext,
                                                                       bool hasSourceJsonStillPending,
                                                                       bool terminalApplyFailed, bool layoutReady) {
    // Any one of the three conditions is enough, so a layout marked ready still leads to leaving
    // while source data is pending.
    return isCustomMapContext && (hasSourceJsonStillPending || terminalApplyFailed || !layoutReady);
}

bool UgcCustomMapApplyPolicy::ShouldSkipTerminalFailSession(std::int32_t lastTerminalFailSessionId,
                                                            std::int32_t currentSessionId) {
    // Unlike the rule for applied sessions, this takes no account of pending source data; a new
    // session id is what allows another attempt.
    return currentSessionId > 0 && currentSessionId == lastTerminalFailSessionId;
}

bool UgcCustomMapApplyPolicy::IsLocalPresentationObject(std::int32_t type, std::string_view objectType,
                                                        bool catalogIsSpawnFlag, bool catalogIsDecor) {
    // An object without a type name is refused first, even on the floor or decor layer.
    if (objectType.empty()) {
        return false;
    }
    // The catalog flags are independent of the layer, so a spawn flag stored on the counter layer
    // still counts as local presentation.
    return type == LayerValue(MapObjectLayer::Floor) || type == LayerValue(MapObjectLayer::Decor) ||
           catalogIsSpawnFlag || catalogIsDecor;
}

bool UgcCustomMapApplyPolicy::ShouldWaitForPartyBeforeMatchStart(int expectedPeers) {
    return expectedPeers > 1;
}

bool UgcCustomMapApplyPolicy::ShouldDeferMatchStartForPendingUgc(bool isCustomMapContext, bool hasSourceJson,
                                                                 bool requiresUgcLayoutGate) {
    return isCustomMapContext && (hasSourceJson || requiresUgcLayoutGate);
}

bool UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(int resolvedOrderPoolCount) {
    return resolvedOrderPoolCount > 0;
}

RestartPath UgcCustomMapApplyPolicy::ResolveUgcRestartStartPath(bool matchWasActive, int expectedPeers) {
    // A running match takes priority over the party size. With 4 expected peers, an active match
    // restarts at once and an inactive one waits; with 1 or 0 peers, an inactive match starts
    // directly.
    if (matchWasActive) {
        return RestartPath::ImmediateRestartWithoutSoftEnd;
    }
    return expectedPeers < 2 ? RestartPath::ImmediateFirstStart : RestartPath::WaitForPartyThenStart;
}

bool UgcCustomMapApplyPolicy::IsMissingPrefabPlaceholderSoftError(std::string_view softError) {
    using Platform::Engine::AsciiText;
    // Recognition depends on the wording of the message, so rewording a builder error can change
    // the count. Letter case does not matter: "No Prefab" matches "no prefab".
    return !softError.empty() &&
           (AsciiText::ContainsIgnoringCase(softError, "placeholder") ||
            AsciiText::ContainsIgnoringCase(softError, "no prefab") ||
            AsciiText::ContainsIgnoringCase(softError, "prefab missing"));
}

int UgcCustomMapApplyPolicy::CountMissingPrefabPlaceholderSoftErrors(const std::vector<std::string>* softErrors) {
    // A null list counts as no errors. Below, each message adds at most 1, even if it contains
    // several of the phrases.
    if (softErrors == nullptr) {
        return 0;
    }
    int count = 0;
    for (const std::string& softError : *softErrors) {
        count += IsMissingPrefabPlaceholderSoftError(softError) ? 1 : 0;
    }
    return count;
}

}  // namespace Hobnook::Gameplay::Maps
