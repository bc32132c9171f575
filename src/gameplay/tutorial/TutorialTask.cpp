/*
 * Runs the tutorial in the scene: it polls the world, moves the current step forward, reports each
 * finished step and steers a floating arrow to the counter that matters now. Start builds the
 * arrow and records the delivery baseline; after that FrameStep animates the arrow every frame and
 * calls TickState at intervals. A snapshot goes through EvaluateWithSnapshot to ApplyAdvance,
 * which sends the analytics, changes the step and either retargets the arrow or hides it and
 * raises Completed. The arrow's movement is shared: a tween writes x and z, while AnimateArrow
 * writes y and the rotation, and both read _arrowTarget.
 */
#include "gameplay/tutorial/TutorialTask.h"

#include <cmath>
#include <string>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/tutorial/TutorialStepEvaluator.h"
#include "gameplay/tutorial/TutorialWorldObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ResourceGraphics.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Platform::Engine::Log;
using Platform::Render::Material;
using Platform::Render::Shader;

// The identifiers of the steps, for the log.
const char* StepIdentifier(TutorialStep step) {
    // Indexed by the value of TutorialStep, so the order must follow the enum. These differ from
    // StepName, which gives the lower-case names sent to analytics.
    static const char* const names[] = {"PickPlate",  "PlacePlate", "GetMeat",  "CookMeat",
                                        "PlaceMeatOnPlate", "GetCheese", "CutCheese", "PlaceCheeseOnPlate",
                                        "GetBread",   "Merge",      "Deliver",  "Completed"};
    const auto index = static_cast<int>(step);
    return index >= 0 && index < TutorialStepEvaluator::StepCount ? names[index] : "Unknown";
}

// Platform shaders to fall back on when the overlay shader is missing, best first.
std::shared_ptr<Shader> FallbackArrowShader() {
    for (const char* name :
         {"Universal Render Pipeline/Unlit", "Unlit/Transparent", "Unlit/Color", "Sprites/Default"}) {
        if (std::shared_ptr<Shader> shader = Shader::Find(name)) {
            return shader;
        }
    }
    return nullptr;
}

// The overlay shader and the fallbacks do not share one set of properties; skipping absent ones
// lets the same setup run on any of them.
void SetWhenPresent(Material& material, const char* property, float value) {
    if (material.HasProperty(property)) {
        material.SetFloat(property, value);
    }
}

// Alpha blending (source alpha, one minus source alpha), no depth writes, no culling.
void MakeTransparentOverlay(Material& material, int renderQueue) {
    SetWhenPresent(material, "_Surface", 1.0f);
    SetWhenPresent(material, "_Blend", 0.0f);
    SetWhenPresent(material, "_SrcBlend", 5.0f);
    SetWhenPresent(material, "_DstBlend", 10.0f);
    SetWhenPresent(material, "_ZWrite", 0.0f);
    SetWhenPresent(material, "_Cull", 0.0f);
    material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.SetOverrideTag("RenderType", "Transparent");
    material.SetRenderQueue(renderQueue);
}

bool IsZero(const Platform::Engine::Vector3& v) {
    // Compares squared length to avoid a square root and to accept tiny rounding errors as zero.
    return v.SqrMagnitude() < TutorialTask::ZeroTargetSqrMagnitude;
}

}  // namespace

// ------------------------------------------------------------------ statics

Platform::Engine::EngineEvent<>& TutorialTask::Started() {
    // Created on first use and shared by all tasks, so subscriptions outlive any single task until
    // ResetStatics clears them.
    static Platform::Engine::EngineEvent<> event("[TutorialTask] ");
    return event;
}

Platform::Engine::EngineEvent<>& TutorialTask::Completed() {
    static Platform::Engine::EngineEvent<> event("[TutorialTask] ");
    return event;
}

void TutorialTask::ResetStatics() {
    Started().Clear();
    Completed().Clear();
}

