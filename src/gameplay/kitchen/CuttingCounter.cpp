/*
 * Turns an ingredient on the board into its recipe's output through timed swings run by the
 * server. OnObjectPlaced arms the item, ServerChop ties a player to the board, and ServerTick
 * advances the swing and calls ApplyChop at the impact, which replaces the item on the last chop.
 * StopAutoCut releases the player but keeps the count, while ResetChopping also disarms the board.
 * Clients are told of swings, stops and impacts by observer calls, which drive the animation and
 * hide or show the resting knife.
 */
#include "gameplay/kitchen/CuttingCounter.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "gameplay/kitchen/IMatchPlayState.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/StationRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/render/Renderer.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {

CuttingCounter::CuttingCounter() {
    // NeedsServerTick depends on IsChopping, so a change to it wakes the tick in case the board
    // was asleep.
    IsChopping.OnChange.Subscribe([this](const bool&, const bool&, bool) { WakeServerTick(); });
}

bool CuttingCounter::CanAcceptPlacement(const KitchenObject& held) const {
    const KitchenObjectManager* manager = KitchenManager();
    const RecipeBook* book = manager != nullptr ? manager->Recipes() : nullptr;
    if (book == nullptr) {
        return false;
    }
    const ItemTypeId type = held.ObjectType.Value();
    // The last test asks about Chop whatever the board's own action is, so a pan board also learns
    // whether the item is a chopped one.
    return StationRules::CuttingBoardAccepts(actionType, held.HasPlate(),
                                             book->FindActionRecipe(type, actionType) != nullptr,
                                             book->IsOutputOfAction(type, KitchenActionType::Chop));
}

void CuttingCounter::OnObjectPlaced(KitchenObject& item) {
    // Runs before the early returns, so a plated item or one without a recipe rests on the board
    // unarmed, with nothing left over from the item before it.
    ResetChopping();
    const KitchenObjectManager* manager = KitchenManager();
    const RecipeBook* book = manager != nullptr ? manager->Recipes() : nullptr;
    if (item.HasPlate() || book == nullptr) {
        return;
    }
    const RecipeEntry* recipe = book->FindActionRecipe(item.ObjectType.Value(), actionType);
    if (recipe == nullptr) {
        return;
    }
    _finishOutput = recipe->output;
    _armedObject = &item;
    RequiredChops.Set(StationRules::RequiredChops(recipe->step));
    ChopProgress.Set(0);
    // Set last, once the output, the armed item and the counts that the tick and ServerChop work
    // from are in place.
    IsChopping.Set(true);
    PlayPlaceJuiceObserversRpc.Send(item.ObjectId());
}

void CuttingCounter::ResetChopping() {
    StopAutoCut();
    IsChopping.Set(false);
    ChopProgress.Set(0);
    RequiredChops.Set(0);
    _finishOutput.clear();
    _armedObject = nullptr;
}

void CuttingCounter::StopAutoCut() {
    if (KitchenPlayer* chopper = _chopper.Get()) {
        if (IsServerInitialized()) {
            StopSwingObserversRpc.Send(chopper->ObjectId());
        }
        // The player may already be tied to another board, and that link must survive this one
        // letting go.
        if (chopper->activeCuttingCounter.Get() == this) {
            chopper->activeCuttingCounter = nullptr;
        }
    }
    _chopper = nullptr;
    // The unfinished swing is dropped but ChopProgress is left alone: stopped after 2 of 3 chops,
    // the board needs just one more.
    _swingTime = 0.0f;
    _impactApplied = false;
}

bool CuttingCounter::CanCut(KitchenPlayer* player) const {
    if (player == nullptr || !player->IsActiveAndEnabled() || !player->IsSpawned()) {
        return false;
    }
    const KitchenObjectManager* manager = KitchenManager();
    // ServerChop asks this at the press and ServerTick asks again on every tick with a chopper, so
    // picking an item up mid-swing ends the cycle.
    if (manager == nullptr || manager->HasHeld(player) || !player->CanContinueCutting(*this)) {
        return false;
    }
    const IMatchPlayState* round = IMatchPlayState::Current();
    return StationRules::RoundAllowsWork(round != nullptr, round != nullptr && round->MatchActive(),
                                         round != nullptr ? round->CountdownSecondsLeft() : 0.0f);
}

bool CuttingCounter::ArmedItemGone() const {
    const KitchenObject* item = CurrentObject();
    // Besides an empty board, a different item or an armed one that has gained a plate counts as
    // gone, since the stored output no longer fits it.
    return item == nullptr || item != _armedObject.Get() || item->HasPlate();
}

