/*
 * Shows white smoke, or black smoke with a flame, over a stove according to its cooking state.
 * Awake finds the stove, TryBuild makes the effects from templates or in code, and LateUpdate asks
 * StoveVfxRules for the state, places the effects, switches them and sets their strength.
 * SwitchState starts and stops things, while ApplyIntensity sets emission rates and flame alpha.
 * The smoke texture, smoke material, flame quad and fire shader are shared by all stoves, but each
 * stove has its own flame material because its alpha changes per stove. A dedicated server skips
 * building and per-frame work.
 */
#include "gameplay/presentation/visuals/StoveVfxController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/visuals/CounterViews.h"
#include "gameplay/presentation/visuals/MainCameraCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Counters {

namespace {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;
using Platform::Fx::MinMaxCurve;
using Platform::Fx::ParticleSystem;
using Platform::Fx::ParticleSystemRenderer;
using Platform::Fx::StopBehavior;
using Platform::Render::Material;
using Platform::Render::Mesh;
using Platform::Render::Shader;
using Platform::Render::Texture2D;

constexpr Vector3 FlameScale{0.55f, 0.75f, 0.55f};
constexpr Color FallbackFlameColor{1.0f, 0.45f, 0.08f, 0.9f};
// Negative gravity pulls the puffs upward, adding to the climb velocity set in
// SetSmokeBoxAndClimb.
constexpr float SmokeGravity = -0.22f;
// Caps the live puffs of each system built in code. Lifetimes of 0.8 to 1.5 seconds average 1.15,
// so above roughly 17 puffs per second (20 / 1.15) the cap limits the density, not the rate.
constexpr int SmokeMaxParticles = 20;
constexpr float TwoPi = 6.2831853f;

// One set serves every stove, and the assets are made on first need. The flags belong here and not
// in the controller so that a kitchen with many stoves logs each message once, not once per stove.
struct SharedStoveAssets {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Material> smokeMaterial;
    std::shared_ptr<Shader> fireShader;
    std::shared_ptr<Mesh> quad;
    bool toldFallback = false;
    bool warnedFireShader = false;
    bool warnedParticleShader = false;
    bool loggedFirstWhite = false;
};

SharedStoveAssets& Shared() {
    static SharedStoveAssets shared;
    return shared;
}

// The order of the names is the order of preference. The result is null when none of them is
// found, and callers have to handle that.
std::shared_ptr<Shader> FirstShader(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::shared_ptr<Shader> shader = Shader::Find(name)) {
            return shader;
        }
    }
    return nullptr;
}

// Puts a material into alpha blending whichever shader it uses. Shaders expose different
// properties, so each write is guarded by HasProperty, and the presence of _Surface picks which
// keywords are set. The render queue of 3000 is set in both cases, and IsTransparent relies on it.
void MakeTransparent(Material& material) {
    material.SetOverrideTag("RenderType", "Transparent");
    for (const auto& [name, value] :
         {std::pair{"_SrcBlend", 5.0f}, {"_DstBlend", 10.0f}, {"_ZWrite", 0.0f}, {"_Cull", 0.0f}, {"_Mode", 2.0f}}) {
        if (material.HasProperty(name)) {
            material.SetFloat(name, value);
        }
    }
    if (material.HasProperty("_Surface")) {
        material.SetFloat("_Surface", 1.0f);
        if (material.HasProperty("_Blend")) {
            material.SetFloat("_Blend", 0.0f);
        }
        material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
        material.EnableKeyword("_ALPHABLEND_ON");
        material.DisableKeyword("_ALPHATEST_ON");
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    } else {
        material.EnableKeyword("_ALPHABLEND_ON");
        material.DisableKeyword("_ALPHATEST_ON");
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
        material.DisableKeyword("_ALPHAMODULATE_ON");
    }
    material.SetRenderQueue(3000);
}

// Tests for the values MakeTransparent writes, so the two must change together. If they disagreed,
// SmokeMaterial would set the material up again on every call.
bool IsTransparent(const Material& material) {
    if (material.HasProperty("_Mode")) {
        return material.GetFloat("_Mode") == 2.0f && material.RenderQueue() >= 3000;
    }
    return material.RenderQueue() >= 3000;
}

