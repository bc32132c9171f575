/*
 * Lays out the bundle offer from art placed by edge coordinates, fills it with preview cards and
 * runs the purchase. Build makes the fixed widgets once, keeps handles to those that change and
 * fills in default levels; openers refill it through SetPrice and PopulateLevelPreviews. A press
 * sends the levels in _lockedLevelIndices to the profile, after the balance was checked against
 * _bundlePrice. A card tap goes through ShowLevelPreview to an overlay that stays built and is
 * only switched on and off. While BuyAsync waits for its answer, _buyGate keeps further presses
 * out.
 */
#include "ui/screens/economy/BeginnerBundlePopup.h"

#include <cmath>

#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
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

namespace {

void Toast(const std::string& text) { Utils::SpawnNotification(Loc::Tr(text), BeginnerBundlePopup::ToastSeconds); }

Canvas::RectTransform* TopLeftRect(const std::string& name, Canvas::RectTransform* parent, float x, float y, float w,
                                   float h) {
    return ShopUiKit::PlaceTopLeft(HNUIFactory::CreateRect(name, parent), x, y, w, h);
}

}  // namespace

GameObject* BeginnerBundlePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<BeginnerBundlePopup>("BeginnerBundlePopup", &parent, {780.0f, 640.0f}, false);
    // Button callbacks hold this handle instead of the raw pointer, so a press that arrives after
    // the popup is destroyed does nothing.
    Handle<BeginnerBundlePopup> self(popup);
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    // Only the art shows.
    if (auto* panelImage = panel->GetGameObject().GetComponent<Canvas::Image>()) {
        panelImage->SetEnabled(false);
    }
    for (int i = 0; i < panel->GetTransform().ChildCount(); ++i) {
        GameObject& child = panel->GetTransform().GetChild(i)->GetGameObject();
        if (child.Name() == "Border") {
            child.SetActive(false);
        }
    }
    if (popup->Dim) {
        popup->Dim->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    }

    // The art and texts of the offer are laid out in this 780 x 648 space and shrunk together by
    // ContentScale: the 706 wide frame art shows about 607 wide in the panel.
    Canvas::RectTransform* scaled = TopLeftRect("ScaledContent", panel, 62.0f, 14.0f, 780.0f, 648.0f);
    scaled->GetTransform().SetLocalScale({ContentScale, ContentScale, ContentScale});
    // PlaceArt parents its boxes to _scaled, so this must be set before the first call.
    popup->_scaled = scaled;

    popup->PlaceArt("FrameArt", "panel_frame", 37, -60, 743, 723);
    popup->PlaceArt("ChefBanner", "chef_banner", 63, -77, 716, 204);
    popup->PlaceArt("UnlockTitleArt", "unlock_title", 97, 150, 683, 295);

    Canvas::Text* count = ShopUiKit::CreateTitleText("UnlockCount", scaled, "Unlock 6 More Levels", 54.0f);
    Loc::Bind(count, "Unlock 6 More Levels");
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(count->GetGameObject()), 120, 132, 540, 128);
    count->GetGameObject().SetActive(false);
    popup->UnlockCountLabel = count;

    popup->PlaceArt("Divider", "blue_divider_star", 134, 247, 665, 338);

    const char* subtitleKey = "Unlock all missing story levels.\nThanks for supporting Hobnook!";
    Canvas::Text* subtitle =
        HNUIFactory::CreateText("Subtitle", scaled, subtitleKey, 22.0f, HNTheme::TextDark, HNTheme::FontBlack());
    Loc::Bind(subtitle, subtitleKey);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(subtitle->GetGameObject()), 142, 306, 496, 88);
    popup->SubtitleLabel = subtitle;

    popup->PlaceArt("Ribbon", "unlock_ribbon", 144, 354, 624, 479);
    popup->PlaceArt("Heart", "pink_heart", 627, 308, 697, 375);
    popup->PlaceArt("ConfettiYellow", "confetti_yellow", 96, 359, 176, 453);
    popup->PlaceArt("ConfettiBlue", "confetti_blue", 591, 372, 667, 460);

    Canvas::RectTransform* scrollBox = TopLeftRect("PreviewScroll", scaled, 132, 476, 516, 140);
    Canvas::RectTransform* content = ShopUiKit::CreateHScroll("Scroll", scrollBox);
    // CreateHScroll hands back the inner content. The object to stretch over scrollBox is two
    // parents up, so a change to the scroll's nesting has to be followed here.
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(content->GetTransform().Parent()->Parent()->GetGameObject()));
    content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({content->SizeDelta().x, 130.0f});
    Canvas::Padding padding;
    padding.right = 8;
    HNUIFactory::AddHLayout(&content->GetGameObject(), 0.0f, padding, Canvas::ChildAlignment::MiddleLeft, false);
    popup->PreviewContainer = content;

    Canvas::Text* empty = HNUIFactory::CreateText("EmptyPreviewLabel", scaled, "No locked levels to preview.", 26.0f,
                                                  HNTheme::TextDark, HNTheme::FontBlack());
    Loc::Bind(empty, "No locked levels to preview.");
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(empty->GetGameObject()), 132, 510, 516, 140);
    empty->GetGameObject().SetActive(false);
    popup->EmptyPreviewLabel = empty;

    popup->PlaceArt("BuyButton", "buy_button_empty", 240, 640, 540, 758);
    // PlaceArt returns nothing, so the box it just made is looked up by name, newest child first.
    // Price, gem and button become its children and are placed from the top left corner of its 300
    // x 118 area.
    Canvas::RectTransform* buyArt = nullptr;
    for (int i = scaled->GetTransform().ChildCount() - 1; i >= 0 && buyArt == nullptr; --i) {
        GameObject& child = scaled->GetTransform().GetChild(i)->GetGameObject();
        if (child.Name() == "BuyButton") {
            buyArt = &Canvas::RectTransform::Of(child);
        }
    }
    Canvas::Text* price = ShopUiKit::CreateTitleText("PriceLabel", buyArt, "100", 52.0f);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(price->GetGameObject()), 78, 30, 102, 60);
    popup->PriceLabel = price;
    Canvas::Image* gem = HNUIFactory::CreateImage("GemIcon", buyArt, HNUIAssets::LoadSprite(ShopUiKit::GemIcon));
    gem->preserveAspect = true;
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(gem->GetGameObject()), 172, 31, 60, 60);
    popup->PriceIcon = gem;
    popup->BuyButton = HNNineSlice::CreateFlatButton(buyArt, [self] {
        if (self) {
            self->OnBuyPressed();
        }
    });

    popup->PlaceArt("CloseArt", "close_button", 643, 59, 759, 177);
    // The close art is taken as the last child of ScaledContent, which holds only while this
    // directly follows its PlaceArt call. A child created in between would get the button instead.
    Canvas::RectTransform* closeArt = &Canvas::RectTransform::Of(
        scaled->GetTransform().GetChild(scaled->GetTransform().ChildCount() - 1)->GetGameObject());
    popup->CloseButton = HNNineSlice::CreateFlatButton(closeArt, [self] {
        if (self) {
            self->Hide();
        }
    });

    // These decorations come after the buttons because later siblings draw over earlier ones.
    popup->PlaceArt("Spatula", "spatula", -47, 13, 138, 268, -0.26f);
    popup->PlaceArt("Tomato", "tomato", 82, 588, 226, 712);
    popup->PlaceArt("Whisk", "whisk", 590, 578, 748, 746, 0.45f);
    popup->PlaceArt("RedSplat", "red_splat", 628, 596, 758, 732);
    popup->PlaceArt("BlueStar", "blue_star", 577, 580, 639, 642);
    popup->PlaceArt("YellowStar", "yellow_star", 279, 442, 329, 490);
    popup->PlaceArt("Tape", "blue_tape_horizontal", 92, 466, 210, 520, -0.08f);

    // The overlay hangs under the popup's root, not under ScaledContent, so ContentScale does not
    // shrink it, and being built last it lies over the whole offer.
    popup->BuildFullPreview(&Canvas::RectTransform::Of(popup->GetGameObject()));

    // Levels 9 to 14 at the default price give the popup cards and a price before an opener fills
    // it. The null previews make PopulateLevelPreviews look the pictures up itself.
    const std::vector<int> fallback(FallbackBundleLevels.begin(), FallbackBundleLevels.end());
    popup->PopulateLevelPreviews(&fallback, nullptr);
    popup->SetPrice(DefaultBundlePrice);
    popup->_lockedLevelIndices = fallback;
    return &popup->GetGameObject();
}

