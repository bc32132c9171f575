#include "gameplay/kitchen/KitchenFeelHooks.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

KitchenFeelHooks& SilentHooks() {
    static KitchenFeelHooks silent;
    return silent;
}

KitchenFeelHooks* installed = nullptr;

}  // namespace

KitchenFeelHooks& KitchenFeelHooks::Current() {
    return installed != nullptr ? *installed : SilentHooks();
}

void KitchenFeelHooks::Install(KitchenFeelHooks* hooks) {
    installed = hooks;
}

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

}  // namespace Hobnook::Gameplay::Kitchen
