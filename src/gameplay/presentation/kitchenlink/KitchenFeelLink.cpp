/*
 * Carries out the kitchen's and the match's presentation requests by passing motion, bursts and
 * shakes to the game feel service and cues, loops and music to the audio service. Neither service
 * is stored: the code looks one up when a request comes, and if it is missing the request is
 * dropped or answered with false, so gameplay need not check. Outlines, belt speeds and the food
 * source indicator are set directly on the counter's or item's objects instead. The match link
 * hands ticket removal and the countdown overlay to the next receiver.
 */
#include "gameplay/presentation/kitchenlink/KitchenFeelLink.h"

#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/FeelMotionRunner.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/ScrollingUVBelt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/engine/Color.h"

namespace Hobnook::Gameplay::Presentation {

namespace {

using Audio::AudioCueId;
using Feel::GameFeelService;
using Kitchen::KitchenCue;
using Platform::Engine::Color;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

constexpr Color MergeBurstColor{0.7f, 0.9f, 1.0f, 1.0f};
constexpr Color TrashBurstColor{0.6f, 1.0f, 0.7f, 1.0f};
// These two numbers identify the trash burst in SpawnBurst, so they must equal what the kitchen
// passes for it. If one side changes alone, the burst silently takes the merge colour.
constexpr int TrashBurstCount = 8;
constexpr float TrashBurstLifetime = 0.4f;

// Used by the methods that start or stop effects. The ones that just ask about motion, and
// CancelMotion, go to Instance instead. The result can be null, so callers test it.
GameFeelService* Feel() {
    return GameFeelService::Ensure();
}

}  // namespace

AudioCueId KitchenFeelLink::CueFor(KitchenCue cue) {
    switch (cue) {
        case KitchenCue::FoodPickup:
            return AudioCueId::FoodPickup;
        case KitchenCue::FoodDrop:
            return AudioCueId::FoodDrop;
        case KitchenCue::Merge:
            return AudioCueId::Merge;
        case KitchenCue::Trash:
            return AudioCueId::Trash;
        case KitchenCue::Chop:
            return AudioCueId::Chop;
        case KitchenCue::CookComplete:
            return AudioCueId::OvenDone;
        case KitchenCue::Wash:
            return AudioCueId::WashDish;
        case KitchenCue::PlateDispense:
            return AudioCueId::Plate;
        case KitchenCue::DeliverySuccess:
            return AudioCueId::Cash;
        case KitchenCue::DeliveryReject:
            return AudioCueId::OrderFail;
    }
    // Reached by a value that matches no case. The switch has no default label, so compilers can
    // warn when a new cue is left out.
    return AudioCueId::None;
}

// Whatever is not the oven loop becomes the fry loop, so a new loop cue needs its own branch here
// or it will sound like frying.
AudioCueId KitchenFeelLink::LoopCueFor(Kitchen::KitchenLoopCue cue) {
    return cue == Kitchen::KitchenLoopCue::OvenCookingLoop ? AudioCueId::OvenCookingLoop : AudioCueId::FryLoop;
}

void KitchenFeelLink::PlayDestroyShrink(Transform& visual, float duration) {
    if (GameFeelService* feel = Feel()) {
        feel->Motion().PlayDestroyShrink(&visual, duration);
    }
}

void KitchenFeelLink::PlayCue(KitchenCue cue) {
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        audio->PlayCue(CueFor(cue));
    }
}

// Uses the same cue mapping as PlayCue, but hands the service a world position as well.
void KitchenFeelLink::PlayCueAt(KitchenCue cue, const Vector3& position) {
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        audio->PlayCueAt(CueFor(cue), position);
    }
}

void KitchenFeelLink::SquashPickupBody(int playerObjectId) {
    GameFeelService* feel = Feel();
    // The lookup is empty until SetPlayerBodyLookup is called, and calling an empty std::function
    // throws, hence the test. The lookup may return null for an unknown player; that null goes on
    // to the service.
    if (feel != nullptr && _bodyLookup) {
        feel->SquashPickupBody(_bodyLookup(playerObjectId));
    }
}

