#pragma once

#include <functional>

#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/presentation/cues/AudioCueId.h"

namespace Hobnook::Gameplay::Presentation {

// Plays the kitchen's effects and sounds through the game feel and audio
// services on every peer. Install it once at start-up.
class KitchenFeelLink : public Kitchen::KitchenFeelHooks {
public:
    static constexpr float CounterOutlineSize = 1.05f;
    static constexpr float FoodOutlineSize = 0.015f;

    // The body root of the player with this network object id, or null.
    using PlayerBodyLookup = std::function<Transform*(int)>;
    void SetPlayerBodyLookup(PlayerBodyLookup lookup) { _bodyLookup = std::move(lookup); }

    static Audio::AudioCueId CueFor(Kitchen::KitchenCue cue);
    static Audio::AudioCueId LoopCueFor(Kitchen::KitchenLoopCue cue);

    void PlayDestroyShrink(Transform& visual, float duration) override;
    void PlayCue(Kitchen::KitchenCue cue) override;
    void PlayCueAt(Kitchen::KitchenCue cue, const Vector3& position) override;
    void SquashPickupBody(int playerObjectId) override;
    void SquashPlaceBody(int playerObjectId) override;
    void SpawnBurst(int count, const Vector3& position, float lifetime, float speed) override;
    void SpawnDustRing(const Vector3& position) override;
    void PlayPostAttachBounce(Transform& visual, float duration) override;
    void CancelMotion(Transform& target) override;
    void PlayChopPlayerAnim(int playerObjectId, Transform& cuttingSurface, Transform* ingredientVisual,
                            bool finalSwing) override;
    void StopChopPlayerAnim(int playerObjectId) override;
    void PlayChopImpact(Transform* ingredientVisual, bool completed, int chopperObjectId) override;
    void PlayPlaceImpact(Transform& visual) override;
    void ShakeCamera(float intensity, float duration) override;
    bool StartLoop(Kitchen::KitchenLoopCue cue) override;
    void StopLoop(Kitchen::KitchenLoopCue cue) override;
    void SetWashPlayerAnim(int playerObjectId, bool active) override;
    void PlayDeliveryReject(const Vector3& position) override;
    Vector3 OvenBodyLocalPosition(const Vector3& rest, float shakeTime, float speed, float amplitude) override;
    void PlayPlateFoodHop(Transform& food, float height, float halfDuration) override;
    void PlayPlateScaleIn(Transform& plate, float duration) override;
    bool ReduceMotion() const override;
    bool HasActiveMotion(Transform& target) override;
    bool PlayAssemblyInsert(const Kitchen::AssemblyInsertMotion& motion, std::function<void()> onComplete) override;
    void SetBeltScrollSpeed(Platform::Engine::GameObject& counter, float speed) override;
    // A scale outline, black, 1.05 times the model, shown only while targeted.
    void EnsureCounterOutline(Platform::Engine::GameObject& counter) override;
    void ShowCounterHighlight(Platform::Engine::GameObject& counter, bool on) override;
    // On the first mesh renderer under the root, else the first skinned one,
    // else the root: a normal-offset outline, black, 0.015, always on.
    void EnsureFoodOutline(Transform& visualRoot) override;

private:
    PlayerBodyLookup _bodyLookup;
};

// Plays the match's delivery, expiry, music and round-end sounds. The HUD's
// own parts (ticket removal, the countdown overlay) go on to next, when set.
class MatchPresentationLink : public Kitchen::MatchPresentationHooks {
public:
    void SetNext(Kitchen::MatchPresentationHooks* next) { _next = next; }

    void PlayDeliverySuccess(const Vector3& position, int scoreDelta, bool perfect, Kitchen::TeamType team) override;
    void PlayOrderFail() override;
    void NotifyOrderRemoved(int orderId, bool completed) override;
    void PlayCountdownOverlay() override;
    void PlayGameplayMusic() override;
    void StopMusic() override;
    void PlayCue(Kitchen::MatchCue cue) override;
    void WarmParticlePool() override;

private:
    Kitchen::MatchPresentationHooks* _next = nullptr;
};

}  // namespace Hobnook::Gameplay::Presentation