void SetColorWithAlpha(Material& material, float alpha) {
    const char* property = material.HasProperty("_BaseColor") ? "_BaseColor" : "_Color";
    const Color color = material.GetColor(property);
    material.SetColor(property, color.WithAlpha(std::max(alpha, 0.0f)));
}

// Play is skipped for a system that is already running, so a forced switch to the same state
// leaves its playback alone.
void PlaySmoke(ParticleSystem* system) {
    if (system == nullptr) {
        return;
    }
    system->Emission().enabled = true;
    if (!system->IsPlaying()) {
        system->Play();
    }
}

// Stopped smoke vanishes at once, with every system under it.
void StopSmoke(ParticleSystem* system) {
    if (system != nullptr) {
        system->Stop(true, StopBehavior::StopEmittingAndClear);
    }
}

// The puffs come from a low box over the pan and climb, drifting sideways.
void SetSmokeBoxAndClimb(ParticleSystem& system) {
    // Used for template copies and for smoke built in code, so both kinds rise from the same box
    // at the same speeds.
    Platform::Fx::ShapeModule& shape = system.Shape();
    shape.enabled = true;
    shape.shapeType = Platform::Fx::ShapeType::Box;
    shape.scale = StoveVfxRules::SmokeBoxScale;
    shape.rotation = Vector3::Zero();
    shape.randomDirectionAmount = StoveVfxRules::SmokeBoxRandomDirectionAmount;

    Platform::Fx::VelocityOverLifetimeModule& velocity = system.VelocityOverLifetime();
    velocity.enabled = true;
    // World space keeps the climb vertical even if the stove or the template is rotated.
    velocity.space = Platform::Fx::SimulationSpace::World;
    velocity.x = MinMaxCurve::Range(-StoveVfxRules::SmokeTangentialVel, StoveVfxRules::SmokeTangentialVel);
    velocity.y = MinMaxCurve::Range(StoveVfxRules::SmokeClimbVelYMin, StoveVfxRules::SmokeClimbVelYMax);
    velocity.z = MinMaxCurve::Range(-StoveVfxRules::SmokeTangentialVel, StoveVfxRules::SmokeTangentialVel);
}

void SetSmokeRenderer(ParticleSystem& system, const std::shared_ptr<Material>& material) {
    ParticleSystemRenderer* renderer = system.Renderer();
    if (renderer == nullptr) {
        return;
    }
    renderer->SetRenderMode(Platform::Fx::ParticleRenderMode::Billboard);
    renderer->SetSharedMaterial(material);
    renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetEnableGpuInstancing(true);
    renderer->SetSortingFudge(StoveVfxRules::StationSmokeSortingFudge);
}

// The smoke's lifetime fade: its own colour throughout, alpha rising fast and
// thinning out (the envelope StoveVfxRules evaluates).
Platform::Fx::Gradient SmokeFade(const Color& color) {
    Platform::Fx::Gradient fade;
    // Between keys the alpha is interpolated: at 0.31 of its life, halfway from 0.12 to 0.5, a
    // puff has alpha 0.66. The last key is 0, so puffs fade out instead of popping away.
    fade.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{0.28f, 0.0f}, {1.0f, 0.12f}, {0.32f, 0.5f}, {0.0f, 1.0f}});
    return fade;
}

}  // namespace

// ---- shared assets ----

