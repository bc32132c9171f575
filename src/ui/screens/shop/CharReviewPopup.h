#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/flow/ShopWatchAdOperation.h"
#include "ads/manager/RewardedAdResult.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "ui/screens/shop/OwnedLoadingOverlay.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class Character3DPreview;

// One character with all of its store skins: a turnable preview of the
// selected skin, a strip of thumbnails and one action under them - Select
// (or a dimmed Selected) for an owned skin, Watch Ad with the ads watched so
// far for a skin earned by rewarded ads, else Buy with the price. Canvas
// popup, destroyed when hidden; hiding it cancels a running watch and takes
// down the loading overlay it opened (never another screen's). Results that
// land after it went change nothing. Main thread only.
//
//   GameObject* built = CharReviewPopup::Build(parent);
//   auto* review = built->GetComponent<CharReviewPopup>();
//   review->SetData("Duck");
//   review->SetSkinSelection("duck.chef");
//   UIManager::Instance().PushPopup(review);
class CharReviewPopup : public HN::UI::BasePopupPanel {
public:
    static constexpr float PanelW = 500.0f;
    static constexpr float PanelH = 656.0f;
    static constexpr float PreviewSize = 400.0f;
    static constexpr float ThumbSize = 80.0f;
    static constexpr float ToastSeconds = 3.0f;
    static constexpr const char* WatchPlacement = "shop_skin_reward";
    static constexpr const char* AdIcon = "Textures/LayerLab/Icon_ImageIcon_Ad_00_l";
    static constexpr const char* ThumbFrame = "Textures/LayerLab/ItemFrame01_Single_Yellow";

    using WatchOverride = std::function<Platform::Async::Task<Hobnook::Ads::RewardedAdResult>(
        const std::string& fullSkinId, Platform::Async::CancellationToken token)>;

    static constexpr const char* RegistryKey = "CharReviewPopup";

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    void SetData(const std::string& animalName);
    void SetSkinSelection(const std::string& fullSkinId);
    // Index of the strip's entry; out of range is ignored.
    void SelectEntry(int index);
    std::string GetFullSkinId() const;
    static std::string NormalizePrice(const std::string& price);
    void RememberWatchProgress(const std::string& fullSkinId, int progress);
    void RefreshUi();

    void OnBuyPressed();
    void OnSelectPressed();
    Platform::Async::Task<Hobnook::Ads::RewardedAdResult> WatchSkinAdAsync(std::string fullSkinId);

    void Hide() override;
    void HideImmediately() override;
    void OnDestroy() override;

    // Replaces the watch-ad flow when set.
    WatchOverride WatchAdOverride;

    const std::string& CharId() const { return _charId; }
    const std::vector<std::string>& SkinIds() const { return _skinIds; }
    int SelectedIndex() const { return _currentSelectedSkinIndex; }
    bool IsBusy() const { return _busy; }
    bool IsWatchBusyForVerification() const { return _busy; }
    Hobnook::Config::ShopWatchAdPhase WatchPhaseForVerification() const { return _watchOperation.Phase(); }
    bool OwnsWatchLoadingForVerification() const { return _ownedWatchLoading.Owns(); }
    Platform::Async::CancellationToken WatchTokenForVerification() const { return _watchOperation.Token(); }
    // Pulses played on the price label and on the select area, for tests.
    int PricePulses() const { return _pricePulses; }
    int SelectPulses() const { return _selectPulses; }
    bool BuyAreaShown() const;
    bool SelectAreaShown() const;
    std::string PriceText() const;
    std::string SelectText() const;
    Character3DPreview* Preview() const { return _preview.Get(); }

private:
    struct Entry {
        std::string id;
        const Hobnook::Config::CharacterCatalog::SkinDef* skin = nullptr;  // none for the stand-in "default"
    };

    void BuildContent();
    void RebuildThumbnails();
    bool IsAdSkin(const std::string& fullSkinId) const;
    void Pulse(Platform::Engine::Component* target);
    void ReleaseOwnedWatchLoading();
    void CancelWatchUi();
    static Platform::Async::Task<void> SelectAsync(Platform::Engine::Handle<CharReviewPopup> self);
    static Platform::Async::Task<void> BuyAsync(Platform::Engine::Handle<CharReviewPopup> self);
    static Platform::Async::Task<Hobnook::Ads::RewardedAdResult> WatchAsync(
        Platform::Engine::Handle<CharReviewPopup> self, std::string fullSkinId, std::int32_t generation);

    std::string _iconName = "Duck";
    std::string _charId = "duck";
    int _currentSelectedSkinIndex = 0;
    std::vector<std::string> _skinIds{"default"};
    std::vector<Entry> _entries{Entry{"default", nullptr}};
    bool _busy = false;
    Hobnook::Config::ShopWatchAdOperation _watchOperation;
    OwnedLoadingOverlay _ownedWatchLoading;
    int _lastWatchProgress = -1;
    std::optional<std::string> _lastWatchSkinId;
    int _pricePulses = 0;
    int _selectPulses = 0;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _modelPreviewRoot;
    Platform::Engine::Handle<Character3DPreview> _preview;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _previewIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _titleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _thumbRow;
    Platform::Engine::Handle<Platform::Engine::GameObject> _buyContainer;
    Platform::Engine::Handle<Platform::Engine::GameObject> _selectContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> _buyButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> _selectButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _priceLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _priceIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _selectLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _selectGroup;
};

}  // namespace HN::UI::Screens