// The side that is tighter for the sprite's aspect decides the size, and the spare room on the
// other side is split in half. A 200 x 100 sprite in a 100 x 100 box gives 100 x 50 with offsetY
// 25; a 100 x 100 sprite in a 200 x 100 box gives 100 x 100 with offsetX 50.
BeginnerBundlePopup::FittedBox BeginnerBundlePopup::FitKeepAspectCentered(float w, float h, float spriteWidth,
                                                                          float spriteHeight) {
    // Sides this small would make the divisions below meaningless or divide by zero, so the whole
    // box is returned.
    if (h <= 0.01f || w <= 0.01f || spriteWidth <= 0.01f || spriteHeight <= 0.01f) {
        return {w, h, 0.0f, 0.0f};
    }
    const float aspect = spriteWidth / spriteHeight;
    // The 0.0001 margin treats nearly equal aspects as equal, so rounding cannot leave a sliver of
    // offset.
    if (aspect > w / h + 0.0001f) {
        return {w, w / aspect, 0.0f, (h - w / aspect) / 2.0f};
    }
    if (w / h > aspect + 0.0001f) {
        return {h * aspect, h, (w - h * aspect) / 2.0f, 0.0f};
    }
    return {w, h, 0.0f, 0.0f};
}

// The four numbers are edges in ScaledContent with y growing downwards: FrameArt at 37, -60, 743,
// 723 is a box of 706 x 783 that starts 60 above the top edge. The named box holds a child with
// the sprite, fitted inside it.
void BeginnerBundlePopup::PlaceArt(const std::string& name, const std::string& sprite, float left, float top,
                                   float right, float bottom, float rotation) {
    const float w = right - left;
    const float h = bottom - top;
    Canvas::RectTransform* box = TopLeftRect(name, _scaled.Get(), left, top, w, h);
    // Rotation comes in radians, and the factor makes it degrees with the sign turned: -0.26
    // becomes about 14.9. The box is turned rather than the paint, so the picture keeps its place
    // inside it.
    if (std::fabs(rotation) > 1e-6f) {
        box->SetLocalRotationZ(rotation * -57.29578f);
    }
    const SpritePtr art = HNUIAssets::LoadSprite(Art + sprite);
    Canvas::Image* paint = HNUIFactory::CreateImage("Paint", box, art);
    // The rect set below already has the sprite's aspect, so the image need not keep it a second
    // time.
    paint->preserveAspect = false;
    const Platform::Engine::Rect size = art ? art->TextureRect() : Platform::Engine::Rect{};
    const FittedBox fit = FitKeepAspectCentered(w, h, size.width, size.height);
    ShopUiKit::PlaceTopLeft(&Canvas::RectTransform::Of(paint->GetGameObject()), fit.offsetX, fit.offsetY, fit.width,
                            fit.height);
}

