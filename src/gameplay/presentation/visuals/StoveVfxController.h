#pragma once

#include <memory>

#include "gameplay/presentation/visuals/StoveVfxRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
struct ObjectTemplate;
}

namespace Platform::Render {
class Material;
class Mesh;
class Texture2D;
}  // namespace Platform::Render

namespace Platform::Fx {
class ParticleSystem;
struct MinMaxCurve;
}  // namespace Platform::Fx

namespace Hobnook::Gameplay::Counters {

class IStoveCounterView;

// A cooking counter's smoke and fire on every client: white steam while the
// food cooks, black smoke and a flame while it burns, scaled by the player's
// particle intensity. Built at run time from two particle systems and a flame
// quad that every stove shares the texture, material and mesh of. A server
// without a client of its own builds nothing.
class StoveVfxController : public Platform::Engine::Component {
public:
    static constexpr const char* SmokeMaterialName = "StoveSoftSmokeMat";
    static constexpr const char* SmokeTextureName = "StoveSoftSmoke";
    static constexpr const char* FireQuadName = "StoveFireQuad";
    static constexpr const char* FireShaderResource = "Shaders/HNFireBillboard";
    static constexpr const char* FireShaderName = "HN/Unlit/FireBillboard";

    float smokeHeight = StoveVfxRules::DefaultSmokeHeight;
    // Optional authored effects; what is missing is built at run time.
    const Platform::Engine::ObjectTemplate* whiteSmokePrefab = nullptr;
    const Platform::Engine::ObjectTemplate* blackSmokePrefab = nullptr;
    const Platform::Engine::ObjectTemplate* firePrefab = nullptr;

    // The emission rate a template's smoke was authored with (a constant, the
    // larger of two, or a curve's largest value at 0, 0.5 and 1), or the
    // fallback when that is 0.01 or less.
    static float TemplateRate(const Platform::Fx::MinMaxCurve& authoredRate, float fallback);
    float BaseWhiteRate() const { return _baseWhiteRate; }
    float BaseBlackRate() const { return _baseBlackRate; }

    int SmokeState() const { return _smokeState; }
    Platform::Fx::ParticleSystem* WhiteSmoke() const;
    Platform::Fx::ParticleSystem* BlackSmoke() const;
    Platform::Engine::GameObject* FireRoot() const { return _fireRoot.Get(); }
    const std::shared_ptr<Platform::Render::Material>& FireMaterial() const { return _fireMat; }
    bool VfxReady() const { return _vfxReady; }

    void ForcePresentationOff();

    // The shared assets, built on first need.
    static std::shared_ptr<Platform::Render::Texture2D> SoftSmokeTexture();
    static std::shared_ptr<Platform::Render::Material> SmokeMaterial();
    static std::shared_ptr<Platform::Render::Mesh> FireQuadMesh();
    static void ResetStaticsOnDomainReload();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsDedicatedServer() const;
    void TryBuild();
    Platform::Fx::ParticleSystem* CopySmokeTemplate(const Platform::Engine::ObjectTemplate& prefab,
                                                    const char* name);
    static void HardenTemplateSmoke(Platform::Fx::ParticleSystem& system);
    void CopyFlameTemplate(const Platform::Engine::ObjectTemplate& prefab);
    Platform::Fx::ParticleSystem* BuildSmoke(const char* name, const Platform::Engine::Color& color, float size,
                                          float rate);
    void BuildFlame();
    void SwitchState(int state, bool force);
    void ApplyIntensity(float scale, float progress, bool force);
    void PlaceEffects(int state);
    void FaceFlameToCamera();
    void LogFirstWhiteSmoke(float scale, float progress);

    IStoveCounterView* _stove = nullptr;
    Platform::Engine::Handle<Platform::Fx::ParticleSystem> _whiteSmoke;
    Platform::Engine::Handle<Platform::Fx::ParticleSystem> _blackSmoke;
    Platform::Engine::Handle<Platform::Engine::GameObject> _fireRoot;
    std::shared_ptr<Platform::Render::Material> _fireMat;
    int _smokeState = -1;
    float _appliedParticleScale = -1.0f;
    float _baseWhiteRate = StoveVfxRules::BaseWhiteRate;
    float _baseBlackRate = StoveVfxRules::BaseBlackRate;
    bool _vfxReady = false;
};

}  // namespace Hobnook::Gameplay::Counters