// ------------------------------------------------------------------ lifecycle

void TutorialTask::Start() {
    // Both checks only log. The task still starts, so the steps that do not need the absent
    // reference keep working.
    if (recipeBook == nullptr) {
        Log::Error("[TutorialTask] recipeBook is null \u2014 MERGE step will never advance.", this);
    }
    const bool allCounters = plateCounter && tableCounter && meatCounter && stoveCounter && cheeseCounter &&
                             cuttingCounter && breadCounter && deliverCounter;
    if (!allCounters) {
        Log::Error("[TutorialTask] One or more station refs are null \u2014 guidance/steps will break.", this);
    }
    EnsureArrow();
    // Deliveries made before the tutorial must not finish it. If the player already has 3, the
    // baseline is 3 and only a fourth counts.
    _deliveryBaseline = TutorialWorldObserver::DeliverySuccessCount(TutorialWorldObserver::FindLocalPlayer());
    // Gives AnimateArrow a height to hover around even when no guidance target can be found below.
    _arrowTarget = arrow ? arrow->GetTransform().Position() : GetTransform().Position();
    if (arrow) {
        arrow->SetActive(true);
    }
    _started = true;
    Log::Info("[TutorialTask] started at step " + std::string(TutorialStepEvaluator::StepName(_currentStep)), this);
    // Forced, because the first counter could lie within the restart distance of the arrow's own
    // position and would then be ignored.
    UpdateGuidanceTarget(true);
    // Raised last, so listeners find the arrow, the baseline and the first target already in
    // place.
    Started().Raise();
}

void TutorialTask::Update() {
    FrameStep(Platform::Engine::Time::DeltaTime());
}

void TutorialTask::FrameStep(float deltaTime) {
    // After completion both the animation and the polling stop, so the world is no longer searched
    // for a player.
    if (!_started || IsCompleted()) {
        return;
    }
    AnimateArrow(deltaTime);
    _stateCheckAccumulator += deltaTime;
    if (_stateCheckAccumulator >= StateCheckInterval) {
        // The excess is dropped: a long frame runs one check, not several.
        _stateCheckAccumulator = 0.0f;
        TickState();
    }
}

void TutorialTask::OnDisable() {
    // The glide runs in the shared tween driver, not in this component's Update, so disabling the
    // task would not stop it by itself.
    KillArrowMoveTween();
}

void TutorialTask::OnDestroy() {
    KillArrowMoveTween();
}

// ------------------------------------------------------------------ steps

TutorialStep TutorialTask::EvaluateWithSnapshot(const TutorialWorldSnapshot& snap) {
    const TutorialStep finalStep = TutorialStepEvaluator::EvaluateCatchUp(_currentStep, snap);
    // Even without a step change the target can move, for instance when the preferred item on a
    // counter appears or is taken, so guidance is refreshed without force.
    if (finalStep == _currentStep) {
        UpdateGuidanceTarget(false);
    } else {
        ApplyAdvance(_currentStep, finalStep);
    }
    return _currentStep;
}

void TutorialTask::TickState() {
    ++_stateChecks;
    Player::PlayerController* player = TutorialWorldObserver::FindLocalPlayer();
    const TutorialWorldSnapshot snap =
        TutorialWorldObserver::Capture(player, tableCounter.Get(), _deliveryBaseline, recipeBook);
    EvaluateWithSnapshot(snap);
}

