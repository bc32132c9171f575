/*
 * Begin turns a recipe into a list of steps and shows an arrow, and from then on the frame update
 * moves the arrow and, at short intervals, looks at the kitchen again. Each look first moves
 * _stepIndex past the steps whose results already exist, then finds the place for the current step
 * and glides the arrow there if needed. Progress is read from the objects in the scene, not from
 * events. A zero vector stands for "no place found" between the lookups and Retarget. The glide
 * and the hover both act on the arrow's position and share _arrowTarget.
 */
#include "gameplay/tutorial/RecipeIntroGuidance.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/tutorial/RecipeGuidePlanner.h"
#include "gameplay/tutorial/RecipeIntroProducibility.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "gameplay/tutorial/TutorialWorldObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Kitchen::CounterBase;
using Kitchen::KitchenActionType;
using Kitchen::KitchenObject;
using Kitchen::KitchenObjectState;

// Null and the empty token both answer false, so callers may pass a dish that was not found
// without testing it first.
bool HasToken(const KitchenObject* item, const std::string& token) {
    if (item == nullptr || token.empty()) {
        return false;
    }
    const std::vector<std::string> tokens = item->IngredientTokens();
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Null counts as not carried. A caller that needs an existing item which has been set down must
// test for null as well, as the PlacePlate case does.
bool IsCarried(const KitchenObject* item) {
    return item != nullptr && item->State.Value() == KitchenObjectState::Carried;
}

// Leaves out items that are being destroyed, so that something on its way out neither satisfies a
// step nor is taken for the dish.
bool IsPresent(const KitchenObject* item) {
    return item != nullptr && item->IsAlive() && !item->IsDestroying();
}

}  // namespace

// ------------------------------------------------------------------ control

void RecipeIntroGuidance::Begin(const std::string& output, const Kitchen::RecipeBook* book) {
    _book = book;
    const Kitchen::RecipeEntry* recipe = book != nullptr ? book->FindByOutput(output) : nullptr;
    _dish = recipe != nullptr ? std::optional<Kitchen::RecipeEntry>(*recipe) : std::nullopt;
    // Replaced even when planning fails, so no steps of an earlier recipe remain after an
    // unsuccessful Begin.
    _steps = RecipeGuidePlanner::Plan(output, book);
    _stepIndex = 0;
    if (_steps.empty() || !_dish) {
        Platform::Engine::Log::Warning("[RecipeIntroGuidance] no plan for '" + output +
                                           "' \u2014 arrow guidance off",
                                       this);
        // Also ends a guidance that was running for another dish, since Begin may be called
        // without a StopGuidance in between.
        StopGuidance();
        return;
    }
    _active = true;
    // Built on first use only. StopGuidance hides the arrow without destroying it, so a later
    // Begin shows the same one again.
    if (!_arrow) {
        _arrow = TutorialTask::BuildGuidanceArrow(&GetTransform());
    }
    _arrow->SetActive(true);
    std::string plan;
    for (const GuideStep& step : _steps) {
        plan += (plan.empty() ? "" : " > ") + step.ToString();
    }
    Platform::Engine::Log::Info("[RecipeIntroGuidance] guiding '" + output + "': " + plan, this);
    // Forced, because _arrowTarget may still hold the place of an earlier guidance.
    Retarget(true);
}

// Clearing _active is what makes FrameStep do nothing. The steps and the index stay readable until
// the next Begin. Repeated calls do no harm, and neither does a call before an arrow exists.
void RecipeIntroGuidance::StopGuidance() {
    _active = false;
    KillMoveTween();
    if (_arrow) {
        _arrow->SetActive(false);
    }
}

// ------------------------------------------------------------------ frames

void RecipeIntroGuidance::Update() {
    FrameStep(Platform::Engine::Time::DeltaTime());
}

