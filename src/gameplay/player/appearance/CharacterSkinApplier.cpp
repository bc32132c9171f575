/*
 * Swaps the character model under a player's model root and dresses the new one for play.
 * ApplySkin drives the work: it resolves a template for the id, removes the old model, places or
 * instantiates the new one, then wires the animator, captures pose anchors, equips accessories,
 * adjusts materials and outline and binds the hold point. That order matters, because later steps
 * read _activeInstance and _activeSkinId or need the animator set up earlier. Pose driver and
 * equipment support come in through process-wide hooks, and both are optional. Materials and
 * controllers created at run time are registered with RuntimeAssetOwner so that they can be
 * released with the model.
 */
#include "gameplay/player/appearance/CharacterSkinApplier.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterOutlineOptOut.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/appearance/ICharacterEquipment.h"
#include "gameplay/player/appearance/ICharacterPoseDriver.h"
#include "gameplay/player/appearance/IPlayerModelBinding.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/player/appearance/SkinIdRules.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Config::CharacterCatalog;
using Config::CharacterModelTemplate;
using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Material;
using Platform::Render::Renderer;
using Platform::Render::Shader;

namespace {

// State shared by all appliers in the process: the cached shader with its warn-once flag, and the
// two hooks.
struct Statics {
    std::shared_ptr<Shader> characterShader;
    bool loggedMissingCharacterShader = false;
    CharacterSkinApplier::PoseDriverFactory poseDriverFactory;
    CharacterSkinApplier::EquipmentProvider equipmentProvider;
};

// A function-local static is built on first use, so a hook can be installed during another
// translation unit's static initialisation without depending on the order of the two.
Statics& TheStatics() {
    static Statics statics;
    return statics;
}

// rfind with start position 0 can match only at the beginning, so this tests a prefix without
// scanning the rest of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Lower(std::string text) {
    // The unsigned char parameter is needed because std::tolower has undefined behaviour for
    // negative values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Matches by name prefix, so every shader whose name starts with this text counts as an outline. A
// material with no shader does not.
bool IsOutlineMaterial(const Material& material) {
    return material.GetShader() != nullptr && StartsWith(material.GetShader()->Name(), "HN/Unlit/Outline");
}

std::shared_ptr<Platform::Render::Texture> TextureIfDeclared(const Material& material, const char* property) {
    return material.HasProperty(property) ? material.GetTexture(property) : nullptr;
}

// _BaseMap wins over _MainTex. The fallback is also taken when _BaseMap is declared but holds no
// texture, so null means neither property supplies one.
std::shared_ptr<Platform::Render::Texture> BaseTexture(const Material& material) {
    if (auto texture = TextureIfDeclared(material, "_BaseMap")) {
        return texture;
    }
    return TextureIfDeclared(material, "_MainTex");
}

// The albedo of a stock material carried over to its character-shader copy.
void CopyAlbedo(const Material& source, Material& target) {
    std::shared_ptr<Platform::Render::Texture> texture = source.GetTexture("_BaseMap");
    if (texture == nullptr) {
        texture = source.GetTexture("_MainTex");
    }
    if (texture == nullptr) {
        return;
    }
    if (target.HasProperty("_BaseMap")) {
        target.SetTexture("_BaseMap", texture);
    }
    // Fills _MainTex only while it is empty, so a texture the target already has there is kept.
    // _BaseMap above is overwritten regardless.
    if (target.HasProperty("_MainTex") && target.GetTexture("_MainTex") == nullptr) {
        target.SetTexture("_MainTex", texture);
    }
    // The source's _BaseColor is preferred and _Color is the fallback; either one lands in the
    // target's _BaseColor. A target without that property keeps its own colours.
    if (source.HasProperty("_BaseColor") && target.HasProperty("_BaseColor")) {
        target.SetColor("_BaseColor", source.GetColor("_BaseColor"));
    } else if (source.HasProperty("_Color") && target.HasProperty("_BaseColor")) {
        target.SetColor("_BaseColor", source.GetColor("_Color"));
    }
}

// The true argument includes inactive children, so an animator on a hidden part of the model is
// found as well.
Platform::Anim::Animator* FirstAnimator(GameObject& model) {
    return model.GetComponentInChildren<Platform::Anim::Animator>(true);
}

}  // namespace

