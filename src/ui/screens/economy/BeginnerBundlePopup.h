#pragma once

#include <array>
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

// The beginner bundle: the story levels the player does not own yet, sold
// together at one price (gems by default), one preview card per level and a
// larger preview of a card on tap. One press buys through the signed-in
// profile. Openers may keep the instance and refill it on every opening.
class BeginnerBundlePopup : public BasePopupPanel {
public:
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

    static constexpr const char* DefaultBundlePrice = "100:g";
    static constexpr const char* Art = "Textures/UI/BeginnerBundle/";
    static constexpr float ContentScale = 0.86f;
    static constexpr const char* MapReviewRoot = "Textures/MapReview/";
    static constexpr const char* FallbackReview = "Textures/SelectMode/assets_task_01jxmce7s0egtahs9kzemk6esg_1749809657_img_0";
    static constexpr const char* FallbackReviewSecond = "Textures/MapReview/1-1-2";
    static constexpr std::array<int, 6> FallbackBundleLevels = {9, 10, 11, 12, 13, 14};
    // Review sprite names by 0-based level index; empty for none.
    static constexpr std::array<const char*, 15> MapReviewByLevelIndex = {
        "", "1-1-2", "1-1-3", "1-1-4", "1-1-5", "1-1-6", "", "2-1-1",
        "2-1-2", "2", "3", "com_suon_review", "3-1-1", "3-1-2", "3-1-3"};
    static constexpr float ToastSeconds = 3.0f;
    static constexpr const char* AllOwned = "You already own every current story level.";
    static constexpr const char* BuyFailed = "Failed to buy bundle. Please try again.";
    static constexpr const char* NotEnoughGems = "Not enough gems to buy this bundle.";
    static constexpr const char* Purchased = "Beginner Bundle purchased. Current locked levels unlocked!";

    Platform::Engine::Handle<Platform::UI::Canvas::Button> BuyButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PriceLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> PriceIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> UnlockCountLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> SubtitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> PreviewContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> EmptyPreviewLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> FullPreviewPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> FullPreviewImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> FullPreviewTitle;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> FullPreviewRecipeList;
    // Raised after a successful purchase, also when the popup closed meanwhile.
    Platform::Engine::EngineEvent<> BundlePurchased{"[BeginnerBundlePopup] BundlePurchased: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetPrice(const std::string& price);
    const std::string& BundlePrice() const { return _bundlePrice; }
    // The levels (1-based) offered now.
    const std::vector<int>& LockedLevels() const { return _lockedLevelIndices; }
    bool BuyInProgress() const { return _buyGate.Running(); }
    int PreviewCardCount() const { return static_cast<int>(_previewCards.size()); }

    void PopulateLevelPreviews(const std::vector<int>* levels, const std::vector<SpritePtr>* previews);
    void ShowLevelPreview(int level, SpritePtr picture, const std::vector<SpritePtr>* recipeIcons);
    void HideFullPreview();
    void OnBuyPressed();
    Platform::Async::Task<void> BuyAsync();

    // The review sprite of a 0-based level index; none without an entry.
    static SpritePtr LoadMapReviewSprite(int index);
    static std::vector<SpritePtr> ResolveLevelPreviewSprites(const std::vector<int>& levels);
    // Where a sprite of the given aspect sits in a w x h box, kept whole and centred.
    struct FittedBox {
        float width = 0.0f;
        float height = 0.0f;
        float offsetX = 0.0f;  // to the right
        float offsetY = 0.0f;  // downwards
    };
    static FittedBox FitKeepAspectCentered(float w, float h, float spriteWidth, float spriteHeight);

private:
    void PlaceArt(const std::string& name, const std::string& sprite, float left, float top, float right,
                  float bottom, float rotation = 0.0f);
    void BuildPreviewCard(int level, SpritePtr picture);
    void BuildFullPreview(Platform::UI::Canvas::RectTransform* root);
    void SetUnlockCount(int count);

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _scaled;
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _previewCards;
    std::vector<int> _lockedLevelIndices;
    std::string _bundlePrice = DefaultBundlePrice;
    BuyButtonGate _buyGate;
};

}  // namespace HN::UI::Screens
