#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterModelTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine
namespace Platform::Render {
class Material;
class Renderer;
class Shader;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Player {

class ICharacterEquipment;

// Owns the visible character of a player: turns a skin id into a model under
// the model root (the child "Model", else the host's own transform), wires
// its animator with the skin's idle and run clips, lets its pose driver learn
// the poses, dresses it, applies the catalog body material, the character
// shader, shadows and outline, and tells the player controller where the
// held item sits. Driven by the appearance sync; dresses itself from the
// saved skin when no sync drives it.
class CharacterSkinApplier : public Platform::Engine::Component {
public:
    struct SkinEntry {
        std::string skinId;
        Config::CharacterModelTemplate modelTemplate;
    };

    static constexpr const char* CharacterUnlitShaderName = "HN/Unlit/Character";
    static constexpr const char* OutlineShaderPrefix = "HN/Unlit/Outline";
    static constexpr float CharacterOutlineSize = 0.02f;
    static constexpr const char* SkinPreferenceKey = "UserData.skin";
    static constexpr const char* ModelRootName = "Model";

    // Hooks for the parts that live elsewhere: the animator driver added
    // beside a model's animator, and the hat and glasses sockets of a model.
    using PoseDriverFactory = std::function<void(Platform::Engine::GameObject& animatorObject)>;
    using EquipmentProvider =
        std::function<ICharacterEquipment*(Platform::Engine::GameObject& model, const std::string& skinId)>;
    static void SetPoseDriverFactory(PoseDriverFactory factory);
    static bool HasPoseDriverFactory();
    static void SetEquipmentProvider(EquipmentProvider provider);
    static bool HasEquipmentProvider();

    std::vector<SkinEntry> skins;
    std::string defaultSkinId = "duck.default";

    // True when a model is shown (also when nothing had to change).
    bool ApplySkin(const std::string& skinId);
    void ApplyAccessories(const std::string& hat, const std::string& glasses);
    void SetModelVisible(bool visible);
    Platform::Engine::Transform* BodyRoot();
    const std::string& DefaultSkinId() const { return defaultSkinId; }
    const std::string& ActiveSkinId() const { return _activeSkinId; }
    Platform::Engine::GameObject* ActiveInstance() const { return _activeInstance.Get(); }
    const std::string& EquippedHat() const { return _equippedHat; }
    const std::string& EquippedGlasses() const { return _equippedGlasses; }

    static std::string NormalizeId(const std::string& skinId);
    static void WireAnimator(Platform::Engine::GameObject* instance, const Config::CharacterCatalog::SkinDef* skin,
                             const std::shared_ptr<Platform::Anim::RuntimeAnimatorController>& baseController);
    static void SampleIdlePose(Platform::Engine::GameObject* instance);
    static void ApplyCatalogBodyMaterial(Platform::Engine::GameObject* root,
                                         const Config::CharacterCatalog::SkinDef* skin);
    static void ApplyInGameCharacterPresentation(Platform::Engine::GameObject* root);
    static void EnsureCharacterOutline(Platform::Engine::Transform* root, bool includeInactive);
    static bool ShouldForceAnimatorSampleOnVisibilityChange(bool wasActive, bool visible);
    static bool ShaderNeedsCharacterBodyUpgrade(const Platform::Render::Shader* shader);
    static bool ShaderNeedsShadowCasterUpgrade(const Platform::Render::Shader* shader);
    // Between tests: forgets the found shader and the once-per-run warning.
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Config::CharacterModelTemplate ResolveModelTemplate(const std::string& skinId);
    const Config::CharacterCatalog::SkinDef* CatalogSkinFor(const std::string& skinId) const;
    Platform::Engine::Vector3 ModelScaleFor(const std::string& skinId) const;
    void RemoveShownModel();
    Platform::Engine::GameObject* ShowModel(const Config::CharacterModelTemplate& modelTemplate,
                                            const std::string& skinId);
    void CapturePoseAnchors();
    static void ForceAnimatorSample(Platform::Engine::GameObject* model, bool recapture);
    void BindHoldPointFromActiveSkin();
    static void ApplyCharacterShader(Platform::Render::Renderer& renderer);
    static std::shared_ptr<Platform::Render::Shader> CharacterShader();

    Platform::Engine::Handle<Platform::Engine::Transform> _modelRoot;
    Platform::Engine::Handle<Platform::Engine::GameObject> _activeInstance;
    bool _activeIsPlaced = false;  // a model the template already held: hidden, never destroyed
    std::string _activeSkinId;
    std::set<std::string> _missingHeadBoneWarned;
    std::string _equippedHat;
    std::string _equippedGlasses;
};

}  // namespace Hobnook::Gameplay::Player