// ----- hooks and statics -----

void CharacterSkinApplier::SetPoseDriverFactory(PoseDriverFactory factory) {
    TheStatics().poseDriverFactory = std::move(factory);
}

bool CharacterSkinApplier::HasPoseDriverFactory() {
    return static_cast<bool>(TheStatics().poseDriverFactory);
}

void CharacterSkinApplier::SetEquipmentProvider(EquipmentProvider provider) {
    TheStatics().equipmentProvider = std::move(provider);
}

bool CharacterSkinApplier::HasEquipmentProvider() {
    return static_cast<bool>(TheStatics().equipmentProvider);
}

// Drops the cached shader and re-arms its warning, so the next CharacterShader call looks it up
// again. The pose driver factory and equipment provider stay installed.
void CharacterSkinApplier::ResetStatics() {
    TheStatics().characterShader.reset();
    TheStatics().loggedMissingCharacterShader = false;
}

std::string CharacterSkinApplier::NormalizeId(const std::string& skinId) { return SkinIdRules::NormalizeId(skinId); }

// True only for the step from hidden to shown. Shown to shown, hidden to hidden and shown to
// hidden all give false, so repeated calls with the same value do not restart the animation.
bool CharacterSkinApplier::ShouldForceAnimatorSampleOnVisibilityChange(bool wasActive, bool visible) {
    return !wasActive && visible;
}

// An allow-list of exact stock names: any other shader, custom ones included, is left alone.
// Because the character shader itself gives false, a slot that was already converted is not copied
// again when a placed model is shown a second time.
bool CharacterSkinApplier::ShaderNeedsCharacterBodyUpgrade(const Shader* shader) {
    if (shader == nullptr) {
        return false;
    }
    const std::string& name = shader->Name();
    if (name.empty() || name == CharacterUnlitShaderName || StartsWith(name, OutlineShaderPrefix)) {
        return false;
    }
    return name == "Universal Render Pipeline/Unlit" || name == "Universal Render Pipeline/Lit" ||
           name == "Universal Render Pipeline/Simple Lit" || name == "Standard";
}

// Narrower than the body test: of the four stock shaders accepted there, only the unlit one gives
// true here. Null gives false.
bool CharacterSkinApplier::ShaderNeedsShadowCasterUpgrade(const Shader* shader) {
    return shader != nullptr && shader->Name() == "Universal Render Pipeline/Unlit";
}

// ----- lifecycle -----

void CharacterSkinApplier::Awake() { BodyRoot(); }

void CharacterSkinApplier::Start() {
    // Only a spawned sync takes over. With the component present but not spawned, the locally
    // saved skin is applied as usual.
    if (const PlayerSkinSync* sync = GetComponent<PlayerSkinSync>(); sync != nullptr && sync->IsSpawned()) {
        return;  // the appearance sync drives this host
    }
    // The saved preference comes first, then defaultSkinId. If both are empty nothing is applied,
    // and whatever the object already shows stays.
    std::string skinId = Platform::Engine::Preferences::Store().GetString(SkinPreferenceKey, "");
    if (skinId.empty()) {
        skinId = defaultSkinId;
    }
    if (!skinId.empty()) {
        ApplySkin(skinId);
    }
}

// Releases the run-time materials and controller registered for the model that is still shown when
// the host goes away.
void CharacterSkinApplier::OnDestroy() {
    if (GameObject* shown = _activeInstance.Get()) {
        Visual::RuntimeAssetOwner::ReleaseAll(shown);
    }
}

// Returns the cached root, searching again whenever the handle no longer resolves. Only direct
// children are compared and the first match wins; without one the host's own transform serves as
// root, so callers never get null.
Transform* CharacterSkinApplier::BodyRoot() {
    if (_modelRoot.Get() == nullptr) {
        Transform& own = GetTransform();
        Transform* child = nullptr;
        for (Transform* candidate : own.Children()) {
            if (candidate->GetGameObject().Name() == ModelRootName) {
                child = candidate;
                break;
            }
        }
        _modelRoot = child != nullptr ? child : &own;
    }
    return _modelRoot.Get();
}

// ----- showing a skin -----

