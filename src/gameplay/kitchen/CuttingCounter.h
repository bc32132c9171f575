#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "platform/engine/Handle.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Render {
class Renderer;
}

namespace Hobnook::Gameplay::Kitchen {

// The cutting board. An ingredient with a one-ingredient recipe for the
// board's action (Chop, or Pan on pan boards) is armed when put down; a
// player with empty hands pressing Chop starts a swing cycle that counts one
// chop 0.26 s into every 0.45 s swing until the recipe's count, then the
// ingredient turns into the recipe's output. The cycle stops when the player
// drifts away, picks something up, leaves chop range or the match is not
// running; the count is kept for the next press.
class CuttingCounter : public CounterBase {
public:
    static constexpr float SwingSeconds = 0.45f;
    static constexpr float ImpactSeconds = 0.26f;
    static constexpr float StandingTolerance = 0.15f;
    static constexpr float KnifeRestoreExtraSeconds = 0.1f;
    // Renderers with this name (any case) are the knife resting on the board.
    static constexpr const char* RestingKnifeName = "knife";

    KitchenActionType actionType = KitchenActionType::Chop;

    Platform::Netcode::SyncVar<bool> IsChopping{this};
    Platform::Netcode::SyncVar<std::int32_t> ChopProgress{this};
    Platform::Netcode::SyncVar<std::int32_t> RequiredChops{this};

    Platform::Netcode::ObserversRpc<std::int32_t, std::int32_t, bool> SwingObserversRpc{
        this, "SwingObserversRpc",
        [this](const std::int32_t& player, const std::int32_t& ingredient, const bool& finalSwing) {
            OnSwing(player, ingredient, finalSwing);
        }};
    Platform::Netcode::ObserversRpc<std::int32_t> StopSwingObserversRpc{
        this, "StopSwingObserversRpc", [this](const std::int32_t& player) { OnStopSwing(player); }};
    Platform::Netcode::ObserversRpc<bool, std::int32_t, std::int32_t> ChopJuiceObserversRpc{
        this, "ChopJuiceObserversRpc",
        [this](const bool& completed, const std::int32_t& ingredient, const std::int32_t& chopper) {
            OnChopJuice(completed, ingredient, chopper);
        }};
    Platform::Netcode::ObserversRpc<std::int32_t> PlayPlaceJuiceObserversRpc{
        this, "PlayPlaceJuiceObserversRpc", [this](const std::int32_t& ingredient) { OnPlaceJuice(ingredient); }};

    CuttingCounter();

    KitchenActionType ActionType() const { return actionType; }
    void ConfigureActionType(KitchenActionType action) { actionType = action; }
    bool AutoCutActive() const { return _chopper.Get() != nullptr; }
    bool CanCut(KitchenPlayer* player) const;
    // Whether the board's resting knife shows (it hides while an arm swings).
    bool RestingKnifeShown() const { return _restingKnifeShown; }

    bool CanAcceptPlacement(const KitchenObject& held) const override;
    bool IsCombineReverse() const override { return true; }
    void OnObjectPlaced(KitchenObject& item) override;
    void ServerTick(float dt) override;
    bool NeedsServerTick() const override { return IsChopping.Value() || AutoCutActive(); }
    void ServerChop(KitchenPlayer* player) override;
    KitchenGameplayMath::ThrowCounterKind ThrowKind() const override {
        return KitchenGameplayMath::ThrowCounterKind::Cutting;
    }
    KitchenActionType StationAction() const override { return actionType; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void ResetChopping();
    void StopAutoCut();
    void ApplyChop(KitchenPlayer* player);
    bool ArmedItemGone() const;
    std::int32_t CurrentItemId() const;
    Transform* ResolveItemVisual(std::int32_t itemObjectId) const;
    void PresentCuttingTool(bool inHand);

    void OnSwing(std::int32_t player, std::int32_t ingredient, bool finalSwing);
    void OnStopSwing(std::int32_t player);
    void OnChopJuice(bool completed, std::int32_t ingredient, std::int32_t chopper);
    void OnPlaceJuice(std::int32_t ingredient);

    Platform::Engine::Handle<KitchenPlayer> _chopper;
    Vector3 _standingOffset;
    float _swingTime = 0.0f;
    bool _impactApplied = false;
    void CollectRestingKnife();

    bool _restingKnifeShown = true;
    // The board's own knife models, found on first use, and whether each was
    // enabled then (a knife switched off by its author stays off).
    bool _restingKnifeCollected = false;
    std::vector<Platform::Engine::Handle<Platform::Render::Renderer>> _restingKnife;
    std::vector<bool> _restingKnifeVisible;
    float _restoreKnifeAt = 0.0f;
    std::string _finishOutput;
    Platform::Engine::Handle<KitchenObject> _armedObject;
};

}  // namespace Hobnook::Gameplay::Kitchen