void KitchenFeelLink::SquashPlaceBody(int playerObjectId) {
    GameFeelService* feel = Feel();
    if (feel != nullptr && _bodyLookup) {
        feel->SquashPlaceBody(_bodyLookup(playerObjectId));
    }
}

void KitchenFeelLink::SpawnBurst(int count, const Vector3& position, float lifetime, float speed) {
    // The hook carries no colour; the kitchen's two bursts, a merge and a
    // thrown-away item, tell themselves apart by their numbers.
    const bool trash = count == TrashBurstCount && lifetime == TrashBurstLifetime;
    if (GameFeelService* feel = Feel()) {
        // The float comparison is exact: 8 pieces with a lifetime of 0.4f give the green trash
        // colour, while 8 pieces with 0.5f, or 10 with 0.4f, give the blue merge colour.
        feel->SpawnBurst(position, count, trash ? TrashBurstColor : MergeBurstColor, lifetime, speed);
    }
}

void KitchenFeelLink::SpawnDustRing(const Vector3& position) {
    if (GameFeelService* feel = Feel()) {
        feel->SpawnDustRing(position);
    }
}

void KitchenFeelLink::PlayPostAttachBounce(Transform& visual, float duration) {
    if (GameFeelService* feel = Feel()) {
        feel->Motion().PlayPostAttachBounce(&visual, duration);
    }
}

void KitchenFeelLink::CancelMotion(Transform& target) {
    // Asks Instance rather than Feel(); when there is no service, there is no motion to cancel and
    // nothing happens.
    if (GameFeelService* feel = GameFeelService::Instance()) {
        feel->CancelMotion(&target);
    }
}

void KitchenFeelLink::PlayChopPlayerAnim(int playerObjectId, Transform& cuttingSurface, Transform* ingredientVisual,
                                         bool finalSwing) {
    if (GameFeelService* feel = Feel()) {
        // The ingredient is a pointer because there may be none on the board; a null is passed on
        // as it is, while the cutting surface is required.
        feel->PlayChopPlayerAnim(playerObjectId, &cuttingSurface, ingredientVisual, finalSwing);
    }
}

void KitchenFeelLink::StopChopPlayerAnim(int playerObjectId) {
    if (GameFeelService* feel = Feel()) {
        feel->StopChopPlayerAnim(playerObjectId);
    }
}

void KitchenFeelLink::PlayChopImpact(Transform* ingredientVisual, bool completed, int chopperObjectId) {
    if (GameFeelService* feel = Feel()) {
        // The hook has no value for the service's last argument, so it is false for each chop that
        // comes this way.
        feel->PlayChopImpact(ingredientVisual, completed, chopperObjectId, false);
    }
}

void KitchenFeelLink::PlayPlaceImpact(Transform& visual) {
    if (GameFeelService* feel = Feel()) {
        feel->PlayPlaceImpact(&visual);
    }
}

void KitchenFeelLink::ShakeCamera(float intensity, float duration) {
    if (GameFeelService* feel = Feel()) {
        feel->ShakeCamera(intensity, duration);
    }
}

bool KitchenFeelLink::StartLoop(Kitchen::KitchenLoopCue cue) {
    Audio::AudioService* audio = Audio::AudioService::Instance();
    // False means that nothing was started, either because there is no audio service or because
    // the service refused. The service counts starts, so a caller should send one StopLoop for
    // each start that returned true.
    return audio != nullptr && audio->StartLoop(LoopCueFor(cue));
}

void KitchenFeelLink::StopLoop(Kitchen::KitchenLoopCue cue) {
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        // Maps the cue exactly as StartLoop does; otherwise the stop would release a different
        // loop from the one started.
        audio->StopLoop(LoopCueFor(cue));
    }
}

void KitchenFeelLink::SetWashPlayerAnim(int playerObjectId, bool active) {
    if (GameFeelService* feel = Feel()) {
        feel->SetWashPlayerAnim(playerObjectId, active);
    }
}

void KitchenFeelLink::PlayDeliveryReject(const Vector3& position) {
    if (GameFeelService* feel = Feel()) {
        feel->PlayDeliveryReject(position);
    }
}