const CharacterCatalog::SkinDef* CharacterSkinApplier::CatalogSkinFor(const std::string& skinId) const {
    // The catalog knows skins by normalised id, while the applier keeps ids as they were
    // requested, so the conversion happens here at the lookup.
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    return catalog != nullptr ? catalog->GetSkinBySingleId(NormalizeId(skinId)) : nullptr;
}

// Falls back to the default skin's scale when the catalog has no entry for the id, even if the
// model itself was found in another source. Without a catalog, or with a near-zero scale, the
// result is one on each axis.
Vector3 CharacterSkinApplier::ModelScaleFor(const std::string& skinId) const {
    if (CharacterCatalog::Instance() == nullptr) {
        return Vector3::One();
    }
    const CharacterCatalog::SkinDef* skin = CatalogSkinFor(skinId);
    if (skin == nullptr && skinId != defaultSkinId) {
        skin = CatalogSkinFor(defaultSkinId);
    }
    // Rejects scales shorter than about 0.00001, which would make the model vanish. A scale of (0,
    // 0, 0) has squared length 0 and becomes one, while (0.5, 0.5, 0.5) has 0.75 and is used.
    if (skin != nullptr && skin->modelScale.SqrMagnitude() >= 1e-10f) {
        return skin->modelScale;
    }
    return Vector3::One();
}

// Tries four sources in order and takes the first hit: this component's own entries, the catalog,
// packaged templates, then a model already placed under the root. The own entries are compared
// with the id as given, the catalog with the normalised one. If all miss, the returned template is
// unset, which callers test with IsSet.
CharacterModelTemplate CharacterSkinApplier::ResolveModelTemplate(const std::string& skinId) {
    for (const SkinEntry& entry : skins) {
        // An entry with a matching id but no model does not end the search; later entries and the
        // other sources still get their turn.
        if (entry.skinId == skinId && entry.modelTemplate.IsSet()) {
            return entry.modelTemplate;
        }
    }
    if (const CharacterCatalog* catalog = CharacterCatalog::Instance()) {
        const CharacterModelTemplate fromCatalog = catalog->GetModelById(NormalizeId(skinId));
        if (fromCatalog.IsSet()) {
            return fromCatalog;
        }
    }
    // Only ids of safe characters become resource paths or child names.
    for (const std::string& path : SkinIdRules::ModelTemplatePaths(skinId)) {
        if (const auto* packaged = Platform::Engine::ResourceStore::Shared().LoadTemplate(path)) {
            return CharacterModelTemplate{packaged, {}};
        }
    }
    const std::string placedName = SkinIdRules::PlacedModelName(skinId);
    if (!placedName.empty()) {
        for (Transform* child : BodyRoot()->Children()) {
            if (child->GetGameObject().Name() == placedName) {
                return CharacterModelTemplate{nullptr, &child->GetGameObject()};
            }
        }
    }
    return {};
}

// Leaves both active fields cleared, but not _activeSkinId. ApplySkin copes with that because it
// also checks that an instance is present before it treats an id as already shown.
void CharacterSkinApplier::RemoveShownModel() {
    GameObject* shown = _activeInstance.Get();
    if (shown == nullptr) {
        return;
    }
    shown->SetActive(false);
    // A model the object template holds under the model root is only hidden:
    // destroying it would lose that skin for the rest of the object's life.
    if (!_activeIsPlaced) {
        // Detached before destruction so that ShowModel's loops over the root's children no longer
        // meet the outgoing model.
        shown->GetTransform().SetParent(nullptr, false);
        Visual::RuntimeAssetOwner::ReleaseAll(shown);
        Platform::Engine::Object::Destroy(shown);
    }
    _activeInstance = nullptr;
    _activeIsPlaced = false;
}