std::shared_ptr<Texture2D> StoveVfxController::SoftSmokeTexture() {
    SharedStoveAssets& shared = Shared();
    if (shared.texture) {
        return shared.texture;
    }
    auto texture = std::make_shared<Texture2D>(StoveVfxRules::SoftSmokeSize, StoveVfxRules::SoftSmokeSize,
                                               Platform::Render::TextureFormat::RGBA32, false);
    texture->SetName(SmokeTextureName);
    texture->SetWrapMode(Platform::Render::TextureWrapMode::Clamp);
    texture->SetFilter(Platform::Render::FilterMode::Bilinear);
    // The bytes hold one alpha value per texel, so their number must match the width times the
    // height given above.
    const std::vector<std::uint8_t> alpha = StoveVfxRules::SoftSmokeAlphaBytes();
    std::vector<Color> pixels;
    pixels.reserve(alpha.size());
    for (std::uint8_t a : alpha) {
        // The colour is pure white and only alpha varies, which lets one texture serve both
        // smokes, with the tint coming from the particle colour. A byte of 51 becomes an alpha of
        // 0.2.
        pixels.emplace_back(1.0f, 1.0f, 1.0f, static_cast<float>(a) / 255.0f);
    }
    texture->SetPixels(pixels);
    texture->Apply(false, true);
    shared.texture = texture;
    return texture;
}

// Returns the one smoke material, making it on the first call. LateUpdate calls this each frame,
// so a cached material that has lost its transparent setup is put right within a frame. A failed
// shader search isn't cached: the result is null and the next call searches again.
std::shared_ptr<Material> StoveVfxController::SmokeMaterial() {
    SharedStoveAssets& shared = Shared();
    if (shared.smokeMaterial) {
        if (!IsTransparent(*shared.smokeMaterial)) {
            MakeTransparent(*shared.smokeMaterial);
        }
        return shared.smokeMaterial;
    }
    std::shared_ptr<Shader> shader =
        FirstShader({"Particles/Standard Unlit", "Universal Render Pipeline/Particles/Unlit", "Sprites/Default"});
    if (!shader) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader);
    material->SetName(SmokeMaterialName);
    material->SetHideAndDontSave(true);
    // Pipelines name the texture and colour properties differently, so each known name is tried
    // and those the shader lacks are skipped.
    for (const char* slot : {"_BaseMap", "_MainTex"}) {
        if (material->HasProperty(slot)) {
            material->SetTexture(slot, SoftSmokeTexture());
        }
    }
    for (const char* colour : {"_BaseColor", "_Color"}) {
        if (material->HasProperty(colour)) {
            material->SetColor(colour, Color::White());
        }
    }
    if (material->HasProperty("_ColorMode")) {
        material->SetFloat("_ColorMode", 0.0f);
    }
    MakeTransparent(*material);
    shared.smokeMaterial = material;
    return material;
}