Vector3 KitchenFeelLink::OvenBodyLocalPosition(const Vector3& rest, float shakeTime, float speed, float amplitude) {
    // The shake scale multiplies the amplitude, so 0.02 at a scale of 0.5 moves the body as 0.01
    // would, and a scale of 0 leaves it at rest.
    return Feel::FeelMotionMath::OvenBodyLocalPosition(rest, true, shakeTime, speed,
                                                       amplitude * GameFeelService::CurrentShakeScale());
}

void KitchenFeelLink::PlayPlateFoodHop(Transform& food, float height, float halfDuration) {
    if (GameFeelService* feel = Feel()) {
        feel->Motion().PlayPlateFoodHop(&food, height, halfDuration);
    }
}

void KitchenFeelLink::PlayPlateScaleIn(Transform& plate, float duration) {
    if (GameFeelService* feel = Feel()) {
        feel->Motion().PlayPlateScaleIn(&plate, duration);
    }
}

bool KitchenFeelLink::ReduceMotion() const {
    GameFeelService* feel = GameFeelService::Instance();
    // Without a feel service there are no settings to read, and the answer is that motion is not
    // reduced.
    return feel != nullptr && feel->Settings().reduceMotion;
}

bool KitchenFeelLink::HasActiveMotion(Transform& target) {
    GameFeelService* feel = GameFeelService::Instance();
    // False also when there is no service, so a caller that waits for a motion to end is not held
    // up for ever.
    return feel != nullptr && feel->Motion().HasActiveMotion(&target);
}

void KitchenFeelLink::SetBeltScrollSpeed(Platform::Engine::GameObject& counter, float speed) {
    // The argument true includes switched-off children, so a belt model that is enabled later
    // already has the right speed.
    for (Visual::ScrollingUVBelt* belt : counter.GetComponentsInChildren<Visual::ScrollingUVBelt>(true)) {
        belt->SetSpeed(speed);
    }
}

void KitchenFeelLink::EnsureCounterOutline(Platform::Engine::GameObject& counter) {
    // An authored outline, on the counter or on a child that may be switched off, is kept with its
    // own settings. The same test makes repeated calls add nothing.
    if (counter.GetComponentInChildren<Visual::MeshOutline>(true) != nullptr) {
        return;
    }
    Visual::MeshOutline* outline = counter.AddComponent<Visual::MeshOutline>();
    // The last three values are always-on, brightness and white filter. With always-on false, the
    // outline stays hidden until ShowCounterHighlight turns it on.
    outline->Configure(Visual::OutlineMode::Scale, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), CounterOutlineSize,
                       false, 1.0f, 0.0f);
}

void KitchenFeelLink::ShowCounterHighlight(Platform::Engine::GameObject& counter, bool on) {
    // Searches as EnsureCounterOutline does, children and switched-off objects included, so it
    // finds the outline that method kept or added. A counter without one is skipped.
    if (Visual::MeshOutline* outline = counter.GetComponentInChildren<Visual::MeshOutline>(true)) {
        outline->SetOutline(on);
    }
    // The indicator sits on the counter itself, never on a child.
    if (Counters::FoodSourceIndicator* indicator = counter.GetComponent<Counters::FoodSourceIndicator>()) {
        indicator->SetVisible(on);
    }
}

void KitchenFeelLink::EnsureFoodOutline(Transform& visualRoot) {
    Platform::Engine::GameObject& root = visualRoot.GetGameObject();
    // One outline anywhere under the root is enough, so calling this again for the same item
    // changes nothing.
    if (root.GetComponentInChildren<Visual::MeshOutline>(true) != nullptr) {
        return;
    }
    Platform::Engine::GameObject* target = &root;
    // Mesh renderers are searched through the whole tree before skinned ones. A model with both
    // kinds therefore gets its outline on the mesh renderer, even if the skinned one comes first
    // in the tree.
    if (auto* mesh = root.GetComponentInChildren<Platform::Render::MeshRenderer>(true)) {
        target = &mesh->GetGameObject();
    } else if (auto* skinned = root.GetComponentInChildren<Platform::Render::SkinnedMeshRenderer>(true)) {
        target = &skinned->GetGameObject();
    }
    Visual::MeshOutline* outline = target->AddComponent<Visual::MeshOutline>();
    outline->Configure(Visual::OutlineMode::NormalOffset, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                       FoodOutlineSize, true, 1.0f, 0.0f);
}