// Reports every step between prev and finalStep, not just the last. Going from CookMeat to
// GetCheese sends two events, 3 to 4 and then 4 to 5, so analytics sees no gap.
void TutorialTask::ApplyAdvance(TutorialStep prev, TutorialStep finalStep) {
    if (prev != finalStep && prev != TutorialStep::Completed) {
        for (TutorialStep step = prev;; step = TutorialStepEvaluator::Next(step)) {
            const TutorialStep next = TutorialStepEvaluator::Next(step);
            Telemetry::AnalyticsEvents::TrackTutorialStepCompleted(
                static_cast<int>(step), TutorialStepEvaluator::StepName(step), static_cast<int>(next));
            Log::Info(std::string("[TutorialTask] -> next step: ") + StepIdentifier(next) + " (" +
                          std::string(TutorialStepEvaluator::StepName(next)) + ")",
                      this);
            // The second test ends the loop at Deliver whatever finalStep is. Next never moves
            // beyond Completed, so without it a finalStep that does not lie ahead of prev would
            // loop forever.
            if (next == finalStep || static_cast<int>(step) >= static_cast<int>(TutorialStep::Deliver)) {
                break;
            }
        }
    }
    // Must change before the call below, because UpdateGuidanceTarget picks the counter from
    // _currentStep.
    _currentStep = finalStep;
    if (finalStep != TutorialStep::Completed) {
        UpdateGuidanceTarget(true);
        return;
    }
    KillArrowMoveTween();
    if (arrow) {
        arrow->SetActive(false);
    }
    // The flag is set before raising, so a listener that leads back into this method cannot raise
    // the event a second time.
    if (!_completionRaised) {
        _completionRaised = true;
        Completed().Raise();
    }
}

// Looks up the counter for the current step, asks the observer for a world position and starts a
// glide only if the target has moved far enough or force is set.
void TutorialTask::UpdateGuidanceTarget(bool force) {
    if (!arrow || IsCompleted()) {
        return;
    }
    const Kitchen::CounterBase* counter = CounterForRole(TutorialStepEvaluator::GuidanceRole(_currentStep));
    const Vector3 target = TutorialWorldObserver::GuidanceWorldPosition(
        counter, TutorialStepEvaluator::PreferFoodOnCounterForGuidance(_currentStep));
    // A zero position alone is not proof of failure, since a counter may stand at the origin. Only
    // zero together with no counter means there is nothing to point at, and then the arrow keeps
    // its old target.
    if (IsZero(target) && counter == nullptr) {
        return;
    }
    if (!ShouldRestartArrowMove(_arrowTarget, target, force, ArrowMoveRestartDistance)) {
        return;
    }
    // Stored first because StartArrowMoveTween reads it as its destination. AnimateArrow also
    // takes the new height from it on the next frame, while x and z glide over.
    _arrowTarget = target;
    StartArrowMoveTween();
}

Kitchen::CounterBase* TutorialTask::CounterForRole(TutorialCounterRole role) const {
    switch (role) {
        case TutorialCounterRole::Plate: return plateCounter.Get();
        case TutorialCounterRole::Table: return tableCounter.Get();
        case TutorialCounterRole::Meat: return meatCounter.Get();
        case TutorialCounterRole::Stove: return stoveCounter.Get();
        case TutorialCounterRole::Cheese: return cheeseCounter.Get();
        case TutorialCounterRole::Cutting: return cuttingCounter.Get();
        case TutorialCounterRole::Bread: return breadCounter.Get();
        case TutorialCounterRole::Deliver: return deliverCounter.Get();
    }
    // Reached only for a value outside the enum; a role whose counter is unset returns null from
    // its own case.
    return nullptr;
}

void TutorialTask::EnsureArrow() {
    // An arrow assigned beforehand is kept and used as it is.
    if (!arrow) {
        arrow = BuildGuidanceArrow(&GetTransform());
    }
}

// ------------------------------------------------------------------ arrow