void RecipeIntroGuidance::FrameStep(float deltaTime) {
    if (!_active) {
        return;
    }
    AnimateArrow(deltaTime);
    // The arrow moves every frame, but the scene is searched only once CheckInterval has built up.
    // With frames of 0.03 s the sum reaches 0.12 on the fourth frame and the check runs; the extra
    // 0.02 is dropped by the reset, not carried over.
    _checkAccumulator += deltaTime;
    if (_checkAccumulator < CheckInterval) {
        return;
    }
    _checkAccumulator = 0.0f;
    const int before = _stepIndex;
    AdvancePastSatisfiedSteps();
    // Called even when the step is the same, because the nearest counter can change as the player
    // walks or as worktops fill up. Only a new step forces the move.
    Retarget(_stepIndex != before);
}

// Nothing in this class advances the tween, so leaving FrameStep uncalled would not stop it.
// _active is left as it is, and guidance goes on from the same step once updates resume.
void RecipeIntroGuidance::OnDisable() {
    KillMoveTween();
}

void RecipeIntroGuidance::OnDestroy() {
    KillMoveTween();
}

// ------------------------------------------------------------------ steps

RecipeIntroGuidance::Objects RecipeIntroGuidance::SceneObjects() {
    // Without a current Runtime the list is empty, no held item or dish is found, and no step
    // counts as satisfied.
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectsOfType<KitchenObject>() : Objects{};
}

bool RecipeIntroGuidance::DishAddsPlate() const {
    return _dish && _dish->addPlate;
}

// One snapshot of the scene serves all steps tested in this pass, and several can be passed at
// once. For a plan of GetItem(leaf), AddToDish(leaf), GetItem(water), AddToDish(water), Deliver, a
// dish that holds leaf moves the index from 0 to 2. The index never goes back here. The size is
// cast to int before the subtraction so that an empty plan gives -1 and the loop does not start.
void RecipeIntroGuidance::AdvancePastSatisfiedSteps() {
    const Objects objects = SceneObjects();
    const KitchenObject* held = FindHeldByLocalPlayer(objects);
    const KitchenObject* dish = FindDishInProgress(objects);
    // The last step, Deliver, is never passed.
    while (_stepIndex < static_cast<int>(_steps.size()) - 1 &&
           IsStepSatisfied(_steps[static_cast<std::size_t>(_stepIndex)], _stepIndex, objects, held, dish)) {
        ++_stepIndex;
    }
}

// Judges a step by what exists now, whoever made it: apart from "held", the objects may belong to
// any player.
bool RecipeIntroGuidance::IsStepSatisfied(const GuideStep& step, int index, const Objects& objects,
                                          const KitchenObject* held, const KitchenObject* dishInProgress) const {
    switch (step.Kind) {
        case GuideStepKind::PickPlate:
            return dishInProgress != nullptr ||
                   (held != nullptr && (held->ObjectType.Value() == "plate" || HasToken(held, "plate")));
        // The null test comes first because IsCarried(nullptr) is false and would otherwise pass
        // for a plate that has been put down.
        case GuideStepKind::PlacePlate: return dishInProgress != nullptr && !IsCarried(dishInProgress);
        case GuideStepKind::GetItem:
            // The raw item may be gone by now, used up by processing or already in the dish.
            // LaterArtifactExists covers that; without it the arrow would send the player back for
            // a second one.
            return (held != nullptr && held->ObjectType.Value() == step.Item) || AnyObjectOfType(objects, step.Item) ||
                   LaterArtifactExists(index, objects, dishInProgress);
        case GuideStepKind::ProcessItem:
            return AnyObjectOfType(objects, step.Produces) || LaterArtifactExists(index, objects, dishInProgress);
        case GuideStepKind::AddToDish:
            // A plated dish must also stand somewhere, while an unplated one counts even in a
            // player's hands. ResolveStepAnchor makes the same distinction and should stay in line
            // with this.
            return HasToken(dishInProgress, step.Item) && (!DishAddsPlate() || !IsCarried(dishInProgress));
        case GuideStepKind::Deliver: return false;
    }
    return false;
}

