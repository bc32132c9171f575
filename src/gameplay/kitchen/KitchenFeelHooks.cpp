/*
 * Gives callers a hooks object to talk to at any time, so they need no null check before asking
 * for an effect. Current picks the installed object or a shared silent one, whose base methods
 * ignore the request and, where they report a result, answer false. The oven position is the
 * exception: even the default calculates it.
 */
#include "gameplay/kitchen/KitchenFeelHooks.h"

#include <cmath>

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Built on first use, so it is ready even when called while other files' globals are still being
// initialized.
KitchenFeelHooks& SilentHooks() {
    static KitchenFeelHooks silent;
    return silent;
}

// Not owned; the object must be uninstalled before it is destroyed, or Current would return a
// dangling reference.
KitchenFeelHooks* installed = nullptr;

}  // namespace

// The choice is made on each call, so a reference kept across an Install may point to hooks that
// are no longer in use.
KitchenFeelHooks& KitchenFeelHooks::Current() {
    return installed != nullptr ? *installed : SilentHooks();
}

void KitchenFeelHooks::Install(KitchenFeelHooks* hooks) {
    installed = hooks;
}

// The visual keeps its scale and nothing signals an end, so removing the item cannot depend on
// this effect.
void KitchenFeelHooks::PlayDestroyShrink(Transform& visual, float duration) {
    (void)visual;
    (void)duration;
}
void KitchenFeelHooks::PlayCue(KitchenCue cue) {
    (void)cue;
}
void KitchenFeelHooks::PlayCueAt(KitchenCue cue, const Vector3& position) {
    (void)cue;
    (void)position;
}
void KitchenFeelHooks::SquashPickupBody(int playerObjectId) {
    (void)playerObjectId;
}
void KitchenFeelHooks::SquashPlaceBody(int playerObjectId) {
    (void)playerObjectId;
}
void KitchenFeelHooks::SpawnBurst(int count, const Vector3& position, float lifetime, float speed) {
    (void)count;
    (void)position;
    (void)lifetime;
    (void)speed;
}
void KitchenFeelHooks::SpawnDustRing(const Vector3& position) {
    (void)position;
}
void KitchenFeelHooks::PlayPostAttachBounce(Transform& visual, float duration) {
    (void)visual;
    (void)duration;
}
void KitchenFeelHooks::CancelMotion(Transform& target) {
    (void)target;
}
void KitchenFeelHooks::PlayChopPlayerAnim(int playerObjectId, Transform& cuttingSurface,
                                          Transform* ingredientVisual, bool finalSwing) {
    (void)playerObjectId;
    (void)cuttingSurface;
    (void)ingredientVisual;
    (void)finalSwing;
}
void KitchenFeelHooks::StopChopPlayerAnim(int playerObjectId) {
    (void)playerObjectId;
}
void KitchenFeelHooks::PlayChopImpact(Transform* ingredientVisual, bool completed, int chopperObjectId) {
    (void)ingredientVisual;
    (void)completed;
    (void)chopperObjectId;
}
void KitchenFeelHooks::PlayPlaceImpact(Transform& visual) {
    (void)visual;
}
void KitchenFeelHooks::ShakeCamera(float intensity, float duration) {
    (void)intensity;
    (void)duration;
}
bool KitchenFeelHooks::StartLoop(KitchenLoopCue cue) {
    (void)cue;
    // Tells the caller that no loop is running on its behalf, which is why the default StopLoop
    // has nothing to release.
    return false;
}
void KitchenFeelHooks::StopLoop(KitchenLoopCue cue) {
    (void)cue;
}
void KitchenFeelHooks::SetWashPlayerAnim(int playerObjectId, bool active) {
    (void)playerObjectId;
    (void)active;
}
void KitchenFeelHooks::PlayDeliveryReject(const Vector3& position) {
    (void)position;
}
Platform::Engine::Vector3 KitchenFeelHooks::OvenBodyLocalPosition(const Vector3& rest, float shakeTime, float speed,
                                                                  float amplitude) {
    // The y swing runs at 0.7 of the x rate, so the two drift apart instead of tracing one fixed
    // ellipse. At shakeTime 0 with rest (0, 1, 0) and amplitude 0.02 the result is (0, 1.02, 0):
    // the body starts at its upper limit, not at rest.
    return Vector3(rest.x + std::sin(shakeTime * speed) * amplitude,
                   rest.y + std::cos(shakeTime * speed * 0.7f) * amplitude, rest.z);
}
void KitchenFeelHooks::PlayPlateFoodHop(Transform& food, float height, float halfDuration) {
    (void)food;
    (void)height;
    (void)halfDuration;
}
void KitchenFeelHooks::PlayPlateScaleIn(Transform& plate, float duration) {
    (void)plate;
    (void)duration;
}
bool KitchenFeelHooks::ReduceMotion() const {
    return false;
}
bool KitchenFeelHooks::HasActiveMotion(Transform& target) {
    (void)target;
    // The default starts no motion, so code that waits for one to finish is not held up.
    return false;
}
void KitchenFeelHooks::SetBeltScrollSpeed(Platform::Engine::GameObject& counter, float speed) {
    (void)counter;
    (void)speed;
}
void KitchenFeelHooks::EnsureCounterOutline(Platform::Engine::GameObject& counter) {
    (void)counter;
}
void KitchenFeelHooks::ShowCounterHighlight(Platform::Engine::GameObject& counter, bool on) {
    (void)counter;
    (void)on;
}
void KitchenFeelHooks::EnsureFoodOutline(Transform& visualRoot) {
    (void)visualRoot;
}
bool KitchenFeelHooks::PlayAssemblyInsert(const AssemblyInsertMotion& motion, std::function<void()> onComplete) {
    (void)motion;
    (void)onComplete;
    // The callback is dropped without being called; the false result is what tells the caller to
    // finish the reveal itself.
    return false;
}

}  // namespace Hobnook::Gameplay::Kitchen
