/*
 * Routes presentation calls to one installed object, or to a shared default whose methods do
 * nothing. The installed pointer is raw and read afresh on each Current() call, so an object must
 * be uninstalled before it is destroyed.
 */
#include "gameplay/kitchen/MatchPresentationHooks.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

MatchPresentationHooks*& Installed() {
    static MatchPresentationHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

MatchPresentationHooks& MatchPresentationHooks::Current() {
    static MatchPresentationHooks defaults;
    return Installed() != nullptr ? *Installed() : defaults;
}

void MatchPresentationHooks::Install(MatchPresentationHooks* hooks) {
    Installed() = hooks;
}

// Empty bodies, not pure virtuals, let an installed object override just the effects it needs.
void MatchPresentationHooks::PlayDeliverySuccess(const Vector3&, int, bool, TeamType) {}
void MatchPresentationHooks::PlayOrderFail() {}
void MatchPresentationHooks::NotifyOrderRemoved(int, bool) {}
void MatchPresentationHooks::PlayCountdownOverlay() {}
void MatchPresentationHooks::PlayGameplayMusic() {}
void MatchPresentationHooks::StopMusic() {}
void MatchPresentationHooks::PlayCue(MatchCue) {}
void MatchPresentationHooks::WarmParticlePool() {}

}  // namespace Hobnook::Gameplay::Kitchen
