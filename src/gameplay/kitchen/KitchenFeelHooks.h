#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Kitchen {

// The sounds a kitchen item's moves play.
enum class KitchenCue : int {
    FoodPickup = 0,
    FoodDrop = 1,
    Merge = 2,
    Trash = 3,
    Chop = 4,
    CookComplete = 5,
    Wash = 6,
    PlateDispense = 7,
    DeliverySuccess = 8,
    DeliveryReject = 9,
};

// The cooking loops, one per cue however many stations hold it.
enum class KitchenLoopCue : int { FryLoop = 15, OvenCookingLoop = 16 };

// One merge reveal: the parts of a dish's "Visual" container to animate.
// New and extra parts enter from their entrance poses to the rest scales and
// heights given; lift parts rise out of the way and settle back.
struct AssemblyInsertMotion {
    Platform::Engine::Transform* driver = nullptr;
    std::vector<Platform::Engine::Transform*> liftParts;
    std::vector<float> liftRestY;
    std::vector<Platform::Engine::Transform*> newParts;
    std::vector<Platform::Engine::Vector3> newRestScales;
    std::vector<float> newRestY;
    std::vector<Platform::Engine::Transform*> extraParts;
    std::vector<Platform::Engine::Vector3> extraRestScales;
    std::vector<float> extraRestY;
    float liftHeight = 0.22f;
    float entranceDuration = 0.18f;
    float liftHalfDuration = 0.11f;
    float newDrop = 0.18f;
    float extraDrop = 0.48f;
    float extraEntranceDuration = 0.28f;
};

// The effects and sounds that kitchen items and the object manager ask for
// on every peer. Purely presentational: nothing here changes game state.
// The default does nothing; the game-feel service installs its own.
class KitchenFeelHooks {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;

    virtual ~KitchenFeelHooks() = default;

    // The installed hooks, or the silent default.
    static KitchenFeelHooks& Current();
    // nullptr restores the silent default. The caller keeps ownership.
    static void Install(KitchenFeelHooks* hooks);

    virtual void PlayDestroyShrink(Transform& visual, float duration);
    virtual void PlayCue(KitchenCue cue);
    virtual void PlayCueAt(KitchenCue cue, const Vector3& position);
    // The player's body is found by the effects service from its object id.
    virtual void SquashPickupBody(int playerObjectId);
    virtual void SquashPlaceBody(int playerObjectId);
    virtual void SpawnBurst(int count, const Vector3& position, float lifetime, float speed);
    virtual void SpawnDustRing(const Vector3& position);
    virtual void PlayPostAttachBounce(Transform& visual, float duration);
    virtual void CancelMotion(Transform& target);

    // Stations. visual may be null when the item is not known on this peer.
    virtual void PlayChopPlayerAnim(int playerObjectId, Transform& cuttingSurface, Transform* ingredientVisual,
                                    bool finalSwing);
    virtual void StopChopPlayerAnim(int playerObjectId);
    virtual void PlayChopImpact(Transform* ingredientVisual, bool completed, int chopperObjectId);
    virtual void PlayPlaceImpact(Transform& visual);
    virtual void ShakeCamera(float intensity, float duration);
    // A looping cue shared by reference count; false when it could not start.
    virtual bool StartLoop(KitchenLoopCue cue);
    virtual void StopLoop(KitchenLoopCue cue);
    virtual void SetWashPlayerAnim(int playerObjectId, bool active);
    virtual void PlayDeliveryReject(const Vector3& position);

    // Where the oven body sits while it shakes: the rest position moved by
    // sin(t * speed) * amplitude on x and cos(t * speed * 0.7 + phase) *
    // amplitude on y, the amplitude scaled by the player's shake setting.
    virtual Vector3 OvenBodyLocalPosition(const Vector3& rest, float shakeTime, float speed, float amplitude);

    // Item looks.
    virtual void PlayPlateFoodHop(Transform& food, float height, float halfDuration);
    virtual void PlayPlateScaleIn(Transform& plate, float duration);
    virtual bool ReduceMotion() const;
    virtual bool HasActiveMotion(Transform& target);
    // Starts the reveal and calls onComplete once at its end unless it is
    // cancelled; false when no motion started (the reveal then ends at once).
    virtual bool PlayAssemblyInsert(const AssemblyInsertMotion& motion, std::function<void()> onComplete);

    // ---- looks a counter or item asks for when it is created or targeted ----
    // Every scrolling belt on the counter and its children (inactive ones
    // included) scrolls at this speed.
    virtual void SetBeltScrollSpeed(Platform::Engine::GameObject& counter, float speed);
    // Gives the counter its target highlight unless it or a child has one.
    virtual void EnsureCounterOutline(Platform::Engine::GameObject& counter);
    // Shows or hides the counter's target highlight and, on a food source,
    // the floating model of what it hands out.
    virtual void ShowCounterHighlight(Platform::Engine::GameObject& counter, bool on);
    // Gives an item's model its always-on outline unless it has one.
    virtual void EnsureFoodOutline(Transform& visualRoot);
};

}  // namespace Hobnook::Gameplay::Kitchen