std::shared_ptr<Mesh> StoveVfxController::FireQuadMesh() {
    SharedStoveAssets& shared = Shared();
    if (shared.quad) {
        return shared.quad;
    }
    auto mesh = std::make_shared<Mesh>(FireQuadName);
    // The quad's origin is the middle of its bottom edge, so the flame's position is its base and
    // scaling makes it grow upward. With FlameScale it is 0.55 wide and reaches 0.75 above that
    // point.
    mesh->SetVertices({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {-0.5f, 1.0f, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    shared.quad = mesh;
    return mesh;
}

// Drops the shared assets, so the next request makes new ones, and clears the once-only flags, so
// each message can be logged again. The camera cache is reset with them because it is static state
// too.
void StoveVfxController::ResetStaticsOnDomainReload() {
    Shared() = SharedStoveAssets{};
    MainCameraCache::Reset();
}

// ---- lifecycle ----

void StoveVfxController::Awake() {
    // Runs before OnEnable, which needs _stove to tell whether this is a dedicated server.
    smokeHeight = StoveVfxRules::ClampSmokeHeight(smokeHeight);
    _stove = FindCounterView<IStoveCounterView>(GetGameObject());
}

bool StoveVfxController::IsDedicatedServer() const {
    // Without a stove view the answer is false, so the effects are still built, though LateUpdate
    // leaves them off.
    return _stove != nullptr && _stove->IsDedicatedServer();
}

void StoveVfxController::OnEnable() {
    if (!IsDedicatedServer()) {
        TryBuild();
    }
}

void StoveVfxController::Start() {
    if (IsDedicatedServer()) {
        return;
    }
    // OnEnable has usually built everything by now, and this call fills in only what is still
    // missing. The forced switch and intensity then put all effects into a known off state,
    // whatever the templates contained.
    TryBuild();
    SwitchState(StoveVfxRules::StateOff, true);
    ApplyIntensity(Feel::GameFeelService::CurrentParticleScale(), 0.0f, true);
}

void StoveVfxController::OnDisable() {
    // LateUpdate stops running once the component is disabled, so the effects have to be stopped
    // here or they would keep playing. Recording the off state also means that, after enabling
    // again, the next LateUpdate sees a change and restarts whatever the stove calls for.
    SwitchState(StoveVfxRules::StateOff, true);
}

// Lasts only until the next LateUpdate: if the stove still calls for smoke and this component is
// enabled, the effects come back on.
void StoveVfxController::ForcePresentationOff() {
    SwitchState(StoveVfxRules::StateOff, true);
}

void StoveVfxController::OnDestroy() {
    SwitchState(StoveVfxRules::StateOff, true);
    _fireMat.reset();
}

ParticleSystem* StoveVfxController::WhiteSmoke() const {
    return _whiteSmoke.Get();
}

ParticleSystem* StoveVfxController::BlackSmoke() const {
    return _blackSmoke.Get();
}

// ---- building ----

float StoveVfxController::TemplateRate(const MinMaxCurve& authoredRate, float fallback) {
    const float rate = authoredRate.MaxValue();
    return rate > 0.01f ? rate : fallback;
}

// Authored smoke plays by the controller's rules only, with the shared puff when there is one.
void StoveVfxController::HardenTemplateSmoke(ParticleSystem& system) {
    Platform::Fx::MainModule& main = system.Main();
    // SwitchState alone decides when smoke plays, so a copy must not start by itself.
    main.playOnAwake = false;
    main.loop = true;
    main.scalingMode = Platform::Fx::ScalingMode::Local;
    // Puffs keep moving while off screen, so the smoke isn't frozen or thin when the camera turns
    // back to it. The authored emission rate isn't touched here, because TryBuild reads it
    // afterwards.
    main.cullingMode = Platform::Fx::CullingMode::AlwaysSimulate;
    system.Emission().enabled = true;
    SetSmokeBoxAndClimb(system);
    if (const std::shared_ptr<Material> material = SmokeMaterial()) {
        SetSmokeRenderer(system, material);
    }
}

ParticleSystem* StoveVfxController::CopySmokeTemplate(const Platform::Engine::ObjectTemplate& prefab,
                                                      const char* name) {
    GameObject* copy = GameObject::Instantiate(prefab, &GetTransform(), false);
    copy->SetName(name);
    ParticleSystem* system = copy->GetComponentInChildren<ParticleSystem>(true);
    // A template without any particle system is useless here. The copy is destroyed and null
    // returned, so TryBuild falls through to smoke built in code.
    if (system == nullptr) {
        Platform::Engine::Object::Destroy(copy);
        return nullptr;
    }
    HardenTemplateSmoke(*system);
    // The copy may have begun playing before playOnAwake was turned off, so it is stopped and its
    // puffs cleared.
    StopSmoke(system);
    return system;
}

void StoveVfxController::CopyFlameTemplate(const Platform::Engine::ObjectTemplate& prefab) {
    GameObject* copy = GameObject::Instantiate(prefab, &GetTransform(), false);
    copy->SetName("FireSmoke");
    auto* renderer = copy->GetComponentInChildren<Platform::Render::MeshRenderer>(true);
    if (renderer == nullptr) {
        Platform::Engine::Object::Destroy(copy);
        return;
    }
    if (const std::shared_ptr<Material> authored = renderer->SharedMaterial()) {
        // The authored material is copied because ApplyIntensity writes alpha into _fireMat.
        // Writing to the original would change every object that uses it.
        _fireMat = std::make_shared<Material>(*authored);
        if (_fireMat->HasProperty("_Cull")) {
            _fireMat->SetFloat("_Cull", 0.0f);
        }
        renderer->SetSharedMaterial(_fireMat);
    }
    // The handle is set only once a renderer was found. When the copy was thrown away it stays
    // empty, and that is how TryBuild knows to build a flame itself.
    _fireRoot = Platform::Engine::Handle<GameObject>(copy);
    copy->SetActive(false);
}

// Can be called repeatedly, since each step runs only for an effect whose handle is still empty.
// Templates go first, and whatever they didn't supply is then built in code.
void StoveVfxController::TryBuild() {
    if (_whiteSmoke && _blackSmoke && _fireRoot) {
        _vfxReady = true;
        return;
    }
    if (whiteSmokePrefab != nullptr && !_whiteSmoke) {
        if (ParticleSystem* white = CopySmokeTemplate(*whiteSmokePrefab, "WhiteSmoke")) {
            _whiteSmoke = Platform::Engine::Handle<ParticleSystem>(white);
            // The base rate must be read right after copying. ApplyIntensity later overwrites the
            // emission rate with a scaled one, and scaling from that would compound.
            _baseWhiteRate = TemplateRate(white->Emission().rateOverTime, StoveVfxRules::BaseWhiteRate);
        }
    }
    if (blackSmokePrefab != nullptr && !_blackSmoke) {
        if (ParticleSystem* black = CopySmokeTemplate(*blackSmokePrefab, "BlackSmoke")) {
            _blackSmoke = Platform::Engine::Handle<ParticleSystem>(black);
            _baseBlackRate = TemplateRate(black->Emission().rateOverTime, StoveVfxRules::BaseBlackRate);
        }
    }
    if (firePrefab != nullptr && !_fireRoot) {
        CopyFlameTemplate(*firePrefab);
    }
    SharedStoveAssets& shared = Shared();
    if ((!_whiteSmoke || !_blackSmoke || !_fireRoot) && !shared.toldFallback) {
        shared.toldFallback = true;
        Log::Info("[StoveVfxController] Smoke and fire templates are not assigned; building the effects at run time.");
    }
    if (!_whiteSmoke) {
        _whiteSmoke = Platform::Engine::Handle<ParticleSystem>(
            BuildSmoke("WhiteSmoke", StoveVfxRules::WhiteSmokeStartColor(), 0.6f, StoveVfxRules::BaseWhiteRate));
        _baseWhiteRate = StoveVfxRules::BaseWhiteRate;
    }
    if (!_blackSmoke) {
        _blackSmoke = Platform::Engine::Handle<ParticleSystem>(
            BuildSmoke("BlackSmoke", StoveVfxRules::BlackSmokeStartColor, 0.64f, StoveVfxRules::BaseBlackRate));
        _baseBlackRate = StoveVfxRules::BaseBlackRate;
    }
    if (!_fireRoot) {
        BuildFlame();
    }
    // One effect is enough to be ready. If no particle shader exists, both smokes stay empty and
    // the flame still works, because the methods that use the handles check for null.
    _vfxReady = _whiteSmoke || _blackSmoke || _fireRoot;
}

// Size is the middle of things, not a limit: for white smoke, 0.6 gives start sizes from 0.54 to
// 0.81, and the size curve then takes each puff from 0.55 to 1.55 times its start size.
ParticleSystem* StoveVfxController::BuildSmoke(const char* name, const Color& color, float size, float rate) {
    const std::shared_ptr<Material> material = SmokeMaterial();
    if (!material) {
        if (!Shared().warnedParticleShader) {
            Shared().warnedParticleShader = true;
            Log::Warning("[StoveVfxController] No particle shader available — runtime smoke skipped.");
        }
        return nullptr;
    }
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&GetTransform(), false);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    Platform::Fx::MainModule& main = system->Main();
    main.playOnAwake = false;
    main.loop = true;
    main.startLifetime = MinMaxCurve::Range(0.8f, 1.5f);
    main.startSpeed = MinMaxCurve::Range(0.15f, 0.45f);
    main.startSize = MinMaxCurve::Range(0.9f * size, 1.35f * size);
    main.startColor = color;
    main.gravityModifier = SmokeGravity;
    main.maxParticles = SmokeMaxParticles;
    // Puffs already released stay where they are in the world when the stove moves, instead of
    // being dragged along with it.
    main.simulationSpace = Platform::Fx::SimulationSpace::World;
    main.scalingMode = Platform::Fx::ScalingMode::Local;
    main.cullingMode = Platform::Fx::CullingMode::AlwaysSimulate;
    // A random turn for each puff, in radians, hides the fact that they all share one texture.
    main.startRotation = MinMaxCurve::Range(0.0f, TwoPi);

    system->Emission().enabled = true;
    system->Emission().rateOverTime = rate;
    system->Emission().bursts.clear();
    SetSmokeBoxAndClimb(*system);

    Platform::Fx::NoiseModule& noise = system->Noise();
    noise.enabled = true;
    noise.strength = 0.18f;
    noise.frequency = 0.4f;
    noise.scrollSpeed = 0.25f;
    noise.damping = true;

    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color = SmokeFade(color);
    system->SizeOverLifetime().enabled = true;
    system->SizeOverLifetime().size =
        MinMaxCurve::FromCurve(1.0f, Platform::Fx::AnimationCurve({{0.0f, 0.55f}, {0.3f, 1.05f}, {1.0f, 1.55f}}));
    SetSmokeRenderer(*system, material);
    // Leaves the new system stopped and empty until SwitchState plays it.
    StopSmoke(system);
    return system;
}

void StoveVfxController::BuildFlame() {
    GameObject* flame = GameObject::Create("FireSmoke");
    flame->GetTransform().SetParent(&GetTransform(), false);
    flame->GetTransform().SetLocalScale(FlameScale);
    flame->AddComponent<Platform::Render::MeshFilter>()->SetSharedMesh(FireQuadMesh());
    auto* renderer = flame->AddComponent<Platform::Render::MeshRenderer>();
    renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);

    SharedStoveAssets& shared = Shared();
    // Only a shader that was found is kept. After a failed search, the next flame to be built
    // searches again.
    if (!shared.fireShader) {
        shared.fireShader = FirstShader({FireShaderResource, FireShaderName});
    }
    if (shared.fireShader) {
        // Each stove gets its own material over the shared shader, because the flame's alpha is
        // set per stove.
        _fireMat = std::make_shared<Material>(shared.fireShader);
        for (const auto& [property, value] :
             {std::pair{"_XTiling", 4.0f}, {"_TimeScale", 3.0f}, {"_TravelSpeed", 1.5f}}) {
            if (_fireMat->HasProperty(property)) {
                _fireMat->SetFloat(property, value);
            }
        }
        if (_fireMat->HasProperty("_BaseColor")) {
            _fireMat->SetColor("_BaseColor", Color::White());
        }
    } else {
        if (!shared.warnedFireShader) {
            shared.warnedFireShader = true;
            Log::Warning(
                "[StoveVfxController] HN/Unlit/FireBillboard not found — fire billboard uses solid unlit fallback.");
        }
        // Without the fire shader the flame becomes a plain coloured quad. If none of these
        // shaders exists either, the quad has no material of ours, and ApplyIntensity skips the
        // alpha.
        std::shared_ptr<Shader> unlit = FirstShader({"Universal Render Pipeline/Unlit", "Unlit/Color", "Sprites/Default"});
        if (unlit) {
            _fireMat = std::make_shared<Material>(unlit);
            _fireMat->SetColor(_fireMat->HasProperty("_BaseColor") ? "_BaseColor" : "_Color", FallbackFlameColor);
        }
    }
    if (_fireMat) {
        if (_fireMat->HasProperty("_Cull")) {
            _fireMat->SetFloat("_Cull", 0.0f);
        }
        renderer->SetSharedMaterial(_fireMat);
    }
    // Registered even without a material, so later TryBuild calls don't stack up more flame
    // objects.
    _fireRoot = Platform::Engine::Handle<GameObject>(flame);
    flame->SetActive(false);
}

// ---- each frame ----

void StoveVfxController::LateUpdate() {
    if (_stove == nullptr || IsDedicatedServer()) {
        return;
    }
    if (!_vfxReady) {
        TryBuild();
        if (!_vfxReady) {
            return;
        }
    }
    // Gives the shared material to any smoke renderer that has none, while authored or already
    // assigned materials are left alone.
    const std::shared_ptr<Material> smoke = SmokeMaterial();
    for (ParticleSystem* system : {_whiteSmoke.Get(), _blackSmoke.Get()}) {
        ParticleSystemRenderer* renderer = system != nullptr ? system->Renderer() : nullptr;
        if (renderer != nullptr && smoke && !renderer->SharedMaterial()) {
            renderer->SetSharedMaterial(smoke);
        }
    }
    const float scale = Feel::GameFeelService::CurrentParticleScale();
    const float progress = _stove->CookProgress01();
    const int visual =
        StoveVfxRules::ResolveVisualState(_stove->IsCooking(), _stove->IsBurning(), _stove->HasBurnPhase(), scale);
    bool changed = false;
    if (visual != StoveVfxRules::StateOff) {
        // Placed before switching, because the puffs live in world space: the first ones would
        // otherwise appear at the old position and stay there.
        PlaceEffects(visual);
        if (visual != _smokeState) {
            SwitchState(visual, true);
            // Forced because the new state may need other rates even when the particle scale
            // hasn't changed. The flag set below then prevents a second pass in the same frame.
            ApplyIntensity(scale, progress, true);
            changed = true;
            if (visual == StoveVfxRules::StateWhite) {
                LogFirstWhiteSmoke(scale, progress);
                // White smoke has no flame to turn, and the intensity is already applied, so
                // nothing is left to do this frame.
                return;
            }
        }
    } else if (_smokeState != StoveVfxRules::StateOff) {
        SwitchState(StoveVfxRules::StateOff, false);
    }
    if (!changed) {
        ApplyIntensity(scale, progress, false);
    }
    if (_smokeState == StoveVfxRules::StateBlackFire) {
        FaceFlameToCamera();
    }
}

// Runs on every frame with a visible effect, so smoke and flame follow the holder point. Only the
// effects of the given state are moved, and the flame is placed relative to the smoke point, not
// to the holder.
void StoveVfxController::PlaceEffects(int state) {
    const Vector3 smokePoint = StoveVfxRules::ResolveSmokeWorldPosition(_stove->HolderPoint().Position(), smokeHeight);
    if (state == StoveVfxRules::StateBlackFire) {
        if (ParticleSystem* black = _blackSmoke.Get()) {
            black->GetTransform().SetPosition(smokePoint);
        }
        if (GameObject* fire = _fireRoot.Get()) {
            fire->GetTransform().SetPosition(
                StoveVfxRules::ResolveFireWorldPosition(smokePoint, StoveVfxRules::FireHeightOffset));
        }
    } else if (state == StoveVfxRules::StateWhite) {
        if (ParticleSystem* white = _whiteSmoke.Get()) {
            white->GetTransform().SetPosition(smokePoint);
        }
    }
}

// The one place where effects start and stop. White smoke and black smoke exclude each other, and
// the flame goes with the black. Missing effects are skipped, so it also works before anything is
// built, as when a server disables this component. Force applies the state again even if it is
// already recorded.
void StoveVfxController::SwitchState(int state, bool force) {
    if (!force && state == _smokeState) {
        return;
    }
    _smokeState = state;
    if (state == StoveVfxRules::StateWhite) {
        PlaySmoke(_whiteSmoke.Get());
    } else {
        StopSmoke(_whiteSmoke.Get());
    }
    if (state == StoveVfxRules::StateBlackFire) {
        PlaySmoke(_blackSmoke.Get());
    } else {
        StopSmoke(_blackSmoke.Get());
    }
    if (GameObject* fire = _fireRoot.Get(); fire != nullptr && fire->ActiveSelf() != (state == StoveVfxRules::StateBlackFire)) {
        fire->SetActive(state == StoveVfxRules::StateBlackFire);
    }
}

void StoveVfxController::ApplyIntensity(float scale, float progress, bool force) {
    const bool white = _smokeState == StoveVfxRules::StateWhite;
    const float whiteRate = white ? StoveVfxRules::ScaledEmissionRate(_baseWhiteRate, scale, progress)
                                  : StoveVfxRules::ScaledEmissionRate(_baseWhiteRate, scale, 0.0f);
    const float blackRate = StoveVfxRules::ScaledBlackEmissionRate(_baseBlackRate, scale);
    // White smoke's rate depends on cooking progress, so it is refreshed each frame. In other
    // states only the particle scale matters: at a steady scale of 1.0 nothing is written, and a
    // drop to 0.5 updates both rates and the flame's alpha.
    if (!force && !white && Mathf::Approximately(scale, _appliedParticleScale)) {
        return;
    }
    if (ParticleSystem* system = _whiteSmoke.Get()) {
        system->Emission().rateOverTime = whiteRate;
    }
    if (ParticleSystem* system = _blackSmoke.Get()) {
        system->Emission().rateOverTime = blackRate;
    }
    if (_fireMat) {
        SetColorWithAlpha(*_fireMat, scale);
    }
    _appliedParticleScale = scale;
}

void StoveVfxController::FaceFlameToCamera() {
    GameObject* fire = _fireRoot.Get();
    Platform::Render::Camera* camera = MainCameraCache::Get();
    if (fire == nullptr || camera == nullptr) {
        return;
    }
    const Platform::Engine::Transform& view = camera->GetTransform();
    const Vector3 toCamera = view.Position() - fire->GetTransform().Position();
    if (toCamera.SqrMagnitude() < 1e-6f) {
        return;
    }
    // Height is dropped so that the flame only turns about the vertical axis and stays upright
    // when the camera looks down on it.
    Vector3 flat(toCamera.x, 0.0f, toCamera.z);
    // With the camera almost straight above, within 0.01 units sideways, the direction is too
    // short to trust. An offset of (0.005, 3, 0.005) has a flat square of 0.00005, below the
    // limit, so the flame faces against the camera's view direction instead. If the camera also
    // looks straight down, the flame keeps its last rotation.
    if (flat.SqrMagnitude() < 1e-4f) {
        const Vector3 forward = view.Forward();
        flat = Vector3(-forward.x, 0.0f, -forward.z);
        if (flat.Magnitude() < 1e-3f) {
            return;
        }
    }
    fire->GetTransform().SetRotation(Quaternion::LookRotation(flat.Normalized(), Vector3::Up()));
}

void StoveVfxController::LogFirstWhiteSmoke(float scale, float progress) {
    SharedStoveAssets& shared = Shared();
    if (shared.loggedFirstWhite) {
        return;
    }
    // Set before the null check, so a missing smoke system is also reported just once.
    shared.loggedFirstWhite = true;
    ParticleSystem* white = _whiteSmoke.Get();
    if (white == nullptr) {
        Log::Warning("[StoveVfxController] state→White but WhiteSmoke PS is null.");
        return;
    }
    char numbers[160];
    const Vector3 position = white->GetTransform().Position();
    // The current rate and the calculated one are logged side by side to show whether
    // ApplyIntensity took effect, so this must run after it. snprintf cuts off text that doesn't
    // fit the buffer instead of writing past its end.
    std::snprintf(numbers, sizeof(numbers), "rate=%.1f intendedRate=%.1f particleCount=%d ",
                  static_cast<double>(white->Emission().rateOverTime.Evaluate(0.0f)),
                  static_cast<double>(StoveVfxRules::ScaledEmissionRate(_baseWhiteRate, scale, progress)),
                  white->ParticleCount());
    char tail[160];
    std::snprintf(tail, sizeof(tail), "scale=%.2f pos=(%.2f, %.2f, %.2f)", static_cast<double>(scale),
                  static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(position.z));
    const ParticleSystemRenderer* renderer = white->Renderer();
    const std::shared_ptr<Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    const std::string shaderName = material && material->GetShader() ? material->GetShader()->Name() : "null";
    Log::Info(std::string("[StoveVfxController] state→White playing=") + (white->IsPlaying() ? "True" : "False") +
              " emitting=" + (white->IsEmitting() ? "True" : "False") + " " + numbers + "mat=" + shaderName + " " +
              tail);
}

}  // namespace Hobnook::Gameplay::Counters
