/*
 * Drives a pack cell in two forms, document elements handed in by a card or canvas objects built
 * here, through setters that touch whichever widgets are present. A press runs from the button's
 * callback to OnBuyPressed, which starts a detached coroutine; that looks the price up by item id,
 * tests the wallet and asks the profile to buy. The price text on show plays no part in the
 * purchase. The in-progress flag and the button's enabled state change together around the await,
 * and a Handle is tested after it because the cell may be gone by then.
 */
#include "ui/screens/shop/ShopItemView.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/Utils.h"
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/screens/shop/WalletRewardFlight.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Document = Platform::UI::Document;
using Hobnook::Config::SoftCurrencyAffordability;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::Handle;
using Platform::Engine::Log;

// The canvas handles of this cell stay empty, so the setters reach just the three pointers stored
// here. No price is set; the caller follows with SetPrice. A null button gives a cell that shows a
// price but has no press to answer.
ShopItemView* ShopItemView::BuildToolkit(Platform::Engine::Transform* owner, Document::Button* buy,
                                         Document::Label* price, Document::Image* icon, const std::string& id) {
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(ObjectPrefix + id, owner);
    auto* cell = object->AddComponent<ShopItemView>();
    cell->ItemId = id;
    cell->toolkitBuy = buy;
    cell->toolkitPrice = price;
    cell->toolkitPriceIcon = icon;
    if (buy != nullptr) {
        // The button outlives the cell, so its callback holds a Handle and tests it; a raw pointer
        // would dangle once the cell is destroyed.
        Handle<ShopItemView> self(cell);
        buy->Clicked.Subscribe([self] {
            if (self) {
                self->OnBuyPressed();
            }
        });
    }
    return cell;
}

