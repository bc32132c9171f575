/*
 * Keeps one shared pointer to the active hooks and falls back to an instance whose methods do
 * nothing, so callers can request effects without a null check.
 */
#include "gameplay/player/PlayerFeelHooks.h"

namespace Hobnook::Gameplay::Player {
namespace {

PlayerFeelHooks& SilentHooks() {
    static PlayerFeelHooks silent;
    return silent;
}

// Not owned, so the object must stay alive until another one or nullptr is installed.
PlayerFeelHooks* installed = nullptr;

}  // namespace

PlayerFeelHooks& PlayerFeelHooks::Current() {
    return installed != nullptr ? *installed : SilentHooks();
}

void PlayerFeelHooks::Install(PlayerFeelHooks* hooks) {
    installed = hooks;
}

bool PlayerFeelHooks::IsInstalled() {
    return installed != nullptr;
}

void PlayerFeelHooks::PlayDash(const Vector3& position, Transform* follow, float trailDuration) {
    (void)position;
    (void)follow;
    (void)trailDuration;
}

void PlayerFeelHooks::SquashPickupBody(Transform& body) {
    (void)body;
}

void PlayerFeelHooks::SquashPlaceBody(Transform& body) {
    (void)body;
}

void PlayerFeelHooks::OfferCameraShake(CameraShake shake) {
    (void)shake;
}

}  // namespace Hobnook::Gameplay::Player
