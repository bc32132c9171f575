/*
 * Shows one level at a time, either for sale or as a plain preview, and buys it on a press. Build
 * makes the widgets once; ShowPreviewForLevel then picks the mode and hands a level with a price
 * on to SetupLevelPurchase. The fields _currentLevelToBuy and _currentLevelPrice carry that choice
 * to the details text and to BuyAsync, where an empty price means that nothing is for sale. A
 * second press is kept out by _buyGate while a purchase runs, and each refill asks it to unlock
 * the button again.
 */
#include "ui/screens/economy/BuyLevelPopup.h"

#include <algorithm>

#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Config::SoftCurrencyAffordability;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

void Toast(const std::string& text) { Utils::SpawnNotification(Loc::Tr(text), BuyLevelPopup::ToastSeconds); }

}  // namespace

GameObject* BuyLevelPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<BuyLevelPopup>("BuyLevelPopup", &parent, {818.0f, 574.0f}, false);
    Handle<BuyLevelPopup> self(popup);
    Canvas::RectTransform* panel = popup->MainPanel.Get();

    Canvas::Text* title = ShopUiKit::CreateTitleText("Title", panel, "", 35.0f);
    title->wordWrap = true;
    title->alignment = Canvas::TextAlignment::Top;
    Canvas::RectTransform& titleRect = Canvas::RectTransform::Of(title->GetGameObject());
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSizeDelta({550.0f, 100.0f});
    titleRect.SetAnchoredPosition({0.0f, -11.0f});
    popup->TitleLabel = title;

    Canvas::Text* details = HNUIFactory::CreateLiteralText("PreviewDetails", panel, "", 18.0f, HNTheme::TextDark,
                                                           HNTheme::FontBold(), Canvas::TextAlignment::Center);
    details->wordWrap = true;
    Canvas::RectTransform& detailsRect = Canvas::RectTransform::Of(details->GetGameObject());
    detailsRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    detailsRect.SetPivot({0.5f, 1.0f});
    detailsRect.SetSizeDelta({700.0f, 38.0f});
    detailsRect.SetAnchoredPosition({0.0f, -106.0f});
    popup->previewDetails = details;

    // Placeholder and picture share one place and size, and SetPreviewImage shows one or the other
    // depending on whether there is a sprite.
    Canvas::Image* placeholder =
        HNUIFactory::CreatePanel("PreviewPlaceholder", panel, Color{0.92f, 0.92f, 0.92f, 1.0f}, false, 16.0f);
    placeholder->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(placeholder->GetGameObject()), {0.5f, 0.5f},
                             {529.0f, 243.0f}, {0.0f, 18.0f});
    popup->previewPlaceholder = placeholder;

    Canvas::Image* preview = HNUIFactory::CreateImage("ImageReview", panel);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(preview->GetGameObject()), {0.5f, 0.5f}, {529.0f, 243.0f},
                             {0.0f, 18.0f});
    preview->SetEnabled(false);
    popup->PreviewImage = preview;

    // The 153 high stack has the recipe row in its top 66 units and the buy button, 70 high and
    // raised by 8, at its bottom, which leaves 9 between them.
    Canvas::RectTransform* bottom = HNUIFactory::CreateRect("BottomStack", panel);
    bottom->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    bottom->SetPivot({0.5f, 0.0f});
    bottom->SetSizeDelta({254.0f, 153.0f});

    Canvas::RectTransform* recipes = HNUIFactory::CreateRect("RecipeRow", bottom);
    recipes->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    recipes->SetPivot({0.5f, 1.0f});
    recipes->SetSizeDelta({500.0f, 66.0f});
    HNUIFactory::AddHLayout(&recipes->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    popup->RecipeContainer = recipes;

    Canvas::Image* buyBg =
        HNNineSlice::CreateNineImage("BuyButtonBg", bottom, "Textures/LayerLab/Button_Square05_Blue", 18.0f);
    Canvas::RectTransform* buyRect = &Canvas::RectTransform::Of(buyBg->GetGameObject());
    buyRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    buyRect->SetPivot({0.5f, 0.0f});
    buyRect->SetSizeDelta({254.0f, 70.0f});
    buyRect->SetAnchoredPosition({0.0f, 8.0f});
    // The background is the parent of the price row and the button, so switching this one object
    // hides them together while the recipe row stays.
    popup->buyRow = &buyBg->GetGameObject();

    Canvas::RectTransform* priceRow = HNUIFactory::CreateRect("PriceRow", buyRect);
    priceRow->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    priceRow->SetOffsetMin({0.0f, 10.0f});
    priceRow->SetOffsetMax({0.0f, -3.0f});
    HNUIFactory::AddHLayout(&priceRow->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    popup->PriceLabel = ShopUiKit::CreateTitleText("Price", priceRow, "100", 30.0f);
    Canvas::Image* priceIcon =
        HNUIFactory::CreateImage("PriceIcon", priceRow, HNUIAssets::LoadSprite(ShopUiKit::GemIcon));
    HNUIFactory::SetLayoutSize(priceIcon, 40.0f, 40.0f);
    popup->PriceIcon = priceIcon;

    popup->BuyButton = HNNineSlice::CreateFlatButton(buyRect, [self] {
        if (self) {
            self->OnBuyPressed();
        }
    });
    popup->CloseButton = ShopUiKit::CreateCloseButton(
        panel,
        [self] {
            if (self) {
                self->Hide();
            }
        },
        56.0f, Platform::Engine::Vector2{6.0f, 12.0f});

    // Drawn on top of the picture.
    titleRect.GetTransform().SetAsLastSibling();
    // Moved after the title, so the close button ends up above the title as well.
    popup->CloseButton->GetTransform().Parent()->SetAsLastSibling();

    // Sets title, price and both purchase fields, so they agree with each other before an opener
    // fills the popup.
    popup->SetupLevelPurchase(12, DefaultPrice);
    return &popup->GetGameObject();
}

// A level is for sale only when it is purchasable and has a price; a purchasable level with an
// empty price is shown as a plain preview, without the buy row.
void BuyLevelPopup::ShowPreviewForLevel(int levelNumber, SpritePtr preview, bool purchasable, const std::string& price) {
    _currentLevelToBuy = levelNumber;
    SetPreviewImage(std::move(preview));
    if (purchasable && !price.empty()) {
        SetupLevelPurchase(levelNumber, price);
        return;
    }
    // The empty price makes BuyAsync refuse, and it turns the locked hint in PreviewDetailsText
    // from buying the level to completing the one before.
    _currentLevelPrice.clear();
    Loc::BindDynamic(TitleLabel.Get(), [levelNumber] { return Loc::Tr("Level ") + std::to_string(levelNumber); });
    SetBuyUiVisible(false);
    _buyGate.RestoreWhenIdle(BuyButton.Get());
}

void BuyLevelPopup::SetupLevelPurchase(int levelNumber, const std::string& price) {
    _currentLevelPrice = price;
    _currentLevelToBuy = levelNumber;
    Loc::BindFormat(TitleLabel.Get(), "Do you want to\nunlock level %d", {levelNumber});
    ShopUiKit::ApplyPrice(_currentLevelPrice, PriceLabel.Get(), PriceIcon.Get());
    SetBuyUiVisible(true);
    // A purchase that closed the popup left the button locked, and this gives it back. While a
    // purchase still runs the button stays locked until that one ends.
    _buyGate.RestoreWhenIdle(BuyButton.Get());
}

void BuyLevelPopup::SetPreviewImage(SpritePtr sprite) {
    if (Canvas::Image* image = PreviewImage.Get()) {
        HNUIAssets::SetSprite(*image, sprite);
        image->preserveAspect = true;
        image->SetEnabled(sprite != nullptr);
    }
    if (previewPlaceholder) {
        previewPlaceholder->GetGameObject().SetActive(sprite == nullptr);
    }
}

// Stars are clamped to 0 to 3, and the locked hint depends on whether a price is set. With 5
// stars, locked, no price and level 12 the text is "Stars: 3/3" and, on a second line, "Complete
// level 11 to unlock". For level 1 the hint stays at level 1 instead of naming level 0.
std::string BuyLevelPopup::PreviewDetailsText(int stars, bool locked, bool missingImage) const {
    std::string text = Loc::Tr("Stars: {0}/3", {std::clamp(stars, 0, 3)});
    if (missingImage) {
        text += " \xC2\xB7 " + Loc::Tr("Preview unavailable for this level");
    }
    if (locked) {
        text += "\n";
        text += !_currentLevelPrice.empty()
                    ? Loc::Tr("Purchase required to unlock")
                    : Loc::Tr("Complete level {0} to unlock", {std::max(_currentLevelToBuy - 1, 1)});
    }
    return text;
}

// Binds a function and not a finished text: level and price are read when it runs, so
// ShowPreviewForLevel or SetupLevelPurchase has to come first. Stars and flags stay as passed
// here.
void BuyLevelPopup::SetPreviewDetails(int stars, bool locked, bool missingImage) {
    Handle<BuyLevelPopup> self(this);
    Loc::BindDynamic(previewDetails.Get(), [self, stars, locked, missingImage] {
        return self ? self->PreviewDetailsText(stars, locked, missingImage) : std::string();
    });
}

void BuyLevelPopup::SetRecipeIcons(const std::vector<SpritePtr>* icons) {
    ShopUiKit::FillRecipeIcons(RecipeContainer.Get(), icons, 60.0f);
}

void BuyLevelPopup::SetBuyUiVisible(bool visible) {
    if (buyRow) {
        buyRow->SetActive(visible);
    }
}

void BuyLevelPopup::OnBuyPressed() {
    if (_buyGate.Running()) {
        return;
    }
    Handle<BuyLevelPopup> self(this);
    // The handle is tested when the task starts, so a popup destroyed before then yields a
    // finished task and no purchase.
    Platform::Async::DetachedTask::Start("[BuyLevelPopup] buy", [self]() -> Task<void> {
        return self ? self->BuyAsync() : Platform::Async::CompletedTask();
    });
}

// A missing level or price is a caller's mistake and goes to the log, while a missing user or too
// low a balance is told to the player. The gate closes only after these checks, so a refused press
// leaves the button usable.
Task<void> BuyLevelPopup::BuyAsync() {
    if (_buyGate.Running()) {
        co_return;
    }
    if (_currentLevelToBuy < 0) {
        Log::Error("[BuyLevelPopup] No level selected for purchase");
        co_return;
    }
    if (_currentLevelPrice.empty()) {
        Log::Error("[BuyLevelPopup] No price set for level");
        co_return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (!user) {
        Toast(PurchaseFailed);
        co_return;
    }
    if (SoftCurrencyAffordability::ShouldBlockBuyApi(user->Coin(), user->Gem(), _currentLevelPrice)) {
        Toast(InsufficientFunds);
        co_return;
    }
    // After the co_await the popup may be gone, so its members are used only behind a test of this
    // handle.
    Handle<BuyLevelPopup> self(this);
    _buyGate.Begin(BuyButton.Get());
    // The level the press was for, whatever the popup shows when the answer comes.
    const int level = _currentLevelToBuy;
    std::exception_ptr failure;
    try {
        const bool ok = co_await user->BuyLevel(level);
        if (ok) {
            // Listeners are told even when the popup is hidden by now, and before Hide. They may
            // close or destroy it, which is why self is tested again below.
            if (self) {
                LevelPurchased.Raise(level);
            }
            if (self && IsActiveAndEnabled()) {
                Toast(Loc::Tr("Level ") + std::to_string(level) + Loc::Tr(" unlocked!"));
                if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
                    audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::ShopBuySuccess);
                }
                Hide();
            }
        } else if (self && IsActiveAndEnabled()) {
            Toast(PurchaseFailed);
        }
    } catch (...) {
        // Held back so that the gate reopens after a throw too; otherwise Running would stay true
        // and later presses would be ignored.
        failure = std::current_exception();
    }
    if (self) {
        // On a popup that is no longer shown this clears the flag but leaves the button locked for
        // the next refill to restore.
        _buyGate.End(BuyButton.Get(), IsActiveAndEnabled());
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace HN::UI::Screens