std::int32_t CuttingCounter::CurrentItemId() const {
    const KitchenObject* item = CurrentObject();
    return item != nullptr ? item->ObjectId() : -1;
}

void CuttingCounter::ServerChop(KitchenPlayer* player) {
    if (!GuardServer("ServerChop")) {
        return;
    }
    if (!IsChopping.Value() || ArmedItemGone()) {
        ResetChopping();
        return;
    }
    // While someone is cutting, a further press changes nothing, even from the same player, so it
    // cannot restart the swing.
    if (AutoCutActive() || !CanCut(player)) {
        return;
    }
    // A player works one board at a time; the board left behind keeps its count.
    if (CounterBase* other = player->activeCuttingCounter.Get(); other != nullptr && other != this) {
        if (CuttingCounter* board = dynamic_cast<CuttingCounter*>(other)) {
            board->StopAutoCut();
        }
    }
    player->activeCuttingCounter = this;
    _chopper = player;
    WakeServerTick();
    // Kept in the board's own space, so ServerTick can turn it back into a world position and a
    // board that moves takes the spot along.
    _standingOffset = GetTransform().InverseTransformPoint(player->PlayerPosition());
    _swingTime = 0.0f;
    _impactApplied = false;
    SwingObserversRpc.Send(player->ObjectId(), CurrentItemId(), RequiredChops.Value() < 2);
}

void CuttingCounter::ServerTick(float dt) {
    CounterBase::ServerTick(dt);
    // Checked before any swing time is added, so a chop never lands on an item that was swapped or
    // taken.
    if (IsChopping.Value() && ArmedItemGone()) {
        ResetChopping();
    }
    KitchenPlayer* chopper = _chopper.Get();
    if (chopper == nullptr) {
        _chopper = nullptr;
        return;
    }
    if (!CanCut(chopper)) {
        StopAutoCut();
        return;
    }
    const Vector3 spot = GetTransform().TransformPoint(_standingOffset);
    if (StationRules::DriftedFromChopSpot((chopper->PlayerPosition() - spot).SqrMagnitude())) {
        StopAutoCut();
        return;
    }
    // A tick without time still runs the stop checks above but moves no swing forward.
    if (dt <= 0.0f) {
        return;
    }
    _swingTime += dt;
    // With ticks of 0.1 s the chop lands on the third, at 0.3, and the fifth, at 0.5, starts the
    // next swing from zero. The extra 0.05 s is dropped, and one long tick counts at most one
    // chop.
    if (!_impactApplied && _swingTime >= ImpactSeconds) {
        _impactApplied = true;
        ApplyChop(chopper);
    }
    // ApplyChop clears _chopper on the last chop, so the member is read again here; the local
    // pointer is still set and would start another swing.
    if (_chopper.Get() != nullptr && _swingTime >= SwingSeconds) {
        _swingTime = 0.0f;
        _impactApplied = false;
        // With 3 chops required and 2 done, 2 + 1 >= 3 marks the coming swing as the final one.
        SwingObserversRpc.Send(chopper->ObjectId(), CurrentItemId(),
                               ChopProgress.Value() + 1 >= RequiredChops.Value());
    }
}

void CuttingCounter::ApplyChop(KitchenPlayer* player) {
    ChopProgress.Set(ChopProgress.Value() + 1);
    const bool completed = ChopProgress.Value() >= RequiredChops.Value();
    // Sent before the replacement, while CurrentItemId still names the ingredient that was hit.
    ChopJuiceObserversRpc.Send(completed, CurrentItemId(), player != nullptr ? player->ObjectId() : -1);
    if (!completed) {
        return;
    }
    // ResetChopping clears both values, so they are copied out for the replacement and the report.
    const std::string output = _finishOutput;
    const int required = RequiredChops.Value();
    ReplaceCurrentObject(output);
    Telemetry::AnalyticsEvents::TrackIngredientChopped(output, required, static_cast<int>(actionType),
                                                       player != nullptr ? player->ObjectId() : 0);
    // The player's link is cut by hand, because StopAutoCut skips that step once _chopper is
    // empty.
    if (KitchenPlayer* chopper = _chopper.Get(); chopper != nullptr && chopper->activeCuttingCounter.Get() == this) {
        chopper->activeCuttingCounter = nullptr;
    }
    // The final swing was announced as such: no stop broadcast.
    _chopper = nullptr;
    ResetChopping();
}

