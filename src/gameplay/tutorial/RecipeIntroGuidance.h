#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"
#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/tutorial/GuideStep.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Camera;
}
namespace Platform::Tween {
class Tween;
}
namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class KitchenObject;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}

namespace Hobnook::Gameplay::Tutorial {

// Guides the local player through a recipe a normal level introduces, with
// the tutorial's arrow: it plans the dish, skips the steps the kitchen
// already satisfies, and keeps the arrow over the place of the next action.
// The match HUD's binder makes one object "RecipeIntroGuidance" with it,
// calls Begin on each new intro output and StopGuidance when the intro
// ends. Runs on every peer for its own local player, main thread only.
class RecipeIntroGuidance : public Platform::Engine::Component {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Objects = std::vector<Kitchen::KitchenObject*>;

    static constexpr const char* ObjectName = "RecipeIntroGuidance";
    static constexpr float CheckInterval = 0.1f;
    static constexpr float BounceSpeed = 4.0f;
    static constexpr float BaseHeight = 1.5f;
    static constexpr float BounceAmp = 0.4f;
    static constexpr float MoveDuration = 1.5f;
    static constexpr float DishAnchorLift = 2.0f;

    // The registry of this peer's characters; the main one when unset.
    Player::LocalCharacterControl* localControl = nullptr;

    // ---- control ----
    void Begin(const std::string& output, const Kitchen::RecipeBook* book);
    void StopGuidance();

    // ---- state ----
    int CurrentStepIndex() const { return _stepIndex; }
    const std::vector<GuideStep>& Steps() const { return _steps; }
    bool IsActive() const { return _active; }
    Platform::Engine::GameObject* Arrow() const { return _arrow.Get(); }
    Vector3 ArrowTarget() const { return _arrowTarget; }

    // ---- steps ----
    void AdvancePastSatisfiedSteps();
    bool IsStepSatisfied(const GuideStep& step, int index, const Objects& objects, const Kitchen::KitchenObject* held,
                         const Kitchen::KitchenObject* dishInProgress) const;
    bool LaterArtifactExists(int index, const Objects& objects, const Kitchen::KitchenObject* dishInProgress) const;
    static bool AnyObjectOfType(const Objects& objects, const std::string& type);
    Kitchen::KitchenObject* FindHeldByLocalPlayer(const Objects& objects) const;
    Kitchen::KitchenObject* FindDishInProgress(const Objects& objects) const;

    // ---- the arrow's place ----
    void Retarget(bool force);
    Vector3 ResolveStepAnchor(const GuideStep& step) const;
    static Vector3 Anchor(const Kitchen::CounterBase* counter);
    Kitchen::CounterBase* NearestFoodSpawn(const std::string& itemType) const;
    Kitchen::CounterBase* NearestProcessingCounter(Kitchen::KitchenActionType action) const;
    Kitchen::CounterBase* NearestEmptyBaseCounter() const;
    Kitchen::CounterBase* NearestSink() const;
    Kitchen::CounterBase* NearestDelivery() const;
    // Ties go to the first counter given.
    Kitchen::CounterBase* Nearest(const std::vector<Kitchen::CounterBase*>& counters) const;
    Vector3 PlayerPosition() const;

    // ---- the arrow's motion ----
    void AnimateArrow(float delta);
    void StartMoveTween();
    void KillMoveTween();

    // ---- engine hooks ----
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A frame's work with a given frame time (Update's).
    void FrameStep(float deltaTime);

private:
    Player::LocalCharacterControl& Registry() const;
    bool DishAddsPlate() const;
    static Objects SceneObjects();

    const Kitchen::RecipeBook* _book = nullptr;
    // A copy of the guided recipe, so that it outlives a replaced book.
    std::optional<Kitchen::RecipeEntry> _dish;
    std::vector<GuideStep> _steps;
    int _stepIndex = 0;
    bool _active = false;
    Platform::Engine::Handle<Platform::Engine::GameObject> _arrow;
    Vector3 _arrowTarget;
    float _bobPhase = 0.0f;
    float _checkAccumulator = 0.0f;
    std::shared_ptr<Platform::Tween::Tween> _moveTween;
    Platform::Engine::Handle<Platform::Render::Camera> _cachedCamera;
};

}  // namespace Hobnook::Gameplay::Tutorial
