#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/document/Element.h"
#include "ui/toolkit/ToolkitPopupPanel.h"

namespace Platform::Render {
class RenderTexture;
class Sprite;
}  // namespace Platform::Render
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Image;
class Label;
class ScrollView;
class Toggle;
struct Event;
}  // namespace Platform::UI::Document
namespace Hobnook::Config {
class CharacterCatalog;
class ShopWatchAdOperation;
}
namespace Hobnook::Save {
class UserData;
}
namespace Hobnook::Shop {
class ShopCatalog;
}

namespace HN::UI::Screens {

class Character3DPreview;

// The in-game store (template "UI/Store/StoreScreen"): six tabs - coin packs,
// gems, skins, offers, accessories and Featured, on which it opens - the
// wallet read-out, and a card grid that remembers its scroll offset and its
// selected card per category for as long as the popup lives. Selecting a
// skin or accessory card dresses a turning 3D character with everything
// being tried on; wardrobe mode lists only what the player owns.
//
// The pack price lookup it installs on the profile outlives the popup, so it
// holds the shared pack catalog, never the popup. The wallet and locale
// subscriptions go with the popup, and deferred layout steps check that
// their category is still the one on screen.
//
// Every cosmetic card's button (and the preview's) buys, equips or takes off
// its item, one action at a time; a short wallet turns into purchase help
// with a detour to the currency tabs and a way back. An ad skin opens the
// skin review instead. The Offers tab holds the rewarded-ad gem card.
// Results that land after the player changed or the popup went change nothing.
//
//   GameObject* shop = ShopPopup::Build(*UIManager::Instance().PopupRoot());
//   shop->GetComponent<ShopPopup>()->SelectTab(ShopPopupRules::GoldTab);
//   UIManager::Instance().PushPopup(shop->GetComponent<ShopPopup>());
//
// Main thread only.
class ShopPopup : public HN::UI::ToolkitPopupPanel {
public:
    using AccessoryItem = Hobnook::Config::GeneratedAccessoryCatalog::Item;

    static constexpr const char* TemplatePath = "UI/Store/StoreScreen";
    static constexpr const char* ThumbnailFolder = "Store/Thumbnails/";
    static constexpr const char* CategoryIconFolder = "Store/CategoryIcons/";
    static constexpr const char* StarIcon = "Textures/LayerLab/Icon_ImageIcon_Star01_l";
    static constexpr const char* AdIcon = "Textures/LayerLab/Icon_ImageIcon_Ad_00_l";
    static constexpr const char* TabIconAccessory = "hats.01-chef-white";
    static constexpr const char* OutfitUnavailable = "This outfit is unavailable.";
    static constexpr const char* WearingNow = "Wearing now";
    static constexpr const char* TryingOn = "Trying on \xC2\xB7 not saved";
    static constexpr const char* NoOwnedItems = "No owned items in this category.";
    static constexpr const char* NoGemOffers = "No gem offers right now. Coins and gems come from matches, rewards and the Gold tab.";
    static constexpr const char* NoOffers = "No offers right now. Check back soon!";
    static constexpr const char* PreviewTextureSource = "StorePreview";
    static constexpr float RotateStepDegrees = 30.0f;
    static constexpr float DragDegreesPerPixel = -0.5f;

    // One card of the grid. Exactly one of Skin (a full skin id) and Accessory is set.
    struct Product {
        std::string Id;
        std::string Name;
        std::string Animal;
        std::string Skin;
        std::optional<AccessoryItem> Accessory;
        std::shared_ptr<Platform::Render::Sprite> Icon;
        // The resource path the card's image shows Icon by.
        std::string IconSource;
        Platform::UI::Document::Element* Card = nullptr;
        Platform::UI::Document::Button* Action = nullptr;
        Platform::UI::Document::Label* Price = nullptr;
        Platform::UI::Document::Image* PriceIcon = nullptr;
        Platform::UI::Document::Label* NameLabel = nullptr;
        // The card while it is out of the grid (kept for reuse).
        std::unique_ptr<Platform::UI::Document::Element> parked;
    };

