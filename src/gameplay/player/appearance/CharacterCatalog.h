#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/player/appearance/CharacterModelTemplate.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Platform::Engine {
class FieldReader;
}

namespace Hobnook::Config {

// The playable characters and their skins. A skin is named everywhere by one
// id, "<characterId>.<skinId>". Prices come from the server configuration
// and live only in memory.
class CharacterCatalog {
public:
    static constexpr const char* ResourcesPath = "CharacterCatalog";
    static constexpr const char* DefaultVariant = "default";

    struct SplitId {
        std::string characterId;
        std::string skinId;
    };

    struct SkinDef {
        std::string skinId = DefaultVariant;
        std::shared_ptr<Platform::Render::Sprite> icon;
        bool storeRemove = false;
        std::string resourcesPath;
        CharacterModelTemplate legacyModel;
        Platform::Anim::AnimationClipPtr legacyIdleClip;
        Platform::Anim::AnimationClipPtr legacyRunClip;
        std::shared_ptr<Platform::Render::Material> legacyBodyMaterial;
        std::string price;  // empty: no price known
        Platform::Engine::Vector3 modelScale{1.0f, 1.0f, 1.0f};

        // "default" for an empty id.
        std::string EffectiveId() const;
        // The legacy field when set, else the skin resources' (loaded anew on every read).
        CharacterModelTemplate Model() const;
        Platform::Anim::AnimationClipPtr IdleClip() const;
        Platform::Anim::AnimationClipPtr RunClip() const;
        std::shared_ptr<Platform::Render::Material> BodyMaterial() const;
        void SetModel(CharacterModelTemplate model) { legacyModel = std::move(model); }
        void SetIdleClip(Platform::Anim::AnimationClipPtr clip) { legacyIdleClip = std::move(clip); }
        void SetRunClip(Platform::Anim::AnimationClipPtr clip) { legacyRunClip = std::move(clip); }
        void SetBodyMaterial(std::shared_ptr<Platform::Render::Material> material) {
            legacyBodyMaterial = std::move(material);
        }

        void Read(const Platform::Engine::FieldReader& reader);
    };

    struct CharacterDef {
        std::string characterId;
        std::string displayName;
        bool storeRemove = false;
        std::vector<SkinDef> skins;

        // The first skin whose effective id is the wanted one ("default" for an empty id).
        SkinDef* GetSkin(const std::string& skinId);
        const SkinDef* GetSkin(const std::string& skinId) const;
        const SkinDef* GetDefaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }

        void Read(const Platform::Engine::FieldReader& reader);
    };

    // Loaded from the packaged "CharacterCatalog" on first use (again when the
    // cached one was dropped); null when the resource is missing.
    static CharacterCatalog* Instance();
    // Installs a catalog as the instance (tests and tools); null drops it.
    static void SetInstance(std::unique_ptr<CharacterCatalog> catalog);
    // Clears every skin price of the cached instance, keeping it.
    static void ResetStatics();
    // Model templates named in the data ("model" of a skin) are looked up in
    // the shared resource store; none when the text is not a catalog.
    static std::unique_ptr<CharacterCatalog> FromJson(const std::string& text);

    static std::optional<SplitId> TrySplitId(const std::string& fullSkinId);

    const std::vector<CharacterDef>& Characters() const { return _characters; }
    const std::shared_ptr<Platform::Anim::RuntimeAnimatorController>& BaseController() const {
        return _baseController;
    }

    const CharacterDef* GetCharacter(const std::string& characterId) const;
    // Logs why when the id does not name a skin.
    const SkinDef* GetSkinBySingleId(const std::string& fullSkinId) const;
    std::optional<std::string> GetPriceById(const std::string& fullSkinId) const;
    std::shared_ptr<Platform::Render::Sprite> GetIconById(const std::string& fullSkinId) const;
    CharacterModelTemplate GetModelById(const std::string& fullSkinId) const;

    // Stores each price as given, unparsed; bad keys are logged and skipped.
    void ApplyServerPrices(const std::map<std::string, std::string>& skinIdToPrice);
    void ResetPricesToAuthored();
    void EditorSetData(std::vector<CharacterDef> characters,
                       std::shared_ptr<Platform::Anim::RuntimeAnimatorController> controller);

private:
    CharacterDef* FindCharacter(const std::string& characterId);

    std::vector<CharacterDef> _characters;
    std::shared_ptr<Platform::Anim::RuntimeAnimatorController> _baseController;
};

}  // namespace Hobnook::Config
