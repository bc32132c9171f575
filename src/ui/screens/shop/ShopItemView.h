#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas
namespace Platform::UI::Document {
class Button;
class Image;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// The controller behind one coin pack cell: shows the pack's price and buys
// it with one press through the signed-in player's profile. A price the
// wallet cannot pay, or one that does not read, never reaches the backend.
// Each cell guards only itself: a second press while its buy runs is
// ignored. Main thread only.
class ShopItemView : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectPrefix = "ShopPack-";
    static constexpr const char* PriceUnavailable = "Price unavailable. Please try again later.";
    static constexpr float ToastSeconds = 3.0f;

    std::string ItemId;
    // The toolkit form: the price button, its text and currency icon of the
    // shop's card. They belong to the card's document, which outlives the cell.
    Platform::UI::Document::Button* toolkitBuy = nullptr;
    Platform::UI::Document::Label* toolkitPrice = nullptr;
    Platform::UI::Document::Image* toolkitPriceIcon = nullptr;
    // The canvas form.
    Platform::Engine::Handle<Platform::UI::Canvas::Button> BuyButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Icon;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> AmountIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> PriceIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> AmountLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PriceLabel;

    // A "ShopPack-<id>" object under owner wired to the card's button.
    static ShopItemView* BuildToolkit(Platform::Engine::Transform* owner, Platform::UI::Document::Button* buy,
                                      Platform::UI::Document::Label* price, Platform::UI::Document::Image* icon,
                                      const std::string& id);
    // The canvas form, 250 x 250.
    static ShopItemView* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetData(const std::string& itemId, const std::string& iconPath, const std::string& amountText,
                 const std::string& amountIconPath, const std::string& priceText, const std::string& priceIconPath);
    void SetPrice(const std::string& priceText, const std::string& priceIconPath);
    void SetBuyInteractable(bool value);
    void RestoreBuyInteractableFromPrice();
    void EndPurchaseAndRestoreBuy();
    bool PurchaseInProgress() const { return _purchaseInProgress; }
    bool IsBuyInteractable() const;

    void OnBuyPressed();
    Platform::Async::Task<void> BuySoftCurrencyAsync();
    void NotePurchaseAnimationSource();

private:
    bool _purchaseInProgress = false;
};

}  // namespace HN::UI::Screens