// Looks for proof that the work on one ingredient has gone beyond this step. The search ends at
// the next AddToDish, which closes that ingredient's group, so other ingredients cannot answer for
// it. In GetItem(ham), Process(ham-Chop->ham_sliced), AddToDish(ham_sliced), asked from the first
// step, a ham_sliced in the scene answers true; failing that, the dish's tokens decide.
bool RecipeIntroGuidance::LaterArtifactExists(int index, const Objects& objects,
                                              const KitchenObject* dishInProgress) const {
    // The max keeps a negative index from turning into a huge unsigned one; -1 starts the search
    // at step 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(index + 1, 0)); i < _steps.size(); ++i) {
        const GuideStep& later = _steps[i];
        if (later.Kind == GuideStepKind::ProcessItem && AnyObjectOfType(objects, later.Produces)) {
            return true;
        }
        if (later.Kind == GuideStepKind::AddToDish) {
            return HasToken(dishInProgress, later.Item);
        }
    }
    // Reached when no AddToDish follows, as for the last processing of a whole dish, which has
    // only Deliver after it.
    return false;
}

// Carried items count as well as those lying about. An empty type matches nothing, so a step
// without a product cannot be passed by an object without a type.
bool RecipeIntroGuidance::AnyObjectOfType(const Objects& objects, const std::string& type) {
    if (type.empty()) {
        return false;
    }
    for (const KitchenObject* item : objects) {
        if (IsPresent(item) && item->ObjectType.Value() == type) {
            return true;
        }
    }
    return false;
}

Player::LocalCharacterControl& RecipeIntroGuidance::Registry() const {
    return localControl != nullptr ? *localControl : Player::LocalCharacterControl::Main();
}

// Both tests are needed: the state tells that the item is in someone's hands, the holder id that
// they are the local character's. The result is a pointer into the scene and is not owned.
KitchenObject* RecipeIntroGuidance::FindHeldByLocalPlayer(const Objects& objects) const {
    const Player::PlayerController* character = Registry().Active();
    if (character == nullptr) {
        return nullptr;
    }
    const int playerId = character->ObjectId();
    for (KitchenObject* item : objects) {
        if (item != nullptr && item->State.Value() == KitchenObjectState::Carried &&
            item->HolderId.Value() == playerId) {
            return item;
        }
    }
    return nullptr;
}

// Takes the first match in scene order. A plated dish is recognised by its "plate" token alone,
// whatever else lies on it; an unplated one by holding at least one direct ingredient of the
// recipe.
KitchenObject* RecipeIntroGuidance::FindDishInProgress(const Objects& objects) const {
    if (!_dish) {
        return nullptr;
    }
    for (KitchenObject* item : objects) {
        if (!IsPresent(item)) {
            continue;
        }
        const std::vector<std::string> tokens = item->IngredientTokens();
        if (tokens.empty()) {
            continue;
        }
        if (_dish->addPlate) {
            if (std::find(tokens.begin(), tokens.end(), "plate") != tokens.end()) {
                return item;
            }
            // Skips the ingredient test below, so that loose bread is not taken for a plated dish
            // that contains bread.
            continue;
        }
        for (const std::string& ingredient : _dish->ingredients) {
            if (ingredient != "plate" && std::find(tokens.begin(), tokens.end(), ingredient) != tokens.end()) {
                return item;
            }
        }
    }
    return nullptr;
}

// ------------------------------------------------------------------ the arrow's place

void RecipeIntroGuidance::Retarget(bool force) {
    // The index test also covers an empty plan, where 0 >= 0 returns before _steps is indexed.
    if (!_arrow || _stepIndex >= static_cast<int>(_steps.size())) {
        return;
    }
    const Vector3 anchor = ResolveStepAnchor(_steps[static_cast<std::size_t>(_stepIndex)]);
    // No suitable counter was found, so the arrow keeps its previous target instead of flying to
    // the world's origin. The next check tries again.
    if (anchor.SqrMagnitude() < TutorialTask::ZeroTargetSqrMagnitude) {
        return;
    }
    // Compares with the end of the last glide, not with where the arrow is now, so a glide still
    // under way is not mistaken for a wrong position.
    if (!TutorialTask::ShouldRestartArrowMove(_arrowTarget, anchor, force, TutorialTask::ArrowMoveRestartDistance)) {
        return;
    }
    _arrowTarget = anchor;
    StartMoveTween();
}