TutorialTask::GameObject* TutorialTask::BuildGuidanceArrow(Transform* parent) {
    GameObject* root = GameObject::Create(ArrowObjectName, parent);
    Transform& transform = root->GetTransform();
    transform.SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform.SetLocalRotation(Quaternion::Identity());
    // Only x and y are enlarged. With z at 1, the outline's local depth offset is not multiplied
    // by the arrow's size.
    transform.SetLocalScale(Vector3(ArrowWorldSize, ArrowWorldSize, 1.0f));

    std::shared_ptr<Platform::Render::Texture2D> texture = Platform::Render::ResourceGraphics::LoadTexture(
        Platform::Engine::ResourceStore::Shared(), ArrowTextureResourcePath);
    if (texture == nullptr) {
        Log::Error(std::string("[TutorialTask] Arrow picture '") + ArrowTextureResourcePath +
                   "' not found in the resources \u2014 the arrow layers will be solid tinted quads.");
    }
    // The same picture is drawn twice, once as a tinted outline with its own scale and depth
    // offset and once as the fill. Depth writes are turned off, so the render queues, not the
    // depth buffer, settle which layer is drawn on top.
    CreateArrowLayer(transform, "Outline", ArrowOutlineTint, ArrowOutlineScale, ArrowOutlineLocalZ,
                     ArrowOutlineRenderQueue, texture);
    CreateArrowLayer(transform, "Fill", ArrowTint, 1.0f, 0.0f, ArrowFillRenderQueue, texture);
    return root;
}

TutorialTask::GameObject* TutorialTask::CreateArrowLayer(Transform& parent, const std::string& name,
                                                         const Color& tint, float localScale, float localZ,
                                                         int renderQueue,
                                                         const std::shared_ptr<Platform::Render::Texture2D>& tex) {
    GameObject* layer = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Quad, &parent);
    layer->SetName(name);
    // The arrow is never in the way of a player's reach probe.
    for (Platform::Physics::Collider* collider : layer->GetComponents<Platform::Physics::Collider>()) {
        Platform::Engine::Object::DestroyImmediate(collider);
    }
    Transform& transform = layer->GetTransform();
    transform.SetLocalPosition(Vector3(0.0f, 0.0f, localZ));
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale(Vector3(localScale, localScale, localScale));

    std::shared_ptr<Shader> overlay = ResolveArrowOverlayShader();
    std::shared_ptr<Shader> shader = overlay != nullptr ? overlay : FallbackArrowShader();
    // Without any shader the layer keeps the material it was created with, and none of the tint,
    // texture or shadow settings below are applied.
    if (shader == nullptr) {
        Log::Error("[TutorialTask] No unlit/transparent shader found \u2014 '" + name +
                   "' layer uses default material.");
        return layer;
    }
    if (overlay == nullptr) {
        Log::Error("[TutorialTask] Arrow layer '" + name + "' uses shader '" + shader->Name() + "' instead of '" +
                   ArrowOverlayShaderName +
                   "' \u2014 drawing without depth test is not guaranteed, the arrow may clip into counters.");
    }
    auto material = std::make_shared<Material>(shader);
    material->SetName("TutorialArrow " + name + " (runtime)");
    material->SetHideAndDontSave(true);
    if (tex != nullptr) {
        material->SetMainTexture(tex);
    }
    // Shaders disagree on the name of their tint: the URP one reads _BaseColor, the older built-in
    // ones _Color. A fallback therefore gets the tint in both, while the overlay gets it in _Color
    // and a neutral white in _BaseColor.
    material->SetColor("_Color", tint);
    // The overlay shader takes its tint from the colour alone.
    material->SetColor("_BaseColor", overlay != nullptr ? Color(1.0f, 1.0f, 1.0f, 1.0f) : tint);
    MakeTransparentOverlay(*material, renderQueue);
    if (auto* renderer = layer->GetComponent<Platform::Render::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
        renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
        renderer->SetReceiveShadows(false);
        renderer->SetLightProbes(Platform::Render::ProbeUsage::Off);
    }
    return layer;
}

