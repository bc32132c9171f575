/*
 * Decides from plain facts whether the gate holds, releases or makes the player leave. Decide asks
 * HasKnownMismatch only once the layout is built, and both time limits are measured on the same
 * hold time.
 */
#include "gameplay/maps/testplay/UgcSpawnGateRules.h"

#include "gameplay/maps/UgcPeerMapAgreement.h"

namespace Hobnook::Gameplay::MapEditor {

bool UgcSpawnGateRules::HasKnownMismatch(const Facts& facts) {
    if (facts.requiredMapId.empty() && facts.requiredContentHash.empty()) {
        return false;
    }
    // A blank required hash means nothing to compare yet, not a disagreement.
    const bool hashesDisagree =
        !facts.requiredContentHash.empty() &&
        !Maps::UgcPeerMapAgreement::ContentHashesAgree(facts.localContentHash, facts.requiredContentHash);
    const bool idsDisagree = !Maps::UgcPeerMapAgreement::MapIdsAgree(facts.localMapId, facts.requiredMapId);
    return hashesDisagree || idsDisagree;
}

UgcSpawnGateRules::Step UgcSpawnGateRules::Decide(const Facts& facts) {
    if (facts.layoutGateOpen && facts.agreementOk) {
        return Step::Release;
    }
    // An unbuilt layout skips this short limit and waits for the timeout below.
    if (facts.layoutGateOpen && HasKnownMismatch(facts)) {
        return facts.holdElapsedSeconds > MismatchLeaveSeconds ? Step::LeaveMismatch : Step::Hold;
    }
    return facts.holdElapsedSeconds > AgreementTimeoutSeconds ? Step::LeaveTimeout : Step::Hold;
}

}  // namespace Hobnook::Gameplay::MapEditor