// Has two ways to show a model. One already under the root is switched on in place and keeps its
// own transform; a packaged template is instantiated under the root with its local transform reset
// and the catalog scale applied. _activeIsPlaced records which it was, and RemoveShownModel relies
// on it to choose between hiding and destroying.
GameObject* CharacterSkinApplier::ShowModel(const CharacterModelTemplate& modelTemplate, const std::string& skinId) {
    Transform* root = BodyRoot();
    GameObject* placed = modelTemplate.sceneObject.Get();
    // The root itself is excluded because it is not one of its own children: the loop below would
    // then switch off every child and leave nothing visible.
    if (placed != nullptr && placed->GetTransform().IsChildOf(root) && &placed->GetTransform() != root) {
        for (Transform* child : root->Children()) {
            child->GetGameObject().SetActive(child == &placed->GetTransform());
        }
        _activeIsPlaced = true;
        return placed;
    }
    if (modelTemplate.objectTemplate == nullptr) {
        return nullptr;  // a scene model outside the root cannot be copied
    }
    for (Transform* child : root->Children()) {
        child->GetGameObject().SetActive(false);
    }
    GameObject* instance = GameObject::Instantiate(*modelTemplate.objectTemplate, root, false);
    instance->SetName(modelTemplate.objectTemplate->name);
    Transform& transform = instance->GetTransform();
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(Platform::Engine::Quaternion::Identity());
    transform.SetLocalScale(ModelScaleFor(skinId));
    instance->SetActive(true);
    _activeIsPlaced = false;
    return instance;
}

// Returns true when the skin is shown, including when it already was. An empty id means
// defaultSkinId, and an id without a model falls back to the default's model.
bool CharacterSkinApplier::ApplySkin(const std::string& requestedId) {
    const std::string skinId = requestedId.empty() ? defaultSkinId : requestedId;
    // The instance check matters as well as the id: if the model was destroyed elsewhere, asking
    // for the same skin builds it again.
    if (skinId == _activeSkinId && _activeInstance.Get() != nullptr) {
        return true;
    }
    // Resolved before anything is taken down, so an id with no model and no default leaves the
    // current model in place.
    CharacterModelTemplate modelTemplate = ResolveModelTemplate(skinId);
    if (!modelTemplate.IsSet() && skinId != defaultSkinId) {
        modelTemplate = ResolveModelTemplate(defaultSkinId);
    }
    if (!modelTemplate.IsSet()) {
        Platform::Engine::Log::Warning("[CharacterSkin] No model for '" + skinId + "' (and no default). Keeping current.",
                                       this);
        return false;
    }
    IPlayerModelBinding* binding = GetComponent<IPlayerModelBinding>();
    // The hold point may sit inside the outgoing model, so it is unbound while that model still
    // exists.
    if (binding != nullptr) {
        binding->BindHoldPoint(nullptr);
    }
    RemoveShownModel();
    GameObject* model = ShowModel(modelTemplate, skinId);
    if (model == nullptr) {
        Platform::Engine::Log::Warning("[CharacterSkin] No model for '" + skinId + "' (and no default). Keeping current.",
                                       this);
        return false;
    }
    // Set before the steps below because CapturePoseAnchors, ApplyAccessories and
    // BindHoldPointFromActiveSkin read these fields instead of taking parameters. The id kept is
    // the requested one even when the default's model is shown, so repeating the request returns
    // early.
    _activeInstance = model;
    _activeSkinId = skinId;

    // Without a sync component the accessories come from the local selection. With one, the values
    // last passed to ApplyAccessories are kept and put on the new model.
    if (GetComponent<PlayerSkinSync>() == nullptr) {
        _equippedHat = Config::AccessorySelectionBridge::Hat();
        _equippedGlasses = Config::AccessorySelectionBridge::Glasses();
    }
    const CharacterCatalog* catalog = CharacterCatalog::Instance();
    const CharacterCatalog::SkinDef* skin = catalog != nullptr ? CatalogSkinFor(skinId) : nullptr;
    WireAnimator(model, skin, catalog != nullptr ? catalog->BaseController() : nullptr);
    // Runs after WireAnimator, which adds an animator if the model has none, and before
    // CapturePoseAnchors, which collects the drivers. The check for an existing driver stops a
    // placed model from getting a second one when it is shown again.
    if (Platform::Anim::Animator* animator = FirstAnimator(*model)) {
        GameObject& animatorObject = animator->GetGameObject();
        if (animatorObject.GetComponent<ICharacterPoseDriver>() == nullptr && TheStatics().poseDriverFactory) {
            TheStatics().poseDriverFactory(animatorObject);
        }
    }
    CapturePoseAnchors();
    ApplyAccessories(_equippedHat, _equippedGlasses);
    // The body material goes in before the presentation step, so a body material on a stock shader
    // is also converted to the character shader. The conversion works on a copy, leaving the
    // catalog's shared material unchanged.
    ApplyCatalogBodyMaterial(model, skin);
    ApplyInGameCharacterPresentation(model);
    if (binding != nullptr) {
        binding->RefreshModelOutline(&model->GetTransform());
        BindHoldPointFromActiveSkin();
    }
    return true;
}