// Tries the packaged material first and a lookup by name second. The name is compared in both
// cases, so a different shader is never returned as the overlay; null tells CreateArrowLayer to
// use a fallback and tint it differently.
std::shared_ptr<Shader> TutorialTask::ResolveArrowOverlayShader() {
    std::shared_ptr<Material> packaged = Platform::Render::ResourceGraphics::LoadMaterial(
        Platform::Engine::ResourceStore::Shared(), ArrowOverlayMaterialResourcePath);
    if (packaged != nullptr && packaged->GetShader() != nullptr &&
        packaged->GetShader()->Name() == ArrowOverlayShaderName) {
        return packaged->GetShader();
    }
    std::shared_ptr<Shader> byName = Shader::Find(ArrowOverlayShaderName);
    if (byName != nullptr && byName->Name() == ArrowOverlayShaderName) {
        return byName;
    }
    return nullptr;
}

void TutorialTask::AnimateArrow(float delta) {
    if (!arrow) {
        return;
    }
    // This is the angle of the sine in radians, not seconds. With a bounce speed of 2 it grows by
    // 2 per second, so one full bounce takes about 3.14 seconds.
    _arrowAnimTime += arrowBounceSpeed * delta;
    Transform& transform = arrow->GetTransform();
    Vector3 position = transform.Position();
    // Only y is changed; x and z are put back as read, so a running glide is not disturbed.
    position.y = ComputeArrowHoverY(_arrowTarget.y, arrowBaseHeight, arrowBounceAmp, _arrowAnimTime);
    transform.SetPosition(position);
    if (Platform::Render::Camera* camera = ResolveArrowCamera()) {
        transform.SetRotation(ComputeArrowBillboard(camera->GetTransform().Rotation()));
    }
}

Platform::Render::Camera* TutorialTask::ResolveArrowCamera() {
    Platform::Render::Camera* cached = _cachedCamera.Get();
    // The main camera is looked up again only when the cached one is gone or switched off, not on
    // every frame.
    if (cached != nullptr && cached->IsActiveAndEnabled()) {
        return cached;
    }
    _cachedCamera = Platform::Render::Camera::Main();
    return _cachedCamera.Get();
}

void TutorialTask::StartArrowMoveTween() {
    if (!arrow) {
        return;
    }
    // Two glides at once would both write x and z and pull the arrow between two targets.
    KillArrowMoveTween();
    _arrowMoveTween = PlayArrowGlide(*arrow, _arrowTarget, EffectiveMoveDuration(arrowMoveDuration));
}

void TutorialTask::KillArrowMoveTween() {
    // Taken out of the member before the kill, so anything that looks at _arrowMoveTween meanwhile
    // already finds it empty.
    std::shared_ptr<Platform::Tween::Tween> running = std::move(_arrowMoveTween);
    _arrowMoveTween = nullptr;
    if (running != nullptr && running->IsActive()) {
        running->Kill(false);
    }
}

std::shared_ptr<Platform::Tween::Tween> TutorialTask::PlayArrowGlide(GameObject& arrowObject, const Vector3& target,
                                                                     float duration) {
    // The callbacks hold a handle instead of the raw pointer, so they can detect that the arrow
    // has been destroyed and do nothing.
    Platform::Engine::Handle<GameObject> glided(&arrowObject);
    // Shared by both callbacks: the first overwrites it with the arrow's position at that moment,
    // and the second measures the glide from it.
    auto from = std::make_shared<Vector3>(arrowObject.GetTransform().Position());
    auto tween = std::make_shared<Platform::Tween::ValueTween>(
        duration,
        [glided, from] {
            if (GameObject* object = glided.Get()) {
                *from = object->GetTransform().Position();
            }
        },
        [glided, from, target](float eased) {
            GameObject* object = glided.Get();
            if (object == nullptr) {
                return;
            }
            Transform& transform = object->GetTransform();
            // Straight interpolation on the eased value: from 2 to 6 at eased 0.9375, x is 2 + 4 *
            // 0.9375 = 5.75.
            const float x = from->x + (target.x - from->x) * eased;
            const float z = from->z + (target.z - from->z) * eased;
            // Takes y from the arrow's current position, because AnimateArrow keeps changing it
            // during the glide.
            transform.SetPosition(ApplyArrowMoveXZ(transform.Position(), x, z));
        });
    tween->SetEase(&TutorialTask::QuarticEaseOut);
    tween->SetLink(arrowObject);
    tween->SetTarget(&arrowObject.GetTransform());
    return Platform::Tween::TweenDriver::Shared().Play(std::move(tween));
}