void BeginnerBundlePopup::BuildFullPreview(Canvas::RectTransform* root) {
    Handle<BeginnerBundlePopup> self(this);
    Canvas::Image* panel = HNUIFactory::CreateImage("FullPreview", root, nullptr, Color{0.0f, 0.0f, 0.0f, 0.78f});
    Canvas::RectTransform* panelRect = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(panel->GetGameObject()));
    FullPreviewPanel = &panel->GetGameObject();

    Canvas::Image* frame =
        HNNineSlice::CreateNineImage("PreviewFrame", panelRect, "Textures/LayerLab/ItemFrame01_Single_Brown", 24.0f);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    HNUIFactory::SetAnchored(frameRect, {0.5f, 0.5f}, {520.0f, 500.0f});

    Canvas::Text* title = ShopUiKit::CreateTitleText("Title", frameRect, "Level", 38.0f);
    Loc::Bind(title, "Level");
    Canvas::RectTransform& titleRect = Canvas::RectTransform::Of(title->GetGameObject());
    titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSizeDelta({-56.0f, 58.0f});
    titleRect.SetAnchoredPosition({0.0f, -18.0f});
    FullPreviewTitle = title;

    Canvas::Image* image = HNUIFactory::CreateImage("Image", frameRect);
    Canvas::RectTransform& imageRect = Canvas::RectTransform::Of(image->GetGameObject());
    // The insets leave 468 x 288 of the 520 x 500 frame for the picture. 100 at the top clears the
    // title, which ends 76 below the edge, and 112 at the bottom clears the recipe row, which
    // reaches up to 94.
    imageRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    imageRect.SetOffsetMin({26.0f, 112.0f});
    imageRect.SetOffsetMax({-26.0f, -100.0f});
    image->preserveAspect = true;
    FullPreviewImage = image;

    Canvas::RectTransform* recipes = HNUIFactory::CreateRect("RecipeList", frameRect);
    recipes->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    recipes->SetPivot({0.5f, 0.0f});
    recipes->SetSizeDelta({440.0f, 60.0f});
    recipes->SetAnchoredPosition({0.0f, 34.0f});
    HNUIFactory::AddHLayout(&recipes->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    FullPreviewRecipeList = recipes;

    Canvas::Image* close = HNUIFactory::CreateImage("CloseArt", panelRect,
                                                    HNUIAssets::LoadSprite(std::string(Art) + "close_button"));
    Canvas::RectTransform& closeRect = Canvas::RectTransform::Of(close->GetGameObject());
    closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.SetPivot({1.0f, 1.0f});
    closeRect.SetSizeDelta({86.0f, 88.0f});
    closeRect.SetAnchoredPosition({-44.0f, -48.0f});
    HNNineSlice::CreateFlatButton(&closeRect, [self] {
        if (self) {
            self->HideFullPreview();
        }
    });
    panel->GetGameObject().SetActive(false);
}

