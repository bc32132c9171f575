/*
 * Turns a kitchen action into its icon sprite. Get answers from one process-wide cache, and on a
 * miss Load either cuts a cell out of the action sheet through FromActionSheet or loads a sprite
 * of its own. The cache shares ownership of its sprites, so they stay loaded until
 * ReleaseCacheReferences drops them.
 */
#include "ui/screens/hud/OrderActionIcons.h"

#include <map>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Kitchen::KitchenActionType;
using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

namespace {

std::map<KitchenActionType, SpritePtr>& Cache() {
    static std::map<KitchenActionType, SpritePtr> cache;
    return cache;
}

SpritePtr Load(KitchenActionType action) {
    switch (action) {
        case KitchenActionType::Chop:
            return OrderActionIcons::FromActionSheet(0, 0);
        case KitchenActionType::Fry:
            return OrderActionIcons::FromActionSheet(256, 0);
        case KitchenActionType::Pan:
            return OrderActionIcons::FromActionSheet(0, 256);
        case KitchenActionType::Oven:
            return OrderActionIcons::FromActionSheet(256, 256);
        case KitchenActionType::NoiCom:
            return HNUIAssets::LoadSprite(OrderActionIcons::NoiComIcon);
        default:
            return nullptr;
    }
}

}  // namespace

SpritePtr OrderActionIcons::Get(KitchenActionType action) {
    if (action == KitchenActionType::None) {
        return nullptr;
    }
    auto& cache = Cache();
    if (const auto found = cache.find(action); found != cache.end() && found->second != nullptr) {
        return found->second;
    }
    // A miss is stored as none and tried again next time, so art that
    // arrives later (a resource reload) is picked up.
    SpritePtr sprite = Load(action);
    cache[action] = sprite;
    return sprite;
}

// Sprites already handed out live on with their holders, and the next Get loads a fresh one.
void OrderActionIcons::ReleaseCacheReferences() {
    Cache().clear();
}

SpritePtr OrderActionIcons::FromActionSheet(int x, int y) {
    const SpritePtr sheet = HNUIAssets::LoadSprite(ActionSheet);
    if (sheet == nullptr || sheet->GetTexture() == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<Platform::Render::Texture2D>& texture = sheet->GetTexture();
    // The scale comes from the width alone and serves both axes. A sheet 1024 wide gives scale 2
    // and cells of 512 pixels.
    const float scale = static_cast<float>(texture->Width()) / static_cast<float>(SheetSize);
    const float cell = static_cast<float>(CellSize) * scale;
    // The caller counts y down from the top while the rect counts up from the bottom, hence the
    // flip. On a 1024 by 1024 sheet, (256, 0) gives x = 512 and y = 1024 - 0 - 512 = 512, the top
    // right quarter.
    const Platform::Engine::Rect rect(
        static_cast<float>(x) * scale,
        static_cast<float>(texture->Height()) - static_cast<float>(y) * scale - cell, cell, cell);
    SpritePtr sprite = Platform::Render::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.0f);
    if (sprite != nullptr) {
        sprite->SetName("action2_" + std::to_string(x) + "_" + std::to_string(y));
    }
    return sprite;
}

}  // namespace HN::UI::Screens
