#pragma once

// Shared by the cosmetics tests: a runtime, the placeholder accessory
// templates, a fit text of the test's own and placeholder models.

#include <memory>
#include <string>

#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryTemplates.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/PlaceholderSkinModels.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player::CosmeticsTest {

inline void RegisterAccessories() {
    auto& store = Platform::Engine::ResourceStore::Shared();
    for (const char* hat :
         {"01-chef-white", "02-chef-black", "07-bucket", "11-cowboy", "19-astronaut", "24-santa"}) {
        store.RegisterTemplate(std::string("GeneratedAccessories/hats/") + hat,
                               GeneratedAccessoryTemplates::Hat(hat));
    }
    for (const char* pair : {"01-round", "12-star", "09-sport", "16-monocle"}) {
        store.RegisterTemplate(std::string("GeneratedAccessories/glasses/") + pair,
                               GeneratedAccessoryTemplates::Glasses(pair));
    }
    // A hat that the per-hat table does not know: its template sets its own pose.
    store.RegisterTemplate("GeneratedAccessories/hats/98-untabled",
                           {"98-untabled", [](Platform::Engine::GameObject& root) {
                                root.GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
                                root.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
                            }});
}

inline Platform::Engine::GameObject* Model(const std::string& skinId) {
    return Platform::Engine::GameObject::Instantiate(PlaceholderSkinModels::Template(skinId));
}

inline Platform::Render::SkinnedMeshRenderer* Body(Platform::Engine::GameObject& model) {
    return model.GetComponentInChildren<Platform::Render::SkinnedMeshRenderer>(true);
}

inline std::shared_ptr<Platform::Render::Mesh> ItemMesh(Platform::Engine::GameObject& item) {
    auto* filter = item.GetComponentInChildren<Platform::Render::MeshFilter>(true);
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

// A fit text with one hat record per entry: the whole region above y puts
// every head triangle whose centre lies higher under the hat.
inline std::string HatRecord(const std::string& skin, const std::string& item, float aboveY) {
    return R"({"skin": ")" + skin + R"(", "item": ")" + item +
           R"(", "hiddenRegionCenters": [{"x": 0, "y": )" + std::to_string(aboveY + 5.0f) +
           R"(, "z": 0}], "hiddenRegionSizes": [{"x": 20, "y": 10, "z": 20}]})";
}

class Scene {
public:
    Scene() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        RegisterAccessories();
        WearablePairFit::UseText(R"({"records": []})");
    }
    ~Scene() { WearablePairFit::Reload(); }

    Platform::Engine::Runtime runtime;
};

}  // namespace Hobnook::Gameplay::Player::CosmeticsTest