// An empty price becomes DefaultBundlePrice, so the label and the balance check in BuyAsync work
// from the same non-empty text.
void BeginnerBundlePopup::SetPrice(const std::string& price) {
    _bundlePrice = price.empty() ? DefaultBundlePrice : price;
    ShopUiKit::ApplyPrice(_bundlePrice, PriceLabel.Get(), PriceIcon.Get());
}

// Level 9 is index 8 and loads "2-1-2" under MapReviewRoot. Index 15 is past the 15 entries and
// gives null, as a negative index does.
BeginnerBundlePopup::SpritePtr BeginnerBundlePopup::LoadMapReviewSprite(int index) {
    if (index < 0 || index >= static_cast<int>(MapReviewByLevelIndex.size())) {
        return nullptr;
    }
    const std::string entry = MapReviewByLevelIndex[static_cast<std::size_t>(index)];
    return entry.empty() ? nullptr : HNUIAssets::LoadSprite(MapReviewRoot + entry);
}

// Returns one entry per level in the same order, because PopulateLevelPreviews pairs them by
// position. A level without a picture of its own, such as 16, gets the shared fallback, and its
// entry is null only when both fallbacks failed to load too.
std::vector<BeginnerBundlePopup::SpritePtr> BeginnerBundlePopup::ResolveLevelPreviewSprites(
    const std::vector<int>& levels) {
    std::vector<SpritePtr> sprites;
    if (levels.empty()) {
        return sprites;
    }
    SpritePtr fallback = HNUIAssets::LoadSprite(FallbackReview);
    if (!fallback) {
        fallback = HNUIAssets::LoadSprite(FallbackReviewSecond);
    }
    for (const int level : levels) {
        SpritePtr sprite = LoadMapReviewSprite(level - 1);
        sprites.push_back(sprite ? sprite : fallback);
    }
    return sprites;
}

