#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The moment a skin earned by ads is granted: the skin's icon under
// "Unlocked" above every popup, with the purchase sound; it grows in, stays
// about two seconds and goes by itself, or at once on a tap.
//
//   AdsManager::PresentSkinUnlockOverlay = &AdSkinUnlockOverlay::Present;
//
// Main thread only.
class AdSkinUnlockOverlay : public Platform::Engine::Component {
public:
    static constexpr const char* TitleKey = "Unlocked";
    static constexpr int SortingOrder = 390;
    static constexpr float ShowSeconds = 1.85f;
    static constexpr float GrowSeconds = 0.35f;
    static constexpr float StartScale = 0.72f;
    static constexpr const char* CardArt = "Textures/LayerLab/ItemFrame01_Single_Yellow";

    // False, showing nothing, for an empty id or without a UI manager (the
    // claim then toasts instead).
    static bool Present(const std::string& skinId);
    // The overlay on screen now, or none.
    static AdSkinUnlockOverlay* Current();

    void Build(Platform::UI::Canvas::RectTransform& root, const std::string& skinId);
    void Play();
    void Dismiss();

    Platform::UI::Canvas::Text* TitleLabel() const { return _titleLabel.Get(); }
    Platform::UI::Canvas::Image* Icon() const { return _icon.Get(); }
    const std::string& SkinId() const { return _skinId; }

    void OnDestroy() override;

private:
    std::string _skinId;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _titleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _icon;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _card;
    std::shared_ptr<Platform::Tween::Sequence> _anim;
};

}  // namespace HN::UI::Screens
