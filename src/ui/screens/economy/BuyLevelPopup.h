#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/screens/economy/BuyButtonGate.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// One locked story level: its review picture, recipe icons, stars and lock
// reason, and, when it is for sale, its price and a buy button. One press
// buys through the signed-in profile. The lobby keeps one instance and
// reuses it for every level tapped. Level numbers are 1-based.
class BuyLevelPopup : public BasePopupPanel {
public:
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

    static constexpr const char* DefaultPrice = "100:g";
    static constexpr const char* PurchaseFailed = "Failed to purchase level. Please try again.";
    static constexpr const char* InsufficientFunds = "Insufficient funds to purchase this level";
    static constexpr float ToastSeconds = 3.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> PreviewImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> previewDetails;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RecipeContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PriceLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> PriceIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> BuyButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> buyRow;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> previewPlaceholder;
    // Raised with the bought level, also when the popup closed meanwhile.
    Platform::Engine::EngineEvent<int> LevelPurchased{"[BuyLevelPopup] LevelPurchased: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    int CurrentLevelToBuy() const { return _currentLevelToBuy; }
    const std::string& CurrentLevelPrice() const { return _currentLevelPrice; }
    bool BuyInProgress() const { return _buyGate.Running(); }

    void ShowPreviewForLevel(int levelNumber, SpritePtr preview, bool purchasable, const std::string& price);
    void SetupLevelPurchase(int levelNumber, const std::string& price);
    void SetPreviewImage(SpritePtr sprite);
    void SetPreviewDetails(int stars, bool locked, bool missingImage);
    void SetRecipeIcons(const std::vector<SpritePtr>* icons);
    void SetBuyUiVisible(bool visible);
    void OnBuyPressed();
    Platform::Async::Task<void> BuyAsync();

    // The details line as it reads now.
    std::string PreviewDetailsText(int stars, bool locked, bool missingImage) const;

private:
    int _currentLevelToBuy = -1;
    std::string _currentLevelPrice;
    BuyButtonGate _buyGate;
};

}  // namespace HN::UI::Screens
