/*
 * Runs the cooking cycle of a heat station and the effects clients show for it. Placing an
 * acceptable item records the recipe's outputs and times and raises IsCooking; ServerTick then
 * advances one timer, first to the cooked item and, where the station has a burn phase, on to the
 * burnt one. Both phases share that timer, and ResetCooking ends a run from any point. Clients
 * follow the synced IsCooking value to hold a sound loop, and the oven also uses it to shake its
 * body around a stored rest position.
 */
#include "gameplay/kitchen/StoveCounter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/StationRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkObject.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

constexpr float CookCompleteShakeIntensity = 0.07f;
constexpr float CookCompleteShakeSeconds = 0.15f;
// Children the stations add for themselves; never the oven body.
constexpr std::array<std::string_view, 8> GeneratedChildNames = {
    "Holder", "CookBar", "WashBar", "FireSmoke", "BlackSmoke", "WhiteSmoke", "HolderPoint", "holderPoint"};

// Lowers the name but not the needle, so the needle must be passed in lower case.
bool NameContainsIgnoringCase(std::string_view name, std::string_view needle) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(needle) != std::string::npos;
}

// Appends a child before its own descendants and leaves out the starting node, so a search through
// the list meets parts in hierarchy order.
void CollectDescendants(Platform::Engine::Transform& node, std::vector<Platform::Engine::Transform*>& out) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Platform::Engine::Transform* child = node.GetChild(i);
        out.push_back(child);
        CollectDescendants(*child, out);
    }
}

}  // namespace

StoveCounter::StoveCounter() {
    IsCooking.OnChange.Subscribe([this](const bool&, const bool& next, bool asServer) {
        WakeServerTick();
        // The host's server-side change is followed by its client-side one.
        if (asServer || !_clientStarted) {
            // A change that comes before the client side has started is dropped here;
            // OnStartClient reads the current value and catches up.
            return;
        }
        if (next) {
            HoldCookingLoop();
        } else {
            ReleaseCookingLoop();
        }
    });
}

// Null when there is no manager or it has no recipes; callers treat both as nothing to cook.
const RecipeBook* StoveCounter::Book() const {
    const KitchenObjectManager* manager = KitchenManager();
    return manager != nullptr ? manager->Recipes() : nullptr;
}

bool StoveCounter::CanStartCooking(const KitchenObject& item) const {
    const RecipeBook* book = Book();
    const bool recipeAllows = book != nullptr && book->Can(item.ObjectType.Value(), CookAction());
    return KitchenGameplayMath::CanStationAccept(true, item.HasPlate(), recipeAllows);
}

// Having an oven recipe for the type is not enough: the ingredients collected on the item must
// also satisfy the book. Unlike the base check, this one does not ask HasPlate.
bool OvenCounter::CanStartCooking(const KitchenObject& item) const {
    const RecipeBook* book = Book();
    const ItemTypeId type = item.ObjectType.Value();
    if (book == nullptr || !book->Can(type, KitchenActionType::Oven)) {
        return false;
    }
    return book->HaveEnoughIngredients(type, item.IngredientTokens());
}

// An item that cannot cook is left where it is, without starting a run.
void StoveCounter::OnObjectPlaced(KitchenObject& item) {
    if (CanStartCooking(item)) {
        StartCooking(item);
    }
}

void StoveCounter::StartCooking(KitchenObject& item) {
    const RecipeBook* book = Book();
    const RecipeEntry* recipe = book != nullptr ? book->FindActionRecipe(item.ObjectType.Value(), CookAction()) : nullptr;
    if (recipe == nullptr) {
        return;
    }
    // Outputs and times are stored for the whole run, so later ticks do not look the recipe up
    // again. A step of 5 with multiplier 1.4 cooks for 5 s and then burns after another 7 s.
    _finishOutput = recipe->output;
    _burnOutput = recipe->failOutput;
    _cookTime = StationRules::CookSeconds(recipe->step);
    // A station without its tuning record burns with the default multiplier.
    _burnTime = StationRules::BurnWindowSeconds(_cookTime, Tuning().burnTimeMultiplier);
    // Timer and item are set before IsCooking changes, because that change wakes the server tick,
    // which relies on both.
    _elapsed = 0.0f;
    _cookingObject = &item;
    IsBurning.Set(false);
    IsCooking.Set(true);
    CookProgress01.Set(0.0f);
}