// Replaces the cards and the offered levels together. Given previews are matched by position, and
// a level past their end gets a card without a picture. Null or empty levels leave no cards, show
// the empty label and lock the buy button. The levels must not be the list that LockedLevels
// returns, since that one is cleared before the loop reads.
void BeginnerBundlePopup::PopulateLevelPreviews(const std::vector<int>* levels, const std::vector<SpritePtr>* previews) {
    for (const Handle<GameObject>& card : _previewCards) {
        if (card) {
            Platform::Engine::Object::Destroy(card.Get());
        }
    }
    _previewCards.clear();
    _lockedLevelIndices.clear();
    // Lives outside the block below because previews points to it until the loop is done.
    std::vector<SpritePtr> resolved;
    if (levels != nullptr && previews == nullptr && !levels->empty()) {
        resolved = ResolveLevelPreviewSprites(*levels);
        previews = &resolved;
    }
    if (levels != nullptr) {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const int level = (*levels)[i];
            _lockedLevelIndices.push_back(level);
            BuildPreviewCard(level, previews != nullptr && i < previews->size() ? (*previews)[i] : nullptr);
        }
    }
    // Counted from the levels and not from the cards: without a container BuildPreviewCard makes
    // no card, yet the levels are still offered.
    const int count = static_cast<int>(_lockedLevelIndices.size());
    if (EmptyPreviewLabel) {
        EmptyPreviewLabel->GetGameObject().SetActive(count == 0);
    }
    SetUnlockCount(count);
    // This is also what unlocks the button on a refill after a purchase that closed the popup,
    // since the gate leaves it locked then.
    if (BuyButton) {
        BuyButton->interactable = count > 0;
    }
}

void BeginnerBundlePopup::SetUnlockCount(int count) {
    if (Canvas::Text* label = UnlockCountLabel.Get()) {
        const std::string text =
            count < 1 ? std::string("All Current Levels Unlocked") : "Unlock " + std::to_string(count) + " More Levels";
        Loc::BindDynamic(label, [text] { return text; });
    }
    if (count < 1) {
        Loc::Bind(SubtitleLabel.Get(),
                  "You already own every current story level. Thank you for supporting the game.");
    }
}

void BeginnerBundlePopup::BuildPreviewCard(int level, SpritePtr picture) {
    Canvas::RectTransform* container = PreviewContainer.Get();
    if (container == nullptr) {
        return;
    }
    Handle<BeginnerBundlePopup> self(this);
    Canvas::RectTransform* card = HNUIFactory::CreateRect("PreviewCard_" + std::to_string(level), container);
    HNUIFactory::SetAnchored(card, {0.5f, 0.5f}, {86.0f, 130.0f});
    // The minimum equals the wanted size, so a long row scrolls instead of squeezing its cards.
    Canvas::LayoutElement* layout = HNUIFactory::SetLayoutSize(card, 86.0f, 130.0f, 0.0f, 0.0f);
    layout->minWidth = 86.0f;
    layout->minHeight = 130.0f;

    Canvas::Image* frame =
        HNUIFactory::CreateImage("CardFrame", card, HNUIAssets::LoadSprite(std::string(Art) + "level_card_blank"));
    frame->preserveAspect = true;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(frame->GetGameObject()), {0.5f, 0.5f}, {83.17073f, 130.0f});

    Canvas::Image* image = HNUIFactory::CreateImage("PreviewImage", card, picture);
    image->preserveAspect = true;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(image->GetGameObject()), {0.5f, 0.5f}, {68.0f, 85.0f},
                             {0.0f, 12.5f});
    image->SetEnabled(picture != nullptr);
    if (picture) {
        image->GetTransform().SetAsLastSibling();
    }

    Canvas::Text* label = ShopUiKit::CreateTitleText("LevelLabel", card, "Level " + std::to_string(level), 20.0f);
    Canvas::RectTransform& labelRect = Canvas::RectTransform::Of(label->GetGameObject());
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    labelRect.SetPivot({0.5f, 0.0f});
    labelRect.SetSizeDelta({0.0f, 36.0f});
    // Goes last so that the label is drawn over the picture, which was itself just moved to the
    // front.
    labelRect.GetTransform().SetAsLastSibling();

    // The callback shares ownership of the picture, so the sprite lives as long as the card can be
    // tapped, even if the caller drops its list.
    HNNineSlice::CreateFlatButton(card, [self, level, picture] {
        if (self) {
            self->ShowLevelPreview(level, picture, nullptr);
        }
    });
    _previewCards.emplace_back(&card->GetGameObject());
}