// "+300" and "10" are placeholders, and ItemId is still empty on return, so SetData has to run
// before the first press.
ShopItemView* ShopItemView::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("ShopItem", &parent);
    root->SetSizeDelta({250.0f, 250.0f});
    HNUIFactory::SetLayoutSize(root, 250.0f, 250.0f);
    auto* cell = root->GetGameObject().AddComponent<ShopItemView>();
    Handle<ShopItemView> self(cell);

    Canvas::Image* frame = HNNineSlice::CreateNineImage("Frame", root, "Textures/LayerLab/Button_Square01_White", 20.0f);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    HNUIFactory::SetAnchored(frameRect, {0.5f, 0.5f}, {215.0f, 252.0f}, {0.0f, 36.0f});

    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", frameRect);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, {140.0f, 130.0f},
                             {0.0f, 32.0f});
    // Off until SetData has loaded a sprite, the same condition it uses to switch the image on.
    icon->SetEnabled(false);
    cell->Icon = icon;

    Canvas::RectTransform* amountRow = HNUIFactory::CreateRect("AmountRow", frameRect);
    // The anchors span the frame's width, so a width of 0 means as wide as the frame, while 50 is
    // the real height because both anchors lie on the bottom edge.
    amountRow->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    amountRow->SetPivot({0.5f, 0.0f});
    amountRow->SetSizeDelta({0.0f, 50.0f});
    amountRow->SetAnchoredPosition({0.0f, 10.0f});
    HNUIFactory::AddHLayout(&amountRow->GetGameObject(), 6.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    cell->AmountLabel = ShopUiKit::CreateTitleText("Amount", amountRow, "+300", 30.0f);
    Canvas::Image* amountIcon = HNUIFactory::CreateImage("AmountIcon", amountRow);
    HNUIFactory::SetLayoutSize(amountIcon, 36.0f, 36.0f);
    cell->AmountIcon = amountIcon;

    Canvas::Image* priceBg =
        HNNineSlice::CreateNineImage("PriceButton", frameRect, "Textures/LayerLab/Button_Square05_Blue", 18.0f);
    priceBg->raycastTarget = true;
    Canvas::RectTransform* priceRect = &Canvas::RectTransform::Of(priceBg->GetGameObject());
    // Anchored to the frame's bottom edge with its own top as pivot, the button hangs below the
    // frame: its top is 14 under that edge and its bottom 14 + 66 = 80 under it.
    priceRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    priceRect->SetPivot({0.5f, 1.0f});
    priceRect->SetSizeDelta({201.0f, 66.0f});
    priceRect->SetAnchoredPosition({1.0f, -14.0f});

    Canvas::RectTransform* priceRow = HNUIFactory::CreateRect("PriceRow", priceRect);
    // Stretched over the button and inset by 8 at the bottom and 3 at the top: 66 high becomes 55,
    // centred 2.5 above the button's middle.
    priceRow->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    priceRow->SetOffsetMin({0.0f, 8.0f});
    priceRow->SetOffsetMax({0.0f, -3.0f});
    HNUIFactory::AddHLayout(&priceRow->GetGameObject(), 6.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    cell->PriceLabel = ShopUiKit::CreateTitleText("Price", priceRow, "10", 30.0f);
    Canvas::Image* priceIcon = HNUIFactory::CreateImage("PriceIcon", priceRow);
    HNUIFactory::SetLayoutSize(priceIcon, 40.0f, 40.0f);
    cell->PriceIcon = priceIcon;

    cell->BuyButton = HNNineSlice::CreateFlatButton(priceRect, [self] {
        if (self) {
            self->OnBuyPressed();
        }
    });
    return cell;
}

void ShopItemView::SetData(const std::string& itemId, const std::string& iconPath, const std::string& amountText,
                           const std::string& amountIconPath, const std::string& priceText,
                           const std::string& priceIconPath) {
    ItemId = itemId;
    if (Canvas::Image* icon = Icon.Get()) {
        const auto sprite = HNUIAssets::LoadSprite(iconPath);
        HNUIAssets::SetSprite(*icon, sprite);
        icon->preserveAspect = true;
        icon->SetEnabled(sprite != nullptr);
    }
    if (Canvas::Text* amount = AmountLabel.Get()) {
        amount->text = amountText;
    }
    if (Canvas::Image* amountIcon = AmountIcon.Get()) {
        if (!amountIconPath.empty()) {
            HNUIAssets::SetSprite(*amountIcon, HNUIAssets::LoadSprite(amountIconPath));
        }
        amountIcon->GetGameObject().SetActive(!amountIconPath.empty());
    }
    SetPrice(priceText, priceIconPath);
}

// Feeds both forms from one normalized text, so " 10 " shows as "10" and a text of dots as a dash.
void ShopItemView::SetPrice(const std::string& priceText, const std::string& priceIconPath) {
    const std::string shown = ShopUiKit::NormalizePriceText(priceText);
    // The document image takes a path and the canvas image takes the sprite itself. Loading it
    // here also tests that the art exists: without a sprite both icons are hidden.
    const auto sprite = priceIconPath.empty() ? nullptr : HNUIAssets::LoadSprite(priceIconPath);
    if (toolkitPrice != nullptr) {
        toolkitPrice->SetText(shown);
    }
    if (toolkitPriceIcon != nullptr) {
        toolkitPriceIcon->SetSource(sprite != nullptr ? priceIconPath : std::string());
        toolkitPriceIcon->SetVisible(sprite != nullptr);
    }
    if (Canvas::Text* label = PriceLabel.Get()) {
        label->text = shown;
    }
    if (Canvas::Image* icon = PriceIcon.Get()) {
        HNUIAssets::SetSprite(*icon, sprite);
        icon->GetGameObject().SetActive(sprite != nullptr);
    }
}

void ShopItemView::SetBuyInteractable(bool value) {
    if (toolkitBuy != nullptr) {
        toolkitBuy->SetEnabled(value);
    }
    if (Canvas::Button* button = BuyButton.Get()) {
        button->interactable = value;
    }
}

// The document button decides when there is one; a cell with neither button reports false.
bool ShopItemView::IsBuyInteractable() const {
    if (toolkitBuy != nullptr) {
        return toolkitBuy->EnabledSelf();
    }
    const Canvas::Button* button = BuyButton.Get();
    return button != nullptr && button->interactable;
}

// Reads no price, whatever the name suggests: price and wallet are tested when the button is
// pressed.
void ShopItemView::RestoreBuyInteractableFromPrice() {
    if (toolkitBuy != nullptr || BuyButton) {
        SetBuyInteractable(true);
    }
}

// Flag and button are undone together; an enabled button with the flag still set would ignore
// presses.
void ShopItemView::EndPurchaseAndRestoreBuy() {
    _purchaseInProgress = false;
    SetBuyInteractable(true);
}

void ShopItemView::OnBuyPressed() {
    // The flag is the guard, not the button's state, so a call that does not come from the button
    // is refused as well.
    if (_purchaseInProgress) {
        return;
    }
    Handle<ShopItemView> self(this);
    Platform::Async::DetachedTask::Start("[ShopItemView] soft buy", [self]() -> Task<void> {
        return self ? self->BuySoftCurrencyAsync() : Platform::Async::CompletedTask();
    });
}

Task<void> ShopItemView::BuySoftCurrencyAsync() {
    // Lives in the coroutine's frame and so survives the cell; after a co_await members may be
    // touched only once it has been tested.
    Handle<ShopItemView> self(this);
    _purchaseInProgress = true;
    SetBuyInteractable(false);
    // A copy, because ItemId may change or vanish with the cell while the purchase is waiting.
    const std::string itemId = ItemId;
    try {
        // The shared pointer keeps this profile alive over the await, so the balances read before
        // and after belong to the same player even if someone else signs in meanwhile.
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        if (!user) {
            Log::Error("[ShopItemView] BuyOtherItem: CurrentUser is null");
        } else {
            // A missing price and an empty one both become "" and end in the toast, with no
            // request sent.
            const std::optional<std::string> price = UserData::LookUpShopItemPrice(itemId);
            const std::string priceText = price.value_or("");
            if (priceText.empty()) {
                Hobnook::Core::Utils::SpawnNotification(PriceUnavailable, ToastSeconds);
            } else if (!SoftCurrencyAffordability::ShouldBlockBuyApi(user->Coin(), user->Gem(), priceText)) {
                const int coinBefore = user->Coin();
                const int gemBefore = user->Gem();
                const bool ok = co_await user->BuyOtherItem(itemId);
                if (ok && self) {
                    // The source is noted before the flight is played, so the coins have a place
                    // to start from.
                    NotePurchaseAnimationSource();
                    if (IWalletRewardFlight* flight = WalletRewardFlight::Instance()) {
                        // Passes on gains only: from 0 coins and 10 gems to 300 and 0 the
                        // differences are 300 and -10, and the flight gets 300 and 0.
                        flight->PlayWalletRewardDelta(std::max(0, user->Coin() - coinBefore),
                                                      std::max(0, user->Gem() - gemBefore));
                    }
                }
            } else {
                // The profile's own funds test refuses it without a request and names the currency.
                co_await user->BuyOtherItem(itemId);
            }
        }
    } catch (const std::exception& error) {
        // Caught here so that control still reaches the restore below; otherwise the flag would
        // stay set and the button off.
        Log::Error(std::string("[ShopItemView] Soft buy threw: ") + error.what());
    }
    if (self) {
        EndPurchaseAndRestoreBuy();
    }
}

void ShopItemView::NotePurchaseAnimationSource() {
    // rfind from position 0 can match at the start alone, so this is a prefix test: "Gold0" gives
    // 0 and goes on, other ids leave without a source.
    if (ItemId.rfind(Hobnook::Shop::ShopCatalog::CoinPackPrefix, 0) != 0) {
        return;
    }
    IWalletRewardFlight* flight = WalletRewardFlight::Instance();
    if (flight == nullptr) {
        return;
    }
    // Turning the button's centre into screen coordinates needs its panel, so a button that is not
    // attached to one falls through to the canvas lookup.
    if (toolkitBuy != nullptr && toolkitBuy->GetPanel() != nullptr) {
        flight->NoteSourcePosition(toolkitBuy->GetPanel()->PanelToScreen(toolkitBuy->WorldBound().Center()));
        return;
    }
    Canvas::RectTransform* node = nullptr;
    if (Canvas::Button* button = BuyButton.Get()) {
        node = &Canvas::RectTransform::Of(button->GetGameObject());
    } else {
        // With no canvas button the cell's own rectangle serves, and a cell that has none notes no
        // source.
        node = GetGameObject().GetComponent<Canvas::RectTransform>();
    }
    if (node != nullptr) {
        flight->NoteSourceNode(node);
    }
}

}  // namespace HN::UI::Screens