// ---------------------------------------------------------------- every client

Platform::Engine::Transform* CuttingCounter::ResolveItemVisual(std::int32_t itemObjectId) const {
    // An id of -1, which CurrentItemId gives for an empty board, or one that does not resolve
    // falls back to the current item. That pointer is set only on the server, so a pure client
    // gets nullptr there.
    if (itemObjectId >= 0) {
        if (Platform::Netcode::NetworkObject* found = ResolveObject(Platform::Netcode::NetObjectRef{itemObjectId})) {
            if (KitchenObject* item = found->GetComponent<KitchenObject>()) {
                return &item->VisualRoot();
            }
        }
    }
    KitchenObject* current = CurrentObject();
    return current != nullptr ? &current->VisualRoot() : nullptr;
}

void CuttingCounter::CollectRestingKnife() {
    // Set even if no knife is found, so a board without one is searched only once.
    _restingKnifeCollected = true;
    const std::string_view knifeName(RestingKnifeName);
    for (Platform::Render::Renderer* renderer :
         GetGameObject().GetComponentsInChildren<Platform::Render::Renderer>(true)) {
        const std::string& name = renderer->GetGameObject().Name();
        // The whole name must match: "Knife" does, "Knife_01" does not. Only the renderer's name
        // is lowered, so RestingKnifeName has to stay in lower case.
        const bool isKnife = name.size() == knifeName.size() &&
                             std::equal(name.begin(), name.end(), knifeName.begin(), [](char a, char b) {
                                 // The cast is needed because std::tolower is undefined for
                                 // negative values, which a plain char can hold.
                                 return std::tolower(static_cast<unsigned char>(a)) == b;
                             });
        if (isKnife) {
            // The two lists grow together, because PresentCuttingTool pairs them by index.
            _restingKnife.emplace_back(renderer);
            _restingKnifeVisible.push_back(renderer->Enabled());
        }
    }
}

void CuttingCounter::PresentCuttingTool(bool inHand) {
    if (!_restingKnifeCollected) {
        CollectRestingKnife();
    }
    for (std::size_t i = 0; i < _restingKnife.size(); ++i) {
        if (Platform::Render::Renderer* renderer = _restingKnife[i].Get()) {
            renderer->SetEnabled(!inHand && _restingKnifeVisible[i]);
        }
    }
    _restingKnifeShown = !inHand;
    // A swing at 10.0 s sets the return to 10.55 s. The next swing comes about 0.45 s later and
    // moves it on, so the knife stays hidden through a cycle and returns by itself after the last
    // swing, which sends no stop. Zero means no return is pending.
    _restoreKnifeAt =
        inHand ? Platform::Engine::Time::TimeSeconds() + SwingSeconds + KnifeRestoreExtraSeconds : 0.0f;
}

void CuttingCounter::OnSwing(std::int32_t player, std::int32_t ingredient, bool finalSwing) {
    PresentCuttingTool(true);
    KitchenFeelHooks::Current().PlayChopPlayerAnim(player, HolderPoint(), ResolveItemVisual(ingredient), finalSwing);
}

void CuttingCounter::OnStopSwing(std::int32_t player) {
    PresentCuttingTool(false);
    KitchenFeelHooks::Current().StopChopPlayerAnim(player);
}

void CuttingCounter::OnChopJuice(bool completed, std::int32_t ingredient, std::int32_t chopper) {
    KitchenFeelHooks::Current().PlayChopImpact(ResolveItemVisual(ingredient), completed, chopper);
}

void CuttingCounter::OnPlaceJuice(std::int32_t ingredient) {
    if (Transform* visual = ResolveItemVisual(ingredient)) {
        KitchenFeelHooks::Current().PlayPlaceImpact(*visual);
    }
}

void CuttingCounter::LateUpdate() {
    // PresentCuttingTool(false) sets the time back to zero, so this fires once for each hiding.
    if (_restoreKnifeAt > 0.0f && Platform::Engine::Time::TimeSeconds() >= _restoreKnifeAt) {
        PresentCuttingTool(false);
    }
}

void CuttingCounter::OnDisable() {
    if (IsServerInitialized()) {
        // Only the player is released; the armed item and its count stay for when the board is
        // enabled again.
        StopAutoCut();
    }
    // Puts the knife back now and cancels the pending return instead of leaving it to LateUpdate.
    PresentCuttingTool(false);
}

}  // namespace Hobnook::Gameplay::Kitchen