// Works in two passes around one animator sample. Limb rests are captured first, while the sample
// has not yet moved the bones; the anchors are then recaptured from the sampled pose.
void CharacterSkinApplier::CapturePoseAnchors() {
    GameObject* model = _activeInstance.Get();
    if (model == nullptr) {
        return;
    }
    Transform* modelTransform = &model->GetTransform();
    for (ICharacterPoseDriver* driver : model->GetComponentsInChildren<ICharacterPoseDriver>(true)) {
        driver->SetSearchRoot(modelTransform);
        driver->CaptureBindLimbRests();
    }
    // Passes false because the loop below recaptures for every driver in the model, whereas
    // ForceAnimatorSample would reach only the one on the animator's own object.
    ForceAnimatorSample(model, false);
    for (ICharacterPoseDriver* driver : model->GetComponentsInChildren<ICharacterPoseDriver>(true)) {
        driver->SetSearchRoot(modelTransform);
        driver->RecapturePoseAnchors();
        driver->FlushPendingWash();
    }
}

// Puts the model in its current animation pose at once instead of waiting for the next animator
// update. With recapture set, the driver beside the animator then takes new anchors from that
// pose.
void CharacterSkinApplier::ForceAnimatorSample(GameObject* model, bool recapture) {
    if (model == nullptr) {
        return;
    }
    Platform::Anim::Animator* animator = FirstAnimator(*model);
    if (animator == nullptr) {
        return;
    }
    const bool wasEnabled = animator->Enabled();
    // A disabled animator is switched on just for the sample, and its previous state is restored
    // on both ways out.
    if (!wasEnabled) {
        animator->SetEnabled(true);
    }
    // Enabling the component is not enough when its object or a parent is inactive. No sample is
    // taken then, and the pose stays as it was.
    if (!animator->IsActiveAndEnabled()) {
        animator->SetEnabled(wasEnabled);
        return;
    }
    // Rebind starts the animator afresh, and evaluating with a step of 0 seconds applies the first
    // pose without advancing time.
    animator->Rebind();
    animator->Evaluate(0.0f);
    animator->SetEnabled(wasEnabled);
    if (!recapture) {
        return;
    }
    if (auto* driver = animator->GetGameObject().GetComponent<ICharacterPoseDriver>()) {
        driver->SetSearchRoot(&model->GetTransform());
        driver->RecapturePoseAnchors();
        driver->FlushPendingWash();
    }
}

void CharacterSkinApplier::SampleIdlePose(GameObject* instance) { ForceAnimatorSample(instance, false); }

void CharacterSkinApplier::SetModelVisible(bool visible) {
    Transform* root = BodyRoot();
    GameObject& rootObject = root->GetGameObject();
    // Read before the change, since the comparison below needs the old state. Sampling has to
    // follow SetActive because ForceAnimatorSample gives up on an animator in an inactive
    // hierarchy.
    const bool wasActive = rootObject.ActiveSelf();
    if (wasActive != visible) {
        rootObject.SetActive(visible);
    }
    if (ShouldForceAnimatorSampleOnVisibilityChange(wasActive, visible) && _activeInstance.Get() != nullptr) {
        ForceAnimatorSample(_activeInstance.Get(), true);
    }
}

void CharacterSkinApplier::ApplyAccessories(const std::string& hat, const std::string& glasses) {
    // Remembered before the early returns, so a choice made while no model or provider is present
    // is still applied by a later ApplySkin.
    _equippedHat = hat;
    _equippedGlasses = glasses;
    GameObject* model = _activeInstance.Get();
    if (model == nullptr || !TheStatics().equipmentProvider) {
        return;
    }
    ICharacterEquipment* equipment = TheStatics().equipmentProvider(*model, _activeSkinId);
    if (equipment == nullptr) {
        return;
    }
    using Config::GeneratedAccessoryCatalog;
    const GeneratedAccessoryCatalog::Item* hatItem = GeneratedAccessoryCatalog::Find(hat);
    const GeneratedAccessoryCatalog::Item* glassesItem = GeneratedAccessoryCatalog::Find(glasses);
    // An item counts only in its own category. A glasses id passed as the hat, an unknown id and
    // an empty result all lead to an empty variant, which is still sent to the equipment in place
    // of the previous choice.
    const bool isHat = hatItem != nullptr && hatItem->category == GeneratedAccessoryCatalog::HatsCategory;
    const bool isGlasses =
        glassesItem != nullptr && glassesItem->category == GeneratedAccessoryCatalog::GlassesCategory;
    equipment->EquipHat(isHat ? hatItem->Variant() : std::string());
    equipment->EquipGlasses(isGlasses ? glassesItem->Variant() : std::string());
}

