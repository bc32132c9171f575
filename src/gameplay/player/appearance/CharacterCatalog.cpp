/*
 * Reads characters and their skins from JSON, keeps one cached catalog for the process, and
 * answers lookups by ids of the form "character.skin". A lookup splits the id, finds the
 * character, then the skin; a failure is logged and comes back as null or an empty result. The
 * getters by id for price, icon and model all go through GetSkinBySingleId. Prices are not read
 * from the JSON but are laid over the skins by ApplyServerPrices. Returned character and skin
 * pointers point into the catalog's own lists, so they last only as long as those lists do.
 */
#include "gameplay/player/appearance/CharacterCatalog.h"

#include <utility>

#include "gameplay/player/appearance/CharacterSkinResources.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"

namespace Hobnook::Config {

namespace {

// Owns the catalog that Instance, SetInstance and ResetStatics share. Being a function-local
// static, it is built on first use, whatever the order of static initialisation.
std::unique_ptr<CharacterCatalog>& CachedInstance() {
    static std::unique_ptr<CharacterCatalog> instance;
    return instance;
}

// The controller every character model gets: its clips by name, blended by
// one float parameter when the data names one.
std::shared_ptr<Platform::Anim::RuntimeAnimatorController> ReadController(const Platform::Engine::FieldReader& reader) {
    std::string name = "CharacterController";
    std::vector<std::string> clips;
    std::vector<float> thresholds;
    std::string blendParameter;
    reader.Read("name", name);
    reader.Read("clips", clips);
    reader.Read("thresholds", thresholds);
    reader.Read("blendParameter", blendParameter);
    auto controller = std::make_shared<Platform::Anim::AnimatorController>(name);
    for (size_t i = 0; i < clips.size(); ++i) {
        // A clip without its own threshold takes its index. With three clips and thresholds 0 and
        // 0.5, the third clip gets 2.
        const float threshold = i < thresholds.size() ? thresholds[i] : static_cast<float>(i);
        controller->AddClip(std::make_shared<Platform::Anim::AnimationClip>(clips[i]), threshold);
    }
    if (!blendParameter.empty()) {
        controller->SetBlendParameter(blendParameter);
    }
    return controller;
}

}  // namespace

// ----- SkinDef -----

std::string CharacterCatalog::SkinDef::EffectiveId() const { return skinId.empty() ? DefaultVariant : skinId; }

// A model set directly on the skin wins; otherwise the skin's resources are asked on each call,
// and an empty template is returned when they cannot be had. The clips and the body material below
// follow the same order, each on its own, so a skin may have its own idle clip and still take its
// run clip from the resources.
CharacterModelTemplate CharacterCatalog::SkinDef::Model() const {
    if (legacyModel.IsSet()) {
        return legacyModel;
    }
    const auto resources = CharacterSkinResources::Load(resourcesPath);
    return resources != nullptr ? resources->model : CharacterModelTemplate{};
}

Platform::Anim::AnimationClipPtr CharacterCatalog::SkinDef::IdleClip() const {
    if (legacyIdleClip != nullptr) {
        return legacyIdleClip;
    }
    const auto resources = CharacterSkinResources::Load(resourcesPath);
    return resources != nullptr ? resources->idleClip : nullptr;
}

Platform::Anim::AnimationClipPtr CharacterCatalog::SkinDef::RunClip() const {
    if (legacyRunClip != nullptr) {
        return legacyRunClip;
    }
    const auto resources = CharacterSkinResources::Load(resourcesPath);
    return resources != nullptr ? resources->runClip : nullptr;
}

std::shared_ptr<Platform::Render::Material> CharacterCatalog::SkinDef::BodyMaterial() const {
    if (legacyBodyMaterial != nullptr) {
        return legacyBodyMaterial;
    }
    const auto resources = CharacterSkinResources::Load(resourcesPath);
    return resources != nullptr ? resources->bodyMaterial : nullptr;
}

// Reads no price, so a freshly loaded skin has none until the server's prices arrive. The
// resources path is merely stored here and is used when a model, clip or material is asked for.
void CharacterCatalog::SkinDef::Read(const Platform::Engine::FieldReader& reader) {
    reader.Read("skinId", skinId);
    reader.Read("storeRemove", storeRemove);
    reader.Read("resourcesPath", resourcesPath);
    reader.Read("modelScale", modelScale);
    std::string modelPath;
    reader.Read("model", modelPath);
    if (!modelPath.empty()) {
        // A model named in the data is resolved at once, through the shared store, even if the
        // catalog text itself came from a different store.
        legacyModel.objectTemplate = Platform::Engine::ResourceStore::Shared().LoadTemplate(modelPath);
    }
}

// ----- CharacterDef -----

CharacterCatalog::SkinDef* CharacterCatalog::CharacterDef::GetSkin(const std::string& skinId) {
    // Both sides are normalised, so an empty id and "default" find the same skin. When several
    // skins match, the first in the list wins.
    const std::string wanted = skinId.empty() ? DefaultVariant : skinId;
    for (SkinDef& skin : skins) {
        if (skin.EffectiveId() == wanted) {
            return &skin;
        }
    }
    return nullptr;
}

const CharacterCatalog::SkinDef* CharacterCatalog::CharacterDef::GetSkin(const std::string& skinId) const {
    // Casting away const holds only while the other overload does nothing but search. If it ever
    // changes a skin, this needs its own loop.
    return const_cast<CharacterDef*>(this)->GetSkin(skinId);
}

void CharacterCatalog::CharacterDef::Read(const Platform::Engine::FieldReader& reader) {
    reader.Read("characterId", characterId);
    reader.Read("displayName", displayName);
    reader.Read("storeRemove", storeRemove);
    reader.ReadList("skins", skins);
}

// ----- CharacterCatalog -----

CharacterCatalog* CharacterCatalog::Instance() {
    // A failed load is not remembered: the pointer stays null and the next call tries again,
    // logging again if the text is unreadable. Callers must handle null.
    std::unique_ptr<CharacterCatalog>& instance = CachedInstance();
    if (instance == nullptr) {
        const std::optional<std::string> text = Platform::Engine::ResourceStore::Shared().LoadText(ResourcesPath);
        if (text) {
            instance = FromJson(*text);
        }
    }
    return instance.get();
}

// Destroys the previous catalog, which ends any pointers to its characters and skins. Passing null
// makes the next Instance call load the packaged data again.
void CharacterCatalog::SetInstance(std::unique_ptr<CharacterCatalog> catalog) { CachedInstance() = std::move(catalog); }

// Clears prices but keeps the loaded catalog, so pointers into it stay valid. It does not load a
// catalog just to reset it.
void CharacterCatalog::ResetStatics() {
    if (CachedInstance() != nullptr) {
        CachedInstance()->ResetPricesToAuthored();
    }
}

std::unique_ptr<CharacterCatalog> CharacterCatalog::FromJson(const std::string& text) {
    std::string error;
    const std::optional<Platform::Engine::FieldReader> reader = Platform::Engine::FieldReader::Parse(text, &error);
    if (!reader) {
        Platform::Engine::Log::Error("[CharacterCatalog] Unreadable catalog: " + error);
        return nullptr;
    }
    auto catalog = std::make_unique<CharacterCatalog>();
    reader->ReadList("characters", catalog->_characters);
    // The controller is optional; a catalog without one still loads.
    if (const std::optional<Platform::Engine::FieldReader> controller = reader->Object("baseController")) {
        catalog->_baseController = ReadController(*controller);
    }
    return catalog;
}

std::optional<CharacterCatalog::SplitId> CharacterCatalog::TrySplitId(const std::string& fullSkinId) {
    const size_t dot = fullSkinId.find('.');
    // The last test catches a dot at the end: in "duck." the dot is at 4 and the size is 5, which
    // would leave an empty skin id.
    if (fullSkinId.empty() || dot == std::string::npos || dot == 0 || dot == fullSkinId.size() - 1) {
        return std::nullopt;
    }
    // For "duck.tripo.v2" the first dot is at 4, giving "duck" and "tripo.v2".
    return SplitId{fullSkinId.substr(0, dot), fullSkinId.substr(dot + 1)};
}

const CharacterCatalog::CharacterDef* CharacterCatalog::GetCharacter(const std::string& characterId) const {
    return const_cast<CharacterCatalog*>(this)->FindCharacter(characterId);
}

CharacterCatalog::CharacterDef* CharacterCatalog::FindCharacter(const std::string& characterId) {
    // Without this check an empty id would match a character whose id was left empty in the data.
    if (characterId.empty()) {
        return nullptr;
    }
    for (CharacterDef& character : _characters) {
        if (character.characterId == characterId) {
            return &character;
        }
    }
    return nullptr;
}

// Logs the reason for each failure itself, so the getters built on it can return their empty value
// without a message of their own.
const CharacterCatalog::SkinDef* CharacterCatalog::GetSkinBySingleId(const std::string& fullSkinId) const {
    const std::optional<SplitId> split = TrySplitId(fullSkinId);
    if (!split) {
        Platform::Engine::Log::Error("[CharacterCatalog] Invalid skin ID format: " + fullSkinId +
                                     " (expected 'charId.skinId')");
        return nullptr;
    }
    const CharacterDef* character = GetCharacter(split->characterId);
    if (character == nullptr) {
        Platform::Engine::Log::Error("[CharacterCatalog] Character not found: " + split->characterId +
                                     " (from id: " + fullSkinId + ")");
        return nullptr;
    }
    const SkinDef* skin = character->GetSkin(split->skinId);
    if (skin == nullptr) {
        Platform::Engine::Log::Error("[CharacterCatalog] Skin not found: " + split->skinId +
                                     " in character: " + split->characterId);
    }
    return skin;
}

std::optional<std::string> CharacterCatalog::GetPriceById(const std::string& fullSkinId) const {
    const SkinDef* skin = GetSkinBySingleId(fullSkinId);
    // An unknown id and a known skin without a price both give nullopt; the log tells them apart,
    // since only the first is an error.
    if (skin == nullptr || skin->price.empty()) {
        return std::nullopt;
    }
    return skin->price;
}

std::shared_ptr<Platform::Render::Sprite> CharacterCatalog::GetIconById(const std::string& fullSkinId) const {
    const SkinDef* skin = GetSkinBySingleId(fullSkinId);
    return skin != nullptr ? skin->icon : nullptr;
}

CharacterModelTemplate CharacterCatalog::GetModelById(const std::string& fullSkinId) const {
    const SkinDef* skin = GetSkinBySingleId(fullSkinId);
    return skin != nullptr ? skin->Model() : CharacterModelTemplate{};
}

// Works as a merge: skins not named in the map keep their price, and a key that cannot be resolved
// is logged and skipped so that the rest still apply.
void CharacterCatalog::ApplyServerPrices(const std::map<std::string, std::string>& skinIdToPrice) {
    for (const auto& [key, price] : skinIdToPrice) {
        const std::optional<SplitId> split = TrySplitId(key);
        if (!split) {
            Platform::Engine::Log::Error("[CharacterCatalog] Invalid key format in server config: " + key);
            continue;
        }
        CharacterDef* character = FindCharacter(split->characterId);
        if (character == nullptr) {
            Platform::Engine::Log::Error("[CharacterCatalog] Character not found in ApplyServerPrices: " +
                                         split->characterId + " (key: " + key + ")");
            continue;
        }
        SkinDef* skin = character->GetSkin(split->skinId);
        if (skin == nullptr) {
            Platform::Engine::Log::Error("[CharacterCatalog] Character store: Skin not found: " + key);
            continue;
        }
        // Stored without parsing, so text that is no valid price is returned as it came. An empty
        // string reads back as no price.
        skin->price = price;
    }
}

void CharacterCatalog::ResetPricesToAuthored() {
    for (CharacterDef& character : _characters) {
        for (SkinDef& skin : character.skins) {
            // Empty is the state a skin has after reading, so clearing is enough to undo the
            // server's prices.
            skin.price.clear();
        }
    }
}

void CharacterCatalog::EditorSetData(std::vector<CharacterDef> characters,
                                     std::shared_ptr<Platform::Anim::RuntimeAnimatorController> controller) {
    // Replaces the whole list, so character and skin pointers taken before this call must not be
    // used after it. Prices are whatever the given skins carry.
    _characters = std::move(characters);
    _baseController = std::move(controller);
}

}  // namespace Hobnook::Config