Platform::Engine::Vector3 RecipeIntroGuidance::ResolveStepAnchor(const GuideStep& step) const {
    switch (step.Kind) {
        case GuideStepKind::PickPlate: {
            // A plate crate wins over a sink even if the sink is nearer; the sink is only asked
            // for when there is no such crate.
            CounterBase* crate = NearestFoodSpawn("plate");
            return Anchor(crate != nullptr ? crate : NearestSink());
        }
        case GuideStepKind::PlacePlate: return Anchor(NearestEmptyBaseCounter());
        case GuideStepKind::GetItem: return Anchor(NearestFoodSpawn(step.Item));
        case GuideStepKind::ProcessItem: return Anchor(NearestProcessingCounter(step.Action));
        case GuideStepKind::AddToDish: {
            // Searched again here because Retarget passes only the step. A plated dish still being
            // carried has to be set down first, so the arrow then points to a free worktop instead
            // of the dish.
            const KitchenObject* dish = FindDishInProgress(SceneObjects());
            if (dish != nullptr && (!DishAddsPlate() || !IsCarried(dish))) {
                return dish->GetTransform().Position() + Vector3(0.0f, DishAnchorLift, 0.0f);
            }
            return Anchor(NearestEmptyBaseCounter());
        }
        case GuideStepKind::Deliver: return Anchor(NearestDelivery());
    }
    return Vector3(0.0f, 0.0f, 0.0f);
}

Platform::Engine::Vector3 RecipeIntroGuidance::Anchor(const CounterBase* counter) {
    return counter != nullptr ? TutorialWorldObserver::GuidanceWorldPosition(counter, false) : Vector3(0.0f, 0.0f, 0.0f);
}

// Crates that act as sinks are left out, which keeps the "plate" lookup apart from the sink
// fallback in PickPlate.
CounterBase* RecipeIntroGuidance::NearestFoodSpawn(const std::string& itemType) const {
    std::vector<CounterBase*> candidates;
    for (CounterBase* counter : RecipeIntroProducibility::SceneCounters()) {
        const auto* crate = dynamic_cast<Kitchen::FoodSpawnCounter*>(counter);
        if (crate != nullptr && !crate->IsSink() && crate->ItemType() == itemType) {
            candidates.push_back(counter);
        }
    }
    return Nearest(candidates);
}

// Chop and Pan are done at a CuttingCounter, every other action at a StoveCounter.
// RecipeIntroProducibility::HasStation uses the same split; if the two differ, a recipe can pass
// as producible while the arrow finds no place for it.
CounterBase* RecipeIntroGuidance::NearestProcessingCounter(KitchenActionType action) const {
    const bool boardAction = action == KitchenActionType::Chop || action == KitchenActionType::Pan;
    std::vector<CounterBase*> candidates;
    for (CounterBase* counter : RecipeIntroProducibility::SceneCounters()) {
        if (boardAction) {
            const auto* board = dynamic_cast<Kitchen::CuttingCounter*>(counter);
            if (board != nullptr && board->ActionType() == action) {
                candidates.push_back(counter);
            }
        } else {
            const auto* cooker = dynamic_cast<Kitchen::StoveCounter*>(counter);
            if (cooker != nullptr && cooker->CookAction() == action) {
                candidates.push_back(counter);
            }
        }
    }
    return Nearest(candidates);
}