// Gives the model an animator and a controller. A controller the model already has is kept, so the
// catalog's clips are used only for models that come without one.
void CharacterSkinApplier::WireAnimator(GameObject* instance, const CharacterCatalog::SkinDef* skin,
                                        const std::shared_ptr<Platform::Anim::RuntimeAnimatorController>& baseController) {
    if (instance == nullptr) {
        return;
    }
    Platform::Anim::Animator* animator = FirstAnimator(*instance);
    if (animator == nullptr) {
        animator = instance->AddComponent<Platform::Anim::Animator>();
    }
    if (animator->Controller() != nullptr || baseController == nullptr) {
        return;
    }
    const Platform::Anim::AnimationClipPtr idle = skin != nullptr ? skin->IdleClip() : nullptr;
    const Platform::Anim::AnimationClipPtr run = skin != nullptr ? skin->RunClip() : nullptr;
    // With no clips to replace, the shared base controller is used directly and no per-model
    // object is created.
    if (idle == nullptr && run == nullptr) {
        animator->SetController(baseController);
        return;
    }
    // The override controller belongs to this one model; registering it with the instance ties its
    // release to that model.
    auto overrides = Visual::RuntimeAssetOwner::Own(
        instance, std::make_shared<Platform::Anim::AnimatorOverrideController>(baseController));
    for (const Platform::Anim::AnimationClipPtr& clip : baseController->AnimationClips()) {
        if (clip == nullptr) {
            continue;
        }
        // Clips are matched by lower-cased name, so "Hero_Idle" becomes "hero_idle" and takes the
        // skin's idle clip. Idle is tested first, so a name holding both words takes idle if the
        // skin has such a clip and run otherwise. Unmatched clips keep the base animation.
        const std::string name = Lower(clip->Name());
        if (name.find("idle") != std::string::npos && idle != nullptr) {
            overrides->SetOverride(clip, idle);
        } else if (name.find("run") != std::string::npos && run != nullptr) {
            overrides->SetOverride(clip, run);
        }
    }
    animator->SetController(overrides);
}

// ----- materials and outline -----

