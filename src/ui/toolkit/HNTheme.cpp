/*
 * Resolves each theme font by name through HNUIAssets on every call and keeps no pointer here, so
 * once the caches there are released the next call loads the font afresh.
 */
#include "ui/toolkit/HNTheme.h"

#include "platform/ui/canvas/FontAsset.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI {

std::shared_ptr<Platform::UI::Canvas::FontAsset> HNTheme::FontBody() {
    return HNUIAssets::LoadFont(FontBodyName);
}
std::shared_ptr<Platform::UI::Canvas::FontAsset> HNTheme::FontBold() {
    return HNUIAssets::LoadFont(FontBoldName);
}
std::shared_ptr<Platform::UI::Canvas::FontAsset> HNTheme::FontBlack() {
    return HNUIAssets::LoadFont(FontBlackName);
}
std::shared_ptr<Platform::UI::Canvas::FontAsset> HNTheme::FontDisplay() {
    return HNUIAssets::LoadFont(FontDisplayName);
}
std::shared_ptr<Platform::UI::Canvas::FontAsset> HNTheme::FontPromo() {
    return HNUIAssets::LoadFont(FontPromoName);
}

}  // namespace HN::UI