CounterBase* RecipeIntroGuidance::NearestEmptyBaseCounter() const {
    std::vector<CounterBase*> candidates;
    for (CounterBase* counter : RecipeIntroProducibility::SceneCounters()) {
        // Only the plain worktop, not a kind derived from it.
        if (typeid(*counter) == typeid(Kitchen::BaseCounter) && !counter->HasObject()) {
            candidates.push_back(counter);
        }
    }
    return Nearest(candidates);
}

// Asks every kind of counter through the base class, so it also finds sinks that are not food
// crates.
CounterBase* RecipeIntroGuidance::NearestSink() const {
    std::vector<CounterBase*> candidates;
    for (CounterBase* counter : RecipeIntroProducibility::SceneCounters()) {
        if (counter->IsSink()) {
            candidates.push_back(counter);
        }
    }
    return Nearest(candidates);
}

CounterBase* RecipeIntroGuidance::NearestDelivery() const {
    std::vector<CounterBase*> candidates;
    for (CounterBase* counter : RecipeIntroProducibility::SceneCounters()) {
        if (dynamic_cast<Kitchen::DeliverCounter*>(counter) != nullptr) {
            candidates.push_back(counter);
        }
    }
    return Nearest(candidates);
}

CounterBase* RecipeIntroGuidance::Nearest(const std::vector<CounterBase*>& counters) const {
    const Vector3 from = PlayerPosition();
    CounterBase* best = nullptr;
    // This starting value is never compared, since the first counter that is not null is taken
    // while best is still null. Squared distances are enough for ordering: 2 and 1.5 units away
    // compare as 4 and 2.25.
    float bestDistance = 0.0f;
    for (CounterBase* counter : counters) {
        if (counter == nullptr) {
            continue;
        }
        const float distance = (counter->GetTransform().Position() - from).SqrMagnitude();
        if (best == nullptr || distance < bestDistance) {
            best = counter;
            bestDistance = distance;
        }
    }
    return best;
}

// Without an active character distances are measured from the origin, so a lookup still gives a
// definite counter.
Platform::Engine::Vector3 RecipeIntroGuidance::PlayerPosition() const {
    const Player::PlayerController* character = Registry().Active();
    return character != nullptr ? character->GetTransform().Position() : Vector3(0.0f, 0.0f, 0.0f);
}

// ------------------------------------------------------------------ the arrow's motion

void RecipeIntroGuidance::AnimateArrow(float delta) {
    if (!_arrow) {
        return;
    }
    _bobPhase += BounceSpeed * delta;
    Platform::Engine::Transform& transform = _arrow->GetTransform();
    Vector3 position = transform.Position();
    // The height is worked out afresh from the target, while x and z stay as the glide left them.
    // This lets the arrow bob while it travels.
    position.y = TutorialTask::ComputeArrowHoverY(_arrowTarget.y, BaseHeight, BounceAmp, _bobPhase);
    transform.SetPosition(position);
    Platform::Render::Camera* camera = _cachedCamera.Get();
    // Looks up the main camera again only when the cached one is gone or switched off, as after a
    // change of camera.
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        _cachedCamera = Platform::Render::Camera::Main();
        camera = _cachedCamera.Get();
    }
    if (camera != nullptr) {
        transform.SetRotation(TutorialTask::ComputeArrowBillboard(camera->GetTransform().Rotation()));
    }
}

void RecipeIntroGuidance::StartMoveTween() {
    if (!_arrow) {
        return;
    }
    // The old glide must end first, or two tweens would pull the same arrow towards different
    // targets.
    KillMoveTween();
    _moveTween = TutorialTask::PlayArrowGlide(*_arrow, _arrowTarget, MoveDuration);
}

void RecipeIntroGuidance::KillMoveTween() {
    // The local pointer keeps the tween alive through Kill, and the member is already null by
    // then, so a second call finds nothing left to stop.
    std::shared_ptr<Platform::Tween::Tween> running = std::move(_moveTween);
    _moveTween = nullptr;
    if (running != nullptr && running->IsActive()) {
        running->Kill(false);
    }
}

}  // namespace Hobnook::Gameplay::Tutorial