    // A card's art and the resource path its image shows it by (empty for none).
    struct CardArt {
        std::shared_ptr<Platform::Render::Sprite> sprite;
        std::string source;
    };

    static constexpr const char* RegistryKey = "ShopPopup";

    // The popup under parent, inactive, on the Featured tab.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Build under RegistryKey, for the screens that open the shop by name.
    static void RegisterBuilder();
    // SelectTab on a built shop's object; nothing for another object.
    static void SelectTabOn(Platform::Engine::GameObject& shop, int index);

    // 0 to 5; anything else is ignored.
    void SelectTab(int index);
    int CurrentTab() const { return _currentTab; }
    std::string CategoryKey() const;
    bool Wardrobe() const { return _wardrobe; }
    void SetWardrobe(bool on);
    void SetAnimalFilter(std::string characterId);
    void SetAccessoryFilter(std::string category);

    void RefreshStoreState();
    void RefreshWallet();
    void RefreshStoreLocale(const std::string& localeCode);

    // ---- cards and try-on ----
    const std::vector<Product*>& Products() const { return _products; }
    const Product* Selected() const { return _selected; }
    void SelectProduct(Product* product);
    // The card with that id in the grid now, or none.
    Product* FindProduct(const std::string& id) const;
    const std::string& TrySkin() const { return _trySkin; }
    const std::string& TryHat() const { return _tryHat; }
    const std::string& TryGlasses() const { return _tryGlasses; }
    void ClearTryOn();
    void RestoreOutfit();
    Character3DPreview* Preview() const;

    // ---- cosmetic actions ----
    // Runs the card's action (buy, equip, remove, or the skin review for an
    // ad skin); nothing while another runs or nobody is signed in.
    void Act(Product* product);
    bool IsAdSkin(const Product& product) const;
    // The card's price text: the skin lookup's or the accessory catalog's.
    std::optional<std::string> RawPrice(const Product& product) const;
    // What the player lacks to buy the card (0 when nothing or not buyable),
    // with its currency and the tab that sells it.
    int MissingCurrency(const Product* product, std::string& currency, int& tab) const;
    void RefreshPurchaseHelp();
    void HandlePurchaseHelp();
    void ReturnToItem();
    void SetCosmeticFailure(const Product* product, const std::string& messageKey);
    void ShowCosmeticSuccess(const std::string& productId);
    void OpenCharacterReview(const std::string& animalName, const std::string& skinId);
    bool CosmeticBusy() const { return _cosmeticBusy; }
    const std::string& SuccessProductId() const { return _successProductId; }
    // Built by OpenCharacterReview, until it closes.
    Platform::Engine::GameObject* CharacterReview() const;

    // ---- the Offers tab's rewarded-ad gem card ----
    void OnWatchAdPressed();
    void RefreshWatchAdOffer();
    void SetWatchAdRewardAmount(const std::string& amountText);
    void SetWatchAdCooldown(const std::string& cooldownText);
    bool WatchAdInFlight() const { return _watchAdInFlight; }
    bool GemOfferAvailable() const { return _gemOfferAvailable; }

    ShopPopup();
    ~ShopPopup() override;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildStore();
    void FindTemplateElements();
    void WireTabs();
    void WireWallet();
    void WirePreviewControls();
    void BuildSlots();
    void BuildStoreModes();
    void BuildTouchFeedbackToggle();
    void WireRootClicks();
    void OnRootClick(Platform::UI::Document::Event& event);
    void BuildCategory();
    void ParkGrid();
    void MarkTabs();
    void ApplyRegionVisibility();
    void FillGrid();
    void SelectDefaultCard(const std::optional<std::string>& savedSelection);
    void AfterLayout(std::int32_t revision, Platform::Engine::Vector2 offset);
    void SizeCards();
    void ShowEmptyState(const char* text);
    void BuildPackGrid();
    void CheckSignedInPlayer();
    void SubscribeWallet(const std::shared_ptr<Hobnook::Save::UserData>& user);
    void DropWalletSubscription();
    void OnPreviewPointer(Platform::UI::Document::Event& event);
    void SetStatus(const std::string& text);
    bool TreeAlive() const { return _root != nullptr && !_rootLife.expired(); }