// Title, picture and recipes are replaced before the panel is switched on, so the overlay does not
// open with the previous card's content. A null picture disables the image instead of leaving the
// old one.
void BeginnerBundlePopup::ShowLevelPreview(int level, SpritePtr picture, const std::vector<SpritePtr>* recipeIcons) {
    if (!FullPreviewPanel) {
        return;
    }
    Loc::BindDynamic(FullPreviewTitle.Get(), [level] { return Loc::Tr("Level ") + std::to_string(level); });
    if (Canvas::Image* image = FullPreviewImage.Get()) {
        HNUIAssets::SetSprite(*image, picture);
        image->SetEnabled(picture != nullptr);
    }
    ShopUiKit::FillRecipeIcons(FullPreviewRecipeList.Get(), recipeIcons, 58.0f);
    FullPreviewPanel->SetActive(true);
}

void BeginnerBundlePopup::HideFullPreview() {
    if (FullPreviewPanel) {
        FullPreviewPanel->SetActive(false);
    }
}

void BeginnerBundlePopup::OnBuyPressed() {
    if (_buyGate.Running()) {
        return;
    }
    Handle<BeginnerBundlePopup> self(this);
    // The lambda is no coroutine itself: it only returns BuyAsync's task, so its capture need not
    // outlive the call.
    Platform::Async::DetachedTask::Start("[BeginnerBundlePopup] buy", [self]() -> Task<void> {
        return self ? self->BuyAsync() : Platform::Async::CompletedTask();
    });
}

// Checks that there is something to sell, that someone is signed in and that the balance suffices,
// each with its own toast, and only then closes the gate. It tests the gate itself because it can
// also be called without OnBuyPressed. No co_await lies between that test and Begin, so two
// presses on one thread cannot both get through.
Task<void> BeginnerBundlePopup::BuyAsync() {
    if (_buyGate.Running()) {
        co_return;
    }
    if (_lockedLevelIndices.empty()) {
        Toast(AllOwned);
        co_return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (!user) {
        Toast(BuyFailed);
        co_return;
    }
    if (SoftCurrencyAffordability::ShouldBlockBuyApi(user->Coin(), user->Gem(), _bundlePrice)) {
        Toast(NotEnoughGems);
        co_return;
    }
    // The popup can be destroyed while the purchase is awaited, so after the co_await its members
    // are used only where this handle tests true. The user and the levels are held by the
    // coroutine.
    Handle<BeginnerBundlePopup> self(this);
    _buyGate.Begin(BuyButton.Get());
    Utils::SpawnLoadingScene();
    // Copied because PopulateLevelPreviews may refill the member while the request is out.
    const std::vector<int> levels = _lockedLevelIndices;
    std::exception_ptr failure;
    try {
        const bool ok = co_await user->BuyBeginnerBundle(levels);
        if (ok) {
            if (self) {
                BundlePurchased.Raise();
            }
            // Tested anew because a listener of BundlePurchased may have closed or destroyed the
            // popup.
            if (self && IsActiveAndEnabled()) {
                Toast(Purchased);
                Hide();
            }
        } else if (self && IsActiveAndEnabled()) {
            Toast(BuyFailed);
        }
    } catch (...) {
        // Kept until the loading scene is gone and the gate is open again, then thrown on to
        // whoever awaits the task.
        failure = std::current_exception();
    }
    // Stands outside the check of self because the loading scene must go even when the popup no
    // longer exists.
    Utils::DestroyLoadingScene();
    if (self) {
        _buyGate.End(BuyButton.Get(), IsActiveAndEnabled());
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace HN::UI::Screens