// Used both when a run completes and when it is cut short. Clearing IsCooking is also what makes
// clients release the sound loop and the oven stop shaking.
void StoveCounter::ResetCooking() {
    IsCooking.Set(false);
    IsBurning.Set(false);
    CookProgress01.Set(0.0f);
    _finishOutput.clear();
    _burnOutput.clear();
    _cookingObject = nullptr;
    _elapsed = 0.0f;
}

void StoveCounter::ServerTick(float dt) {
    if (!IsCooking.Value()) {
        return;
    }
    KitchenObject* item = CurrentObject();
    // The item was taken away or exchanged for another. The run is dropped with its elapsed time,
    // and cooking the item again starts from zero.
    if (item == nullptr || item != _cookingObject.Get()) {
        ResetCooking();
        return;
    }
    _elapsed += dt;
    // In playback the progress still moves up to 1, but this tick neither replaces the item nor
    // changes phase.
    const bool playback = KitchenReplayHooks::Current().IsPlayback();
    if (IsBurning.Value()) {
        // The timer was restarted when burning began, so this is progress through the burn window
        // alone: 3.5 s of 7 s gives 0.5.
        CookProgress01.Set(std::clamp(_elapsed / _burnTime, 0.0f, 1.0f));
        if (_elapsed < _burnTime || playback) {
            return;
        }
        // Copied before the swap, so the report does not depend on what the members hold
        // afterwards.
        const std::string burnt = _burnOutput;
        const std::string intended = _finishOutput;
        const float window = _burnTime;
        ReplaceCurrentObject(burnt);
        Telemetry::AnalyticsEvents::TrackFoodBurned(burnt, intended, window, containerId);
        ResetCooking();
        return;
    }
    CookProgress01.Set(std::clamp(_elapsed / _cookTime, 0.0f, 1.0f));
    if (_elapsed < _cookTime || playback) {
        return;
    }
    FinishCooking();
}

void StoveCounter::FinishCooking() {
    KitchenObject* cooked = ReplaceCurrentObject(_finishOutput);
    // The run must follow the replacement, or the next tick would see an unfamiliar item and reset
    // instead of letting it burn.
    _cookingObject = cooked;
    Telemetry::AnalyticsEvents::TrackDishCooked(_finishOutput, _cookTime,
                                                StationRules::CookStationName(CookAction()), 0);
    if (CookAction() == KitchenActionType::Oven) {
        // -1 stands for no item; clients then still get the cue and the camera shake.
        CookCompleteJuiceObserversRpc.Send(cooked != nullptr ? cooked->ObjectId() : -1);
    }
    // IsCooking stays true while burning, so the tick goes on and the sound loop is not
    // interrupted. Without a burn phase, a burnt output or a cooked item the run ends here.
    if (HasBurnPhase() && !_burnOutput.empty() && cooked != nullptr) {
        _elapsed = 0.0f;
        IsBurning.Set(true);
        CookProgress01.Set(0.0f);
        return;
    }
    ResetCooking();
}

// ---------------------------------------------------------------- every client

void StoveCounter::OnStartClient() {
    _clientStarted = true;
    // A client that starts while something is already cooking has missed the change, so it begins
    // the loop from the current value.
    if (IsCooking.Value()) {
        HoldCookingLoop();
    }
}

void StoveCounter::OnStopClient() {
    _clientStarted = false;
    ReleaseCookingLoop();
}

void StoveCounter::HoldCookingLoop() {
    if (_loopHeld) {
        return;
    }
    // Stores whether the loop really started. If it did not, nothing is stopped later and the next
    // call tries again.
    _loopHeld = KitchenFeelHooks::Current().StartLoop(CookingLoopCue());
}

void StoveCounter::ReleaseCookingLoop() {
    // Makes repeated releases harmless: a started loop is stopped once, whether cooking ends or
    // the client stops first.
    if (!_loopHeld) {
        return;
    }
    KitchenFeelHooks::Current().StopLoop(CookingLoopCue());
    _loopHeld = false;
}