    // ---- motion ----
    void BuildPreviousPreview();
    void BeginCatalogMotion();
    void StopCatalogMotion();
    void AdvanceStoreMotion();
    void AdvanceCatalogMotion(float now);
    void AdvancePreviewCrossFade(float now);
    void StopPreviewCrossFade();
    void CapturePreviewTransition();

    // Runs action on this popup while it lives: a callback may outlive it.
    std::function<void()> OnLive(std::function<void(ShopPopup&)> action);
    std::function<void()> OnLiveSelect(Product* product);

    // ---- cosmetics ----
    void AddProduct(std::unique_ptr<Product> product);
    Platform::UI::Document::Element* BuildCard(Product& product);
    static Platform::UI::Document::Button* PriceButton(Platform::UI::Document::Element* parent,
                                                       std::function<void()> action,
                                                       Platform::UI::Document::Label** label,
                                                       Platform::UI::Document::Image** icon);
    void Filter(const std::string& label, bool selected, std::function<void()> action);
    void BuildSkins();
    void BuildAccessories();
    void BuildFeatured();
    void AddFeaturedSkin(const std::string& fullSkinId);
    void AddAccessoryCard(const AccessoryItem& item, bool keepShortName);
    CardArt Thumbnail(const std::string& id);
    CardArt AccessoryIcon(const AccessoryItem& item);
    static std::string FirstGeneratedSkinId();
    void LoadEquippedTryOn();
    void RenderTryOn();
    void RefreshOutfitStatus();
    void UpdateWardrobeNavigation();
    void ShowSelectionControls(const Product* product);
    Character3DPreview* EnsurePreview(float framePad);
    bool OwnsForWardrobe(const std::string& id) const;
    void ClearCaches();

    // ---- cosmetic actions (ShopPopupCosmeticActions.cpp) ----
    struct CardFacts;
    CardFacts FactsOf(const Product& product) const;
    void UpdateProduct(Product& product, Platform::UI::Document::Button* button, Platform::UI::Document::Label* label,
                       Platform::UI::Document::Image* icon, bool previewButton);
    void PaintCosmeticButtons();
    void BuildProgressSpinner();
    void WirePurchaseHelp();
    void AdvanceCosmeticSuccess(float now);
    void OnCharReviewClosed();
    void ApplyEquippedAccessoryTryOn(const std::string& category);
    static Platform::Async::Task<void> ActAsync(Platform::Engine::Handle<ShopPopup> self, std::string productId);

    // ---- watch-ad gem card (ShopPopupWatchAdOffer.cpp) ----
    void BuildOffers();
    void AdvanceWatchAdExposure();
    bool IsWatchAdOfferExposed() const;
    static Platform::Async::Task<void> WatchAdAttemptAsync(Platform::Engine::Handle<ShopPopup> self,
                                                           std::shared_ptr<Hobnook::Config::ShopWatchAdOperation> operation,
                                                           std::int32_t generation);

    std::shared_ptr<Hobnook::Shop::ShopCatalog> _catalog;
    int _currentTab = -1;
    bool _wardrobe = false;
    std::string _animalFilter;
    std::string _accessoryFilter = Hobnook::Config::GeneratedAccessoryCatalog::HatsCategory;
    std::vector<Product*> _products;
    std::map<std::string, std::unique_ptr<Product>> _productCache;
    std::map<std::string, CardArt> _thumbnailCache;
    Platform::UI::Document::Element* _packGrid = nullptr;
    std::unique_ptr<Platform::UI::Document::Element> _parkedPackGrid;
    std::map<std::string, Platform::Engine::Vector2> _catalogOffsets;
    std::map<std::string, std::string> _catalogSelections;
    std::optional<std::string> _shownCategory;
    std::int32_t _categoryRevision = 0;
    bool _restoringCatalog = false;
    Product* _selected = nullptr;
    std::weak_ptr<Hobnook::Save::UserData> _walletUser;
    bool _hasWalletUser = false;
    bool _walletWatched = false;
    int _walletSubscription = -1;
    float _nextUserCheck = 0.0f;
    int _inventoryRevision = -1;
    float _lastClickTime = -1.0f;
    std::optional<int> _localeToken;
    std::string _trySkin;
    std::string _tryHat;
    std::string _tryGlasses;
    float _previewTransitionStart = -1.0f;
    float _catalogTransitionStart = -1.0f;
    int _previewTransitionFrame = 0;
    std::vector<Platform::UI::Document::Element*> _enteringCards;
    bool _catalogHasEntered = false;
    bool _firstEntryRunning = false;
    std::shared_ptr<Platform::Render::RenderTexture> _previousTexture;
    Platform::UI::Document::Image* _previousPreview = nullptr;
    std::optional<int> _trackedPointer;
    float _lastPointerX = 0.0f;

