#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Visual {

// Holds the materials, meshes and textures that code builds at run time for
// an object, so that they are freed with it rather than left behind.
class RuntimeAssetOwner : public Platform::Engine::Component {
public:
    // Registers the asset with the owner (adding the component when missing)
    // and hands it back, so it can wrap the creation. Once per asset.
    template <typename T>
    static std::shared_ptr<T> Own(Platform::Engine::GameObject* owner, std::shared_ptr<T> asset) {
        if (owner != nullptr && asset) {
            Register(*owner, std::static_pointer_cast<const void>(asset));
        }
        return asset;
    }
    // Frees the assets of every owner on the root and below it, inactive ones included.
    static void ReleaseAll(Platform::Engine::GameObject* root);

    int OwnedCount() const { return static_cast<int>(_assets.size()); }
    void Release();

    void OnDestroy() override;

private:
    static void Register(Platform::Engine::GameObject& owner, std::shared_ptr<const void> asset);

    std::vector<std::shared_ptr<const void>> _assets;
};

}  // namespace Hobnook::Gameplay::Visual