void CharacterSkinApplier::ApplyCatalogBodyMaterial(GameObject* root, const CharacterCatalog::SkinDef* skin) {
    if (root == nullptr || skin == nullptr) {
        return;
    }
    // Read once into a local because the skin may load its resources on every read.
    const std::shared_ptr<Material> body = skin->BodyMaterial();
    if (body == nullptr) {
        return;
    }
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        if (materials.empty()) {
            renderer->SetSharedMaterials({body});
            continue;
        }
        bool changed = false;
        for (std::shared_ptr<Material>& slot : materials) {
            // Fills only slots that are null or have no base texture. Textured materials keep
            // their look, and outline materials are spared even though they may have no texture.
            const bool replace = slot == nullptr || (!IsOutlineMaterial(*slot) && BaseTexture(*slot) == nullptr);
            if (replace && slot != body) {
                slot = body;
                changed = true;
            }
        }
        if (changed) {
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
}

// Caches the shader once found. While it is missing, every call looks again, but the warning is
// logged just once until ResetStatics.
std::shared_ptr<Shader> CharacterSkinApplier::CharacterShader() {
    Statics& statics = TheStatics();
    if (statics.characterShader == nullptr) {
        statics.characterShader = Shader::Find(CharacterUnlitShaderName);
        if (statics.characterShader == nullptr && !statics.loggedMissingCharacterShader) {
            statics.loggedMissingCharacterShader = true;
            Platform::Engine::Log::Warning(
                "[CharacterSkin] Shader 'HN/Unlit/Character' not found; character materials on the stock unlit "
                "shader will not cast floor shadows.");
        }
    }
    return statics.characterShader;
}

// Replaces stock-shader slots with copies on the character shader. If that shader cannot be found,
// the renderer keeps its materials.
void CharacterSkinApplier::ApplyCharacterShader(Renderer& renderer) {
    if (renderer.SharedMaterials().empty()) {
        return;
    }
    const std::shared_ptr<Shader> characterShader = CharacterShader();
    if (characterShader == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<Material>> materials = renderer.SharedMaterials();
    bool upgraded = false;
    for (std::shared_ptr<Material>& slot : materials) {
        if (slot == nullptr || IsOutlineMaterial(*slot) || !ShaderNeedsCharacterBodyUpgrade(slot->GetShader().get())) {
            continue;
        }
        // Each converted slot gets its own copy, so other users of the source material are
        // unaffected. Slots sharing one material end up with separate copies, each registered with
        // the renderer's object for release.
        auto copy = std::make_shared<Material>(characterShader);
        copy->SetName(slot->Name().empty() ? "CharacterUnlit (instance)" : slot->Name() + " (CharacterBody)");
        CopyAlbedo(*slot, *copy);
        slot = Visual::RuntimeAssetOwner::Own(&renderer.GetGameObject(), std::move(copy));
        upgraded = true;
    }
    if (upgraded) {
        renderer.SetSharedMaterials(std::move(materials));
    }
}

void CharacterSkinApplier::ApplyInGameCharacterPresentation(GameObject* root) {
    if (root == nullptr) {
        return;
    }
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::On);
        renderer->SetReceiveShadows(true);
        ApplyCharacterShader(*renderer);
    }
    EnsureCharacterOutline(&root->GetTransform(), false);
}

void CharacterSkinApplier::EnsureCharacterOutline(Transform* root, bool includeInactive) {
    // An outline anywhere below the root, even on an inactive child, ends the work here. This
    // keeps a placed model from gaining another one each time it is shown.
    if (root == nullptr || root->GetGameObject().GetComponentInChildren<Visual::MeshOutline>(true) != nullptr) {
        return;
    }
    auto* skinned = root->GetGameObject().GetComponentInChildren<Platform::Render::SkinnedMeshRenderer>(includeInactive);
    // The marker is searched from the skinned mesh upwards, so placing it on the mesh or on the
    // model above it has the same effect.
    if (skinned != nullptr && skinned->GetComponentInParent<CharacterOutlineOptOut>(true) != nullptr) {
        return;
    }
    // The outline goes on the first skinned mesh found; a model without one gets it on its root
    // object.
    GameObject& target = skinned != nullptr ? skinned->GetGameObject() : root->GetGameObject();
    auto* outline = target.GetComponent<Visual::MeshOutline>();
    if (outline == nullptr) {
        outline = target.AddComponent<Visual::MeshOutline>();
    }
    outline->Configure(Visual::OutlineMode::NormalOffset, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                       CharacterOutlineSize, true, 1.0f, 0.0f);
}

// ----- hold point -----

void CharacterSkinApplier::BindHoldPointFromActiveSkin() {
    IPlayerModelBinding* binding = GetComponent<IPlayerModelBinding>();
    if (binding == nullptr) {
        return;
    }
    GameObject* model = _activeInstance.Get();
    // With no active model the search covers the whole model root, which BodyRoot guarantees to be
    // non-null.
    Transform& searchRoot = model != nullptr ? model->GetTransform() : *BodyRoot();
    Transform* holdPoint = binding->ResolveHoldPoint(searchRoot);
    if (holdPoint == nullptr) {
        const std::string id = _activeSkinId.empty() ? "(unknown)" : _activeSkinId;
        // insert reports true only for an id not yet in the set, so each skin is warned about once
        // per applier however often it is shown.
        if (_missingHeadBoneWarned.insert(id).second) {
            Platform::Engine::Log::Warning("[CharacterSkin] No head bone for hold point on skin '" + id +
                                               "'. Using static HoldPoint.",
                                           this);
        }
        binding->BindHoldPoint(nullptr);
        return;
    }
    binding->BindHoldPoint(holdPoint);
}

}  // namespace Hobnook::Gameplay::Player