    bool _cosmeticBusy = false;
    std::string _busyProductId;
    std::string _busyLabel;
    std::string _successProductId;
    float _successUntil = 0.0f;
    std::string _failedProductId;
    std::string _failureUid;
    std::uint64_t _failureGeneration = 0;
    std::string _failureMessage;
    std::optional<std::string> _fundingCategory;
    int _fundingTab = -1;
    Platform::UI::Document::Image* _progressSpinner = nullptr;
    Platform::UI::Document::Label* _purchaseHelp = nullptr;
    Platform::UI::Document::Button* _helpAction = nullptr;
    Platform::UI::Document::Button* _returnToItem = nullptr;
    Platform::UI::Document::Element* _purchaseHelpRow = nullptr;
    Platform::Engine::Handle<Platform::Engine::GameObject> _characterReview;

    Platform::UI::Document::Element* _watchAdCell = nullptr;
    Platform::UI::Document::Button* _watchAdButton = nullptr;
    Platform::UI::Document::Label* _watchAdAmountLabel = nullptr;
    Platform::UI::Document::Label* _watchAdCooldownLabel = nullptr;
    bool _gemOfferAvailable = false;
    bool _offerReported = false;
    bool _watchAdInFlight = false;
    std::shared_ptr<Hobnook::Config::ShopWatchAdOperation> _watchAdOperation;

    // Template elements; they live as long as the popup's document, which
    // _rootLife tells (the view may drop the tree before this popup goes).
    std::weak_ptr<const bool> _rootLife;
    Platform::UI::Document::Element* _root = nullptr;
    Platform::UI::Document::Element* _navigation = nullptr;
    Platform::UI::Document::ScrollView* _catalogScroll = nullptr;
    Platform::UI::Document::Element* _grid = nullptr;
    Platform::UI::Document::ScrollView* _filters = nullptr;
    Platform::UI::Document::Label* _categoryTitle = nullptr;
    Platform::UI::Document::Label* _itemCount = nullptr;
    Platform::UI::Document::Label* _status = nullptr;
    Platform::UI::Document::Element* _catalogHeader = nullptr;
    Platform::UI::Document::Element* _previewPanel = nullptr;
    Platform::UI::Document::Element* _banner = nullptr;
    Platform::UI::Document::Label* _previewName = nullptr;
    Platform::UI::Document::Label* _previewHint = nullptr;
    Platform::UI::Document::Label* _previewPrice = nullptr;
    Platform::UI::Document::Image* _previewImage = nullptr;
    Platform::UI::Document::Image* _previewPriceIcon = nullptr;
    Platform::UI::Document::Button* _previewAction = nullptr;
    Platform::UI::Document::Button* _restoreOutfit = nullptr;
    Platform::UI::Document::Label* _coinBalance = nullptr;
    Platform::UI::Document::Label* _gemBalance = nullptr;
    Platform::UI::Document::Button* _storeMode = nullptr;
    Platform::UI::Document::Button* _wardrobeMode = nullptr;
    Platform::UI::Document::Toggle* _haptics = nullptr;
    std::vector<Platform::UI::Document::Button*> _tabButtons;
    std::vector<Platform::UI::Document::Button*> _slotButtons;
};

}  // namespace HN::UI::Screens
