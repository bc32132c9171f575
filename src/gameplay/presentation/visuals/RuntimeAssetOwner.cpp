/*
 * Keeps run-time assets alive through shared references stored on the object they were built for.
 * Register finds or adds the component there; ReleaseAll or destruction empties its list.
 */
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Hobnook::Gameplay::Visual {

void RuntimeAssetOwner::Register(Platform::Engine::GameObject& owner, std::shared_ptr<const void> asset) {
    RuntimeAssetOwner* component = owner.GetComponent<RuntimeAssetOwner>();
    if (component == nullptr) {
        component = owner.AddComponent<RuntimeAssetOwner>();
    }
    auto& assets = component->_assets;
    // Shared pointers compare by address, so equal but separate assets are both kept.
    if (std::find(assets.begin(), assets.end(), asset) == assets.end()) {
        assets.push_back(std::move(asset));
    }
}

void RuntimeAssetOwner::ReleaseAll(Platform::Engine::GameObject* root) {
    if (root == nullptr) {
        return;
    }
    // The components stay in place with empty lists and can take new assets.
    for (RuntimeAssetOwner* owner : root->GetComponentsInChildren<RuntimeAssetOwner>(true)) {
        owner->Release();
    }
}

void RuntimeAssetOwner::Release() {
    // The owner holds the last reference to what it built; dropping it frees the asset.
    _assets.clear();
}

void RuntimeAssetOwner::OnDestroy() {
    Release();
}

}  // namespace Hobnook::Gameplay::Visual
