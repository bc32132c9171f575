#pragma once

#include <cstdint>
#include <string>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/SyncVar.h"

namespace Hobnook::Gameplay::Kitchen {

class RecipeBook;

// The stove: an item with a one-ingredient recipe for the station's action
// cooks on its own once put down and turns into the recipe's output after
// the recipe's time; the output then burns unless taken off within the burn
// window (the cooking time times the burn multiplier). The oven and the rice
// cooker are stoves with their own action; the oven never burns. Progress is
// synchronised for the progress bar and the smoke; every client holds one
// reference on the shared cooking loop while the station cooks.
class StoveCounter : public CounterBase {
public:
    Platform::Netcode::SyncVar<bool> IsCooking{this};
    Platform::Netcode::SyncVar<bool> IsBurning{this};
    Platform::Netcode::SyncVar<float> CookProgress01{this};

    Platform::Netcode::ObserversRpc<std::int32_t> CookCompleteJuiceObserversRpc{
        this, "CookCompleteJuiceObserversRpc", [this](const std::int32_t& item) { OnCookCompleteJuice(item); }};

    StoveCounter();

    virtual KitchenActionType CookAction() const { return KitchenActionType::Fry; }
    virtual bool HasBurnPhase() const { return true; }
    virtual KitchenLoopCue CookingLoopCue() const {
        return CookAction() == KitchenActionType::Oven ? KitchenLoopCue::OvenCookingLoop : KitchenLoopCue::FryLoop;
    }
    virtual bool CanStartCooking(const KitchenObject& item) const;
    bool AllowsBurnPhase() const { return HasBurnPhase(); }
    bool HoldsCookingLoop() const { return _loopHeld; }

    bool CanAcceptPlacement(const KitchenObject& held) const override { return CanStartCooking(held); }
    bool IsCombineReverse() const override { return true; }
    bool RunsLocalTickInReplay() const override { return true; }
    void OnObjectPlaced(KitchenObject& item) override;
    void ServerTick(float dt) override;
    bool NeedsServerTick() const override { return IsCooking.Value(); }
    KitchenGameplayMath::ThrowCounterKind ThrowKind() const override {
        return KitchenGameplayMath::ThrowCounterKind::Stove;
    }
    KitchenActionType StationAction() const override { return CookAction(); }

    void OnStartClient() override;
    void OnStopClient() override;

protected:
    const RecipeBook* Book() const;

private:
    void StartCooking(KitchenObject& item);
    void ResetCooking();
    void FinishCooking();
    void HoldCookingLoop();
    void ReleaseCookingLoop();
    void OnCookCompleteJuice(std::int32_t item);

    float _cookTime = 0.0f;
    float _burnTime = 0.0f;
    float _elapsed = 0.0f;
    std::string _finishOutput;
    std::string _burnOutput;
    Platform::Engine::Handle<KitchenObject> _cookingObject;
    bool _loopHeld = false;
    bool _clientStarted = false;
};

// The oven: only a complete assembled item goes in (its tokens match the
// recipe that makes its type), and it never burns. Its body shakes on every
// client while it cooks.
class OvenCounter : public StoveCounter {
public:
    static constexpr float ShakeResolveMaxDistance = 0.25f;
    static constexpr Vector3 BodyOrigin{0.0f, 0.831f, 0.102295f};
    static constexpr const char* ShakeUnresolvedWarning =
        "OvenCounter: shakingPoint not resolved (no pizza_oven child / origin match). Oven body shake disabled. "
        "Assign shakingPoint in the inspector.";

    Transform* shakingPoint = nullptr;
    float shakeIntensity = 0.02f;
    float shakeSpeed = 15.0f;

    KitchenActionType CookAction() const override { return KitchenActionType::Oven; }
    bool HasBurnPhase() const override { return false; }
    bool CanStartCooking(const KitchenObject& item) const override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    // Finds the oven body: the set one, a child named like "pizza_oven", or
    // the part nearest the body's usual place.
    void ResolveShakingPoint();

private:
    void CacheOriginal();
    void RestoreBody();

    Vector3 _originalLocalPos;
    bool _originalStored = false;
    float _shakeTime = 0.0f;
    bool _resolveWarned = false;
};

// The rice cooker: cooks and burns like a stove, with its own action.
class NoiComCounter : public StoveCounter {
public:
    KitchenActionType CookAction() const override { return KitchenActionType::NoiCom; }
    KitchenLoopCue CookingLoopCue() const override { return KitchenLoopCue::FryLoop; }
};

}  // namespace Hobnook::Gameplay::Kitchen
