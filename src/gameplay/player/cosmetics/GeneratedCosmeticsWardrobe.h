#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Anim {
class Animator;
}
namespace Platform::Engine {
class Runtime;
}

namespace Hobnook::Gameplay::Player {

class CharacterSkinApplier;
class GeneratedCosmeticEquipment;
class PlayerAnimatorDriver;

// A development fitting room: one character on screen with an on-screen
// panel that cycles the skins, hats and glasses set in the scene and poses
// it standing, running, chopping or washing, so that every combination can
// be looked at.
class GeneratedCosmeticsWardrobe : public Platform::Engine::Component {
public:
    static constexpr const char* ActorName = "WardrobeActor";
    // The development scene that holds a fitting room with every catalog skin and accessory.
    static constexpr const char* SceneName = "CosmeticsFittingRoom";

    std::vector<std::string> skinIds;
    std::vector<std::string> hats;
    std::vector<std::string> glasses;
    int skinIndex = 0;
    int hatIndex = 0;      // 0 none, k the entry k - 1 of hats
    int glassesIndex = 0;  // the same for glasses
    bool running = false;

    void SelectSkin(int index);
    void SelectEquipment(int hat, int glassesSelection);
    void ShowSkin();
    void ApplyEquipment();
    void SetRunning(bool value);

    CharacterSkinApplier* Applier() const { return _applier.Get(); }
    PlayerAnimatorDriver* Driver() const { return _driver.Get(); }
    Platform::Anim::Animator* ShownAnimator() const { return _animator.Get(); }
    GeneratedCosmeticEquipment* Equipment() const { return _equipment.Get(); }
    Platform::Engine::GameObject* Actor() const;

    // Registers the development scene: a camera and a fitting room over the
    // catalogs' skins, hats and glasses.
    static void RegisterScene(Platform::Engine::Runtime& runtime);
    // The ids the scene's fitting room cycles, from the character and accessory catalogs.
    static std::vector<std::string> CatalogSkinIds();
    static std::vector<std::string> CatalogVariants(const std::string& category);

    void Start() override;
    void OnGUI() override;

private:
    static int Wrap(int value, int count);
    void DrawPanel();

    Platform::Engine::Handle<CharacterSkinApplier> _applier;
    Platform::Engine::Handle<PlayerAnimatorDriver> _driver;
    Platform::Engine::Handle<Platform::Anim::Animator> _animator;
    Platform::Engine::Handle<GeneratedCosmeticEquipment> _equipment;
};

}  // namespace Hobnook::Gameplay::Player