float TutorialTask::EffectiveMoveDuration(float configured) {
    // Zero, a negative value and NaN all fail the comparison and get the default duration.
    return configured > 0.0f ? configured : ArrowMoveDuration;
}

// ------------------------------------------------------------------ pure rules

bool TutorialTask::ShouldRestartArrowMove(const Vector3& previousTarget, const Vector3& newTarget, bool force,
                                          float threshold) {
    // A distance exactly equal to the threshold does not restart the glide; small shifts of the
    // target are left alone so the arrow does not keep starting over.
    return force || Vector3::Distance(previousTarget, newTarget) > threshold;
}

float TutorialTask::ComputeArrowHoverY(float targetY, float baseHeight, float bounceAmp, float animTime) {
    // With a target height of 1, a base height of 1.5 and an amplitude of 0.2, the arrow swings
    // between 2.3 and 2.7 around 2.5.
    return targetY + baseHeight + std::sin(animTime) * bounceAmp;
}

Platform::Engine::Quaternion TutorialTask::ComputeArrowBillboard(const Quaternion& cameraWorldRotation) {
    // Copying the camera's rotation keeps the flat arrow parallel to the view plane, wherever it
    // is on the screen.
    return cameraWorldRotation;
}

Platform::Engine::Vector3 TutorialTask::ApplyArrowMoveXZ(const Vector3& current, float x, float z) {
    return Vector3(x, current.y, z);
}

bool TutorialTask::IsOutlineFurtherFromCamera(const Vector3& outlineWorldPos, const Vector3& fillWorldPos,
                                              const Vector3& cameraWorldPos) {
    // Squared distances sort the same way as real ones, so no square root is needed. Equal
    // distances give false.
    return (outlineWorldPos - cameraWorldPos).SqrMagnitude() > (fillWorldPos - cameraWorldPos).SqrMagnitude();
}

// Fast at first, slow at the end: 0 gives 0, 0.5 gives 1 - 0.0625 = 0.9375, and 1 gives 1.
float TutorialTask::QuarticEaseOut(float t) {
    const float rest = 1.0f - t;
    return 1.0f - rest * rest * rest * rest;
}

bool TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(std::string_view shaderSource) {
    if (shaderSource.empty()) {
        return false;
    }
    const std::string code = StripShaderComments(shaderSource);
    // Each directive has to occur at least twice outside comments, and the match is exact in case
    // and spacing. A source that mentions one of them only in a comment fails.
    return CountOccurrences(code, "ZTest Always") > 1 && CountOccurrences(code, "ZWrite Off") > 1 &&
           CountOccurrences(code, "Cull Off") > 1;
}

std::string TutorialTask::StripShaderComments(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        if (source.compare(i, 2, "//") == 0) {
            const std::size_t lineEnd = source.find('\n', i);
            if (lineEnd == std::string_view::npos) {
                break;
            }
            // Resuming at the line break keeps the code on both sides apart: "a//b", a break and
            // "c" become "a", the break and "c".
            i = lineEnd;  // the line break itself stays
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t close = source.find("*/", i + 2);
            if (close == std::string_view::npos) {
                break;
            }
            i = close + 2;
            continue;
        }
        out.push_back(source[i]);
        ++i;
    }
    return out;
}

int TutorialTask::CountOccurrences(std::string_view haystack, std::string_view needle) {
    // An empty needle would match everywhere and move the search on by zero, so the loop below
    // would never end.
    if (haystack.empty() || needle.empty()) {
        return 0;
    }
    int count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace Hobnook::Gameplay::Tutorial
