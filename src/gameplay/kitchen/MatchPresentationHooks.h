#pragma once

#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// The match's sounds.
enum class MatchCue : int { LoseGame = 0, WinGame = 1, StarClaim = 2 };

// What every client shows of orders and rounds: delivery and expiry
// effects, the HUD's ticket removal, the countdown overlay, music and
// cues. Purely presentational. The default does nothing; the effects
// layer and the HUD install their own.
class MatchPresentationHooks {
public:
    using Vector3 = Platform::Engine::Vector3;

    virtual ~MatchPresentationHooks() = default;

    static MatchPresentationHooks& Current();
    // nullptr restores the default. The caller keeps ownership.
    static void Install(MatchPresentationHooks* hooks);

    virtual void PlayDeliverySuccess(const Vector3& position, int scoreDelta, bool perfect, TeamType team);
    virtual void PlayOrderFail();
    virtual void NotifyOrderRemoved(int orderId, bool completed);
    virtual void PlayCountdownOverlay();
    virtual void PlayGameplayMusic();
    virtual void StopMusic();
    virtual void PlayCue(MatchCue cue);
    virtual void WarmParticlePool();
};

}  // namespace Hobnook::Gameplay::Kitchen
