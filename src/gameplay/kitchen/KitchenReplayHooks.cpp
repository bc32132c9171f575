/*
 * Holds the one receiver of replay events that the whole program shares. Current returns the
 * installed hooks or a built-in default, so callers can report events without a null check. The
 * base methods answer no or do nothing, which lets a recorder override just those it needs.
 */
#include "gameplay/kitchen/KitchenReplayHooks.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Built on the first call, so it is ready even if used during static initialization.
KitchenReplayHooks& DefaultHooks() {
    static KitchenReplayHooks none;
    return none;
}

// Borrowed, not owned: whoever installs hooks must install nullptr or others before destroying
// them, or Current would return a dangling reference.
KitchenReplayHooks* installed = nullptr;

}  // namespace

KitchenReplayHooks& KitchenReplayHooks::Current() {
    return installed != nullptr ? *installed : DefaultHooks();
}

// Replaces the previous hooks without remembering them; to bring them back, the caller must
// install them again.
void KitchenReplayHooks::Install(KitchenReplayHooks* hooks) {
    installed = hooks;
}

bool KitchenReplayHooks::IsPlayback() const {
    return false;
}
bool KitchenReplayHooks::CanRecord() const {
    return false;
}
void KitchenReplayHooks::OnSpawn(const KitchenObject& item, const Vector3& position) {
    (void)item;
    (void)position;
}
void KitchenReplayHooks::OnAttachToPlayer(const KitchenObject& item, const KitchenPlayer& player,
                                          const KitchenHolderRef& origin) {
    (void)item;
    (void)player;
    (void)origin;
}
void KitchenReplayHooks::OnAttachToCounter(const KitchenObject& item, const CounterBase& counter,
                                           const KitchenHolderRef& origin, bool animated) {
    (void)item;
    (void)counter;
    (void)origin;
    (void)animated;
}
void KitchenReplayHooks::OnDelete(const KitchenObject& item, std::string_view reason) {
    (void)item;
    (void)reason;
}
void KitchenReplayHooks::OnFree(const KitchenObject& item) {
    (void)item;
}
void KitchenReplayHooks::OnCombineCue(const KitchenObject* first, const KitchenObject* second,
                                      std::string_view output, const Vector3& position) {
    (void)first;
    (void)second;
    (void)output;
    (void)position;
}
void KitchenReplayHooks::OnThrowStart(const KitchenObject& item, const KitchenPlayer& thrower,
                                      const Vector3& origin, const Vector3& direction) {
    (void)item;
    (void)thrower;
    (void)origin;
    (void)direction;
}
void KitchenReplayHooks::OnThrowResolve(const KitchenObject& item, std::string_view kind,
                                        const CounterBase& counter) {
    (void)item;
    (void)kind;
    (void)counter;
}
void KitchenReplayHooks::OnPlateAdded(const KitchenObject& item) {
    (void)item;
}

}  // namespace Hobnook::Gameplay::Kitchen