void StoveCounter::OnCookCompleteJuice(std::int32_t itemObjectId) {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    feel.PlayCue(KitchenCue::CookComplete);
    // The item may not resolve on this client. In that case just the impact on its visual is
    // skipped.
    if (Platform::Netcode::NetworkObject* found = ResolveObject(Platform::Netcode::NetObjectRef{itemObjectId})) {
        if (KitchenObject* item = found->GetComponent<KitchenObject>()) {
            feel.PlayPlaceImpact(item->VisualRoot());
        }
    }
    feel.ShakeCamera(CookCompleteShakeIntensity, CookCompleteShakeSeconds);
}

// ---------------------------------------------------------------- oven body

void OvenCounter::Start() {
    ResolveShakingPoint();
}

void OvenCounter::CacheOriginal() {
    if (shakingPoint != nullptr) {
        _originalLocalPos = shakingPoint->LocalPosition();
        _originalStored = true;
    }
}

// Picks the part to shake: one already assigned wins, then the first descendant with the oven's
// name, then the part nearest to BodyOrigin. If none qualifies, shakingPoint stays null and
// LateUpdate does nothing.
void OvenCounter::ResolveShakingPoint() {
    if (shakingPoint != nullptr) {
        CacheOriginal();
        return;
    }
    std::vector<Transform*> parts;
    CollectDescendants(GetTransform(), parts);
    Transform* found = nullptr;
    for (Transform* part : parts) {
        if (NameContainsIgnoringCase(part->GetGameObject().Name(), "pizza_oven")) {
            found = part;
            break;
        }
    }
    if (found == nullptr) {
        // Starting at the squared limit means a part must be strictly closer than
        // ShakeResolveMaxDistance to be chosen at all.
        float bestSq = ShakeResolveMaxDistance * ShakeResolveMaxDistance;
        for (Transform* part : parts) {
            const std::string& name = part->GetGameObject().Name();
            // Skips the generated child itself but not its descendants, which are in the list on
            // their own.
            if (std::find(GeneratedChildNames.begin(), GeneratedChildNames.end(), name) != GeneratedChildNames.end()) {
                continue;
            }
            // Measured in the counter's local space, so where the oven stands and which way it
            // faces do not affect the choice.
            const float distanceSq =
                (GetTransform().InverseTransformPoint(part->Position()) - BodyOrigin).SqrMagnitude();
            if (distanceSq < bestSq) {
                bestSq = distanceSq;
                found = part;
            }
        }
    }
    if (found == nullptr) {
        if (!_resolveWarned) {
            _resolveWarned = true;
            Platform::Engine::Log::Warning(ShakeUnresolvedWarning);
        }
        return;
    }
    shakingPoint = found;
    CacheOriginal();
}

// Zeroing the shake time also tells LateUpdate that the body is at rest and its position may be
// captured again.
void OvenCounter::RestoreBody() {
    if (shakingPoint != nullptr && _originalStored) {
        shakingPoint->SetLocalPosition(_originalLocalPos);
    }
    _shakeTime = 0.0f;
}

void OvenCounter::LateUpdate() {
    if (shakingPoint == nullptr || !_originalStored) {
        return;
    }
    if (!IsCooking.Value()) {
        RestoreBody();
        return;
    }
    // The rest position is taken just before a shake begins. Taken in the middle of one, it would
    // include the current offset and the body would creep away.
    if (_shakeTime <= 0.0f) {
        CacheOriginal();
    }
    _shakeTime = std::max(0.0f, _shakeTime + Platform::Engine::Time::DeltaTime());
    // Computed from the rest position rather than the current one, so offsets do not add up from
    // frame to frame.
    shakingPoint->SetLocalPosition(KitchenFeelHooks::Current().OvenBodyLocalPosition(
        _originalLocalPos, _shakeTime, shakeSpeed, shakeIntensity));
}

// LateUpdate does not run while disabled, so a body caught in mid-shake is put back here.
void OvenCounter::OnDisable() {
    RestoreBody();
}

}  // namespace Hobnook::Gameplay::Kitchen