bool KitchenFeelLink::PlayAssemblyInsert(const Kitchen::AssemblyInsertMotion& motion,
                                         std::function<void()> onComplete) {
    GameFeelService* feel = Feel();
    // On false, onComplete is neither called nor kept, so the caller has to finish the reveal
    // itself.
    if (feel == nullptr || motion.driver == nullptr) {
        return false;
    }
    // Copies the motion into the form the runner takes. There are three groups of parts: lifted
    // ones, with their rest heights, and new and extra ones, with rest scales as well as heights.
    // A field added to the kitchen's struct has no effect until it is copied here too.
    Feel::FeelMotionRunner::AssemblyInsert insert;
    insert.driver = motion.driver;
    insert.liftParts = motion.liftParts;
    insert.liftRestYs = motion.liftRestY;
    insert.newParts = motion.newParts;
    insert.newRestScales = motion.newRestScales;
    insert.newRestYs = motion.newRestY;
    insert.extraParts = motion.extraParts;
    insert.extraRestScales = motion.extraRestScales;
    insert.extraRestYs = motion.extraRestY;
    insert.liftHeight = motion.liftHeight;
    insert.entranceDuration = motion.entranceDuration;
    insert.liftHalfDuration = motion.liftHalfDuration;
    insert.newDropOffset = motion.newDrop;
    insert.extraDropOffset = motion.extraDrop;
    insert.extraEntranceDuration = motion.extraEntranceDuration;
    insert.onComplete = std::move(onComplete);
    // With nothing to move, the completion callback runs inside this call, before true is
    // returned, so the caller's state must be ready for it beforehand.
    feel->Motion().PlayAssemblyInsert(std::move(insert));
    return true;
}

// ---- match presentation ----

void MatchPresentationLink::PlayDeliverySuccess(const Vector3& position, int scoreDelta, bool perfect,
                                                Kitchen::TeamType team) {
    if (GameFeelService* feel = Feel()) {
        // Deliveries and failed orders go to the feel service, unlike the cues and music below,
        // which go straight to audio.
        feel->PlayDeliverySuccess(position, scoreDelta, perfect, team);
    }
}

void MatchPresentationLink::PlayOrderFail() {
    if (GameFeelService* feel = Feel()) {
        feel->PlayOrderFail();
    }
}

void MatchPresentationLink::NotifyOrderRemoved(int orderId, bool completed) {
    // The next receiver is not owned. It must outlive this link or be cleared with
    // SetNext(nullptr); while none is set, the call is dropped.
    if (_next != nullptr) {
        _next->NotifyOrderRemoved(orderId, completed);
    }
}

void MatchPresentationLink::PlayCountdownOverlay() {
    if (_next != nullptr) {
        _next->PlayCountdownOverlay();
    }
}

void MatchPresentationLink::PlayGameplayMusic() {
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        audio->PlayMusic(AudioCueId::GameplayMusic);
    }
}

void MatchPresentationLink::StopMusic() {
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        audio->StopMusic();
    }
}

void MatchPresentationLink::PlayCue(Kitchen::MatchCue cue) {
    Audio::AudioService* audio = Audio::AudioService::Instance();
    // Checked once here so that the cases can use the service directly. A cue without a case plays
    // nothing.
    if (audio == nullptr) {
        return;
    }
    switch (cue) {
        case Kitchen::MatchCue::LoseGame:
            audio->PlayCue(AudioCueId::LoseGame);
            break;
        case Kitchen::MatchCue::WinGame:
            audio->PlayCue(AudioCueId::WinGame);
            break;
        case Kitchen::MatchCue::StarClaim:
            audio->PlayCue(AudioCueId::StarClaim);
            break;
    }
}

void MatchPresentationLink::WarmParticlePool() {
    if (GameFeelService* feel = Feel()) {
        feel->WarmParticlePool(-1);
    }
}

}  // namespace Hobnook::Gameplay::Presentation
