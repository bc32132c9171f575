/*
 * Runs the store screen: one document tree whose grid is refilled for the current tab, beside a
 * character preview, the wallet and a filter bar. Build wires the template and selects the
 * Featured tab; after that tab presses, filters and a changed player or inventory lead to
 * BuildCategory, which saves the old category's place, parks reusable cards, fills the grid and
 * restores the place over two layout passes. Callbacks that outlast a call hold a Handle, since
 * the popup may be gone when they fire. Update polls for a new player or inventory, while wallet
 * events repaint the state in between.
 */
#include "ui/screens/shop/ShopPopup.h"

#include <cmath>
#include <exception>
#include <utility>

#include "ads/flow/ShopWatchAdOperation.h"
#include "ads/manager/AdsManager.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/Toggle.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/preview/Character3DPreview.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopItemView.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/screens/shop/StoreTouchFeedback.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Save::UserData;
using Hobnook::Shop::ShopCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Time;
using Platform::Engine::Vector2;
using Rules = ShopPopupRules;

namespace {

constexpr const char* SelectedClass = "selected";

// A null button is skipped, so a template that lacks one loses that control and nothing else.
void Subscribe(Doc::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        button->Clicked.Subscribe(std::move(action));
    }
}

// The button a click landed on or inside, when it takes input.
Doc::Button* ClickedButton(Doc::Element* target) {
    for (Doc::Element* at = target; at != nullptr; at = at->Parent()) {
        if (auto* button = dynamic_cast<Doc::Button*>(at)) {
            // The nearest button decides: a disabled one ends the search with null instead of
            // passing the click to a button further out.
            return button->EnabledInHierarchy() ? button : nullptr;
        }
    }
    return nullptr;
}

// Keeps a signed-out player apart from an empty wallet: nullopt for the first, 0 for the second.
std::optional<int> Balance(const std::shared_ptr<UserData>& user, bool coins) {
    if (user == nullptr) {
        return std::nullopt;
    }
    return coins ? user->Coin() : user->Gem();
}

}  // namespace

// Wraps an action for a callback that may fire after the popup is destroyed; the Handle is tested
// at each call and a dead popup makes it a no-op. The action receives the popup as its argument,
// so it needs no captured pointer of its own.
std::function<void()> ShopPopup::OnLive(std::function<void(ShopPopup&)> action) {
    Handle<ShopPopup> self(this);
    return [self, action = std::move(action)] {
        if (ShopPopup* live = self.Get()) {
            action(*live);
        }
    };
}

ShopPopup::ShopPopup() : _watchAdOperation(std::make_shared<Hobnook::Config::ShopWatchAdOperation>()) {}
ShopPopup::~ShopPopup() = default;

// The order counts: the catalog must be set before a tab can build the pack grid, and BuildStore
// must have found the grid before SelectTab, which does nothing without one.
GameObject* ShopPopup::Build(Platform::UI::Canvas::RectTransform& parent) {
    auto* popup = CreateToolkit<ShopPopup>("ShopPopup", &parent, TemplatePath);
    popup->_catalog = ShopCatalog::Shared();
    if (popup->_catalog == nullptr) {
        popup->_catalog = ShopCatalog::CreateDefault();
    }
    // Other screens price packs through the profile after the shop is gone:
    // the lookup shares the catalog, not this popup.
    UserData::SetShopItemPriceLookup(ShopCatalog::MakePriceLookup(popup->_catalog));
    popup->BuildStore();
    popup->SelectTab(Rules::FeaturedTab);
    return &popup->GetGameObject();
}

void ShopPopup::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &ShopPopup::Build); }

// For callers that hold just the screen's object; an object without a shop popup is left alone.
void ShopPopup::SelectTabOn(GameObject& shop, int index) {
    if (ShopPopup* popup = shop.GetComponent<ShopPopup>()) {
        popup->SelectTab(index);
    }
}

// Mode, tab and both filters go into the key under which a category's scroll offset and selected
// card are remembered.
std::string ShopPopup::CategoryKey() const {
    return Rules::CategoryKey(_wardrobe, _currentTab, _animalFilter, _accessoryFilter);
}

// ---- building the store ----

void ShopPopup::BuildStore() {
    // Comes first because the wiring below works on the pointers it finds. With no root the rest
    // is skipped and the shop stays empty.
    FindTemplateElements();
    if (_root == nullptr) {
        return;
    }
    // Text is laid out for one size; a resize repaints it.
    _root->RegisterCallback(Doc::EventType::GeometryChanged, [](Doc::Event& event) {
        const float dw = event.newRect.width - event.oldRect.width;
        const float dh = event.newRect.height - event.oldRect.height;
        // Compares the squared length of the size change, so anything under 0.00001 counts as no
        // resize and a mere move repaints nothing.
        if (dw * dw + dh * dh < 1e-10f || event.target == nullptr) {
            return;
        }
        for (Doc::TextElement* text : event.target->QueryAll<Doc::TextElement>()) {
            text->MarkDirtyRepaint();
        }
    });
    if (_banner != nullptr) {
        Doc::Element* banner = _banner;
        _banner->RegisterCallback(Doc::EventType::GeometryChanged, [banner](Doc::Event& event) {
            // Holds the banner at a fixed shape: 830 wide gives a height of 200.
            const float wanted = event.newRect.width / 4.15f;
            // Setting the height causes another geometry event. The tolerance of 1 ends that
            // round, because the new height then matches. The target test keeps out events of
            // elements inside the banner.
            if (event.target == banner && std::fabs(event.newRect.height - wanted) > 1.0f) {
                banner->SetStyleProperty("height", std::to_string(wanted) + "px");
            }
        });
    }
    if (_catalogScroll != nullptr) {
        Handle<ShopPopup> self(this);
        // Card heights follow from the height of this scroll view, so they are worked out again
        // when it changes.
        _catalogScroll->RegisterCallback(Doc::EventType::GeometryChanged, [self](Doc::Event&) {
            if (ShopPopup* live = self.Get()) {
                live->SizeCards();
            }
        });
    }
    Subscribe(_root->Q<Doc::Button>("Close"), OnLive([](ShopPopup& shop) { shop.Hide(); }));

    Bind(_root->Q<Doc::Label>("BannerTitle"), "CHEF\nCOLLECTION");
    Bind(_root->Q<Doc::Label>("BannerSubtitle"), "Cook together. Look even better!");
    Bind(_root->Q<Doc::Label>("PreviewHeading"), "TRY IT ON");
    Bind(_root->Q<Doc::Label>("PreviewType"), "Character preview");
    Bind(_root->Q<Doc::Label>("CatalogNote"), "Your kitchen. Your style.");
    WireWallet();
    WireTabs();
    WirePreviewControls();
    BuildSlots();

    if (ToolkitPopupView* view = View()) {
        view->ScaleReveal = false;  // the store opens with a fade only
    }
    BuildTouchFeedbackToggle();
    BuildPreviousPreview();
    WireRootClicks();
    Handle<ShopPopup> self(this);
    // The localization manager is shared and outlives the popup. The token lets OnDestroy take the
    // handler out again.
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler(
        [self](const std::string& locale) {
            if (ShopPopup* live = self.Get()) {
                live->RefreshStoreLocale(locale);
            }
        });
    BuildStoreModes();
    LoadEquippedTryOn();
    RefreshWallet();
}

void ShopPopup::FindTemplateElements() {
    ToolkitPopupView* view = View();
    _root = view != nullptr ? view->Root() : nullptr;
    if (_root == nullptr) {
        Log::Error("[ShopPopup] The store template has no tree; the shop stays empty");
        return;
    }
    _rootLife = _root->LifeToken();
    _navigation = _root->Q("Navigation");
    _catalogScroll = _root->Q<Doc::ScrollView>("CatalogScroll");
    _grid = _root->Q("Grid");
    _filters = _root->Q<Doc::ScrollView>("Filters");
    if (_filters != nullptr) {
        // The filter bar runs across, one button beside the next.
        _filters->ContentContainer()->SetStyleProperty("flex-direction", "row");
    }
    _categoryTitle = _root->Q<Doc::Label>("CategoryTitle");
    _itemCount = _root->Q<Doc::Label>("ItemCount");
    _status = _root->Q<Doc::Label>("Status");
    _catalogHeader = _root->Q<Doc::Element>({}, "catalog-header");
    _previewPanel = _root->Q("PreviewPanel");
    _banner = _root->Q("Banner");
    _previewName = _root->Q<Doc::Label>("PreviewName");
    _previewHint = _root->Q<Doc::Label>("PreviewHint");
    _previewPrice = _root->Q<Doc::Label>("PreviewPrice");
    _previewImage = _root->Q<Doc::Image>("PreviewImage");
    _previewPriceIcon = _root->Q<Doc::Image>("PreviewPriceIcon");
    _previewAction = _root->Q<Doc::Button>("PreviewAction");
    _restoreOutfit = _root->Q<Doc::Button>("RestoreOutfit");
    _coinBalance = _root->Q<Doc::Label>("CoinBalance");
    _gemBalance = _root->Q<Doc::Label>("GemBalance");
    if (_previewImage != nullptr) {
        _previewImage->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    }
    // A missing element is logged and building goes on. Without the grid, SelectTab and
    // BuildCategory return at once.
    for (const char* required : {"Navigation", "CatalogScroll", "Grid", "PreviewPanel", "PreviewImage"}) {
        if (_root->Q(required) == nullptr) {
            Log::Error(std::string("[ShopPopup] The store template lacks the element ") + required);
        }
    }
}

void ShopPopup::WireWallet() {
    if (auto* coin = _root->Q<Doc::Image>("CoinIcon")) {
        coin->SetSource(std::string("UI/") + ShopUiKit::GoldIcon);
    }
    if (auto* gem = _root->Q<Doc::Image>("GemIcon")) {
        gem->SetSource(std::string("UI/") + ShopUiKit::GemIcon);
    }
    // The balances double as shortcuts to the tab of their currency.
    Subscribe(_root->Q<Doc::Button>("CoinWallet"), OnLive([](ShopPopup& shop) { shop.SelectTab(Rules::GoldTab); }));
    Subscribe(_root->Q<Doc::Button>("GemWallet"), OnLive([](ShopPopup& shop) { shop.SelectTab(Rules::GemsTab); }));
}

void ShopPopup::WireTabs() {
    // One slot per tab index, null where the template lacks the button, so MarkTabs can go by
    // index.
    _tabButtons.assign(Rules::TabCount, nullptr);
    const std::string skinsIcon = Hobnook::Config::CharacterCatalog::Instance() != nullptr
                                      ? "CharacterIcons/" + HNUIAssets::CharacterIconName("Cat")
                                      : std::string();
    const AccessoryItem* tabAccessory = Hobnook::Config::GeneratedAccessoryCatalog::Find(TabIconAccessory);
    // Read by tab index, so the order here must match the tab constants in ShopPopupRules. The
    // accessories tab falls back to the gem icon when its accessory is not in the catalog.
    const std::string icons[Rules::TabCount] = {
        ShopUiKit::GoldIcon,
        ShopUiKit::GemIcon,
        skinsIcon,
        AdIcon,
        tabAccessory != nullptr ? ThumbnailFolder + tabAccessory->id + "-framed" : std::string(ShopUiKit::GemIcon),
        StarIcon,
    };
    // The template's layout decides where each stands; Featured is wired first.
    for (int index : {Rules::FeaturedTab, Rules::GoldTab, Rules::GemsTab, Rules::SkinsTab, Rules::OffersTab,
                      Rules::AccessoriesTab}) {
        const Rules::Tab& tab = Rules::Tabs[static_cast<std::size_t>(index)];
        auto* button = _root->Q<Doc::Button>(tab.button);
        if (button == nullptr) {
            continue;
        }
        _tabButtons[static_cast<std::size_t>(index)] = button;
        // The button's own text is emptied because the label added below carries the caption.
        button->SetText("");
        Doc::Image* icon = ToolkitPopupView::Icon(button, "NavIcon", icons[index]);
        if (icon != nullptr) {
            icon->RemoveFromClassList(ToolkitPopupView::IconClass);
            icon->AddToClassList("nav-icon");
        }
        auto* label = button->AddNew<Doc::Label>();
        label->SetName(std::string(tab.button) + "Label");
        // Keeps the caption from taking the pointer, so a press on the word lands on the button.
        label->SetPickingMode(Doc::PickingMode::Ignore);
        Bind(label, tab.label);
        // The index is captured by value; a reference would point at a loop variable that no
        // longer exists when the press comes.
        Subscribe(button, OnLive([index](ShopPopup& shop) { shop.SelectTab(index); }));
    }
}

void ShopPopup::WirePreviewControls() {
    Subscribe(_root->Q<Doc::Button>("RotateLeft"), OnLive([](ShopPopup& shop) {
                  if (Character3DPreview* preview = shop.Preview()) {
                      // The preview is fetched at each press, as there may be none at that moment.
                      // Left turns by a positive step, right by the same step negated.
                      preview->TurnPreview(RotateStepDegrees);
                  }
              }));
    Subscribe(_root->Q<Doc::Button>("RotateRight"), OnLive([](ShopPopup& shop) {
                  if (Character3DPreview* preview = shop.Preview()) {
                      preview->TurnPreview(-RotateStepDegrees);
                  }
              }));
    if (_previewImage != nullptr) {
        _previewImage->SetPickingMode(Doc::PickingMode::Position);
        Handle<ShopPopup> self(this);
        // One handler takes all five events, because together they form a single drag whose state
        // is _trackedPointer and _lastPointerX.
        for (Doc::EventType type : {Doc::EventType::PointerDown, Doc::EventType::PointerMove, Doc::EventType::PointerUp,
                                    Doc::EventType::PointerCancel, Doc::EventType::PointerCaptureOut}) {
            _previewImage->RegisterCallback(type, [self](Doc::Event& event) {
                if (ShopPopup* live = self.Get()) {
                    live->OnPreviewPointer(event);
                }
            });
        }
    }
    // May capture this because it is used only within this call; the actions it stores come from
    // OnLive.
    auto bindButton = [this](const char* name, const char* key, std::function<void()> action) {
        auto* button = _root->Q<Doc::Button>(name);
        Bind(button, key);
        Subscribe(button, std::move(action));
    };
    bindButton("ClearTryOn", "Clear try-on", OnLive([](ShopPopup& shop) { shop.ClearTryOn(); }));
    bindButton("RestoreOutfit", WearingNow, OnLive([](ShopPopup& shop) { shop.RestoreOutfit(); }));
    WirePurchaseHelp();
}

void ShopPopup::BuildTouchFeedbackToggle() {
    if (_navigation == nullptr) {
        return;
    }
    _haptics = _navigation->AddNew<Doc::Toggle>();
    _haptics->SetName("StoreHaptics");
    _haptics->AddToClassList("store-haptics");
    _haptics->SetText(Loc::Tr("Touch feedback"));
    // Shows the stored choice without raising ValueChanged; changes from here on are written back
    // by the subscription below.
    _haptics->SetValueWithoutNotify(StoreTouchFeedback::Enabled());
    _haptics->ValueChanged.Subscribe([](bool, bool now) { StoreTouchFeedback::SetEnabled(now); });
    // Built on each platform but shown on mobile alone.
    ToolkitPopupView::Visible(_haptics, Platform::Engine::Application::IsMobilePlatform());
}

void ShopPopup::WireRootClicks() {
    Handle<ShopPopup> self(this);
    // The trickle-down phase visits the root before the clicked button, so the feedback is given
    // even if the button's own handler stops the event.
    _root->RegisterCallback(
        Doc::EventType::Click,
        [self](Doc::Event& event) {
            if (ShopPopup* live = self.Get()) {
                live->OnRootClick(event);
            }
        },
        Doc::Phase::TrickleDown);
}

void ShopPopup::OnRootClick(Doc::Event& event) {
    // Decides on sound and haptics alone. Leaving early does not keep the button's own action from
    // running.
    if (ClickedButton(event.target) == nullptr) {
        return;
    }
    const float now = Time::UnscaledTime();
    // The time moves on accepted clicks only, so in a rapid series the gap is measured from the
    // last click that gave feedback. Unscaled time keeps this working while the game is paused.
    if (!Rules::AcceptsClick(now, _lastClickTime)) {
        return;
    }
    _lastClickTime = now;
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::UiClick);
    }
    StoreTouchFeedback::Click();
}

void ShopPopup::OnPreviewPointer(Doc::Event& event) {
    Character3DPreview* preview = Preview();
    switch (event.type) {
        case Doc::EventType::PointerDown:
            // Only button 0 starts a drag, and only while no pointer is tracked, so a second
            // finger cannot take a running drag over.
            if (event.button != 0 || _trackedPointer.has_value()) {
                return;
            }
            _trackedPointer = event.pointerId;
            _lastPointerX = event.position.x;
            if (preview != nullptr) {
                preview->BeginRotationDrag();
            }
            // With the pointer captured, moves keep arriving here after it has left the image.
            _previewImage->CapturePointer(event.pointerId);
            event.StopPropagation();
            return;
        case Doc::EventType::PointerMove:
            // An empty optional equals no pointer id, so moves without a drag in progress end here
            // too.
            if (_trackedPointer != event.pointerId || !_previewImage->HasPointerCapture(event.pointerId)) {
                return;
            }
            if (preview != nullptr) {
                // Turns by the distance since the last event, not since the press: moves from 100
                // to 110 and on to 130 pass 10 and then 20 pixels.
                preview->DragRotation((event.position.x - _lastPointerX) * DragDegreesPerPixel);
            }
            _lastPointerX = event.position.x;
            return;
        case Doc::EventType::PointerUp:
            if (_trackedPointer != event.pointerId) {
                return;
            }
            if (preview != nullptr) {
                preview->EndRotationDrag(false);
            }
            // Cleared before the release: if that raises PointerCaptureOut, the case below finds
            // nothing tracked and does not end the finished drag a second time as a cancelled one.
            _trackedPointer.reset();
            _previewImage->ReleasePointer(event.pointerId);
            return;
        case Doc::EventType::PointerCaptureOut:
        case Doc::EventType::PointerCancel:
            // A lost capture or a cancel ends the drag with true, where a normal lift passes
            // false. Nothing happens when the drag is already over.
            if (!_trackedPointer.has_value()) {
                return;
            }
            if (preview != nullptr) {
                preview->EndRotationDrag(true);
            }
            if (event.type == Doc::EventType::PointerCancel) {
                _previewImage->ReleasePointer(*_trackedPointer);
            }
            _trackedPointer.reset();
            return;
        default:
            return;
    }
}

// ---- tabs and categories ----

void ShopPopup::SelectTab(int index) {
    // An unknown index or a shop without a grid changes nothing and reports no tab view.
    if (!Rules::IsTab(index) || _grid == nullptr) {
        return;
    }
    // Dropped before the rebuild because the flag is part of the category key.
    if (!Rules::KeepsWardrobe(index)) {
        _wardrobe = false;
    }
    _currentTab = index;
    BuildCategory();
    const Rules::Tab& tab = Rules::Tabs[static_cast<std::size_t>(index)];
    Hobnook::Telemetry::AnalyticsEvents::TrackShopTabViewed(tab.analyticsName, index, true);
}

void ShopPopup::SetAnimalFilter(std::string characterId) {
    _animalFilter = std::move(characterId);
    BuildCategory();
}

void ShopPopup::SetAccessoryFilter(std::string category) {
    _accessoryFilter = std::move(category);
    BuildCategory();
}

void ShopPopup::BuildCategory() {
    if (_grid == nullptr || !Rules::IsTab(_currentTab)) {
        return;
    }
    // The members already describe the new category, so the old place is saved under
    // _shownCategory, the key of what the grid still holds. This has to come before ParkGrid,
    // which clears _selected.
    if (_shownCategory.has_value()) {
        // While a restore is pending the scroll view stands at the top. Saving that offset would
        // overwrite the remembered one, for instance when two tabs are pressed in quick
        // succession.
        if (!_restoringCatalog && _catalogScroll != nullptr) {
            _catalogOffsets[*_shownCategory] = _catalogScroll->ScrollOffset();
        }
        if (_selected != nullptr) {
            _catalogSelections[*_shownCategory] = _selected->Id;
        }
    }
    const std::string key = CategoryKey();
    _shownCategory = key;
    // Scheduled callbacks carry the number of their build and give up when it is out of date: if
    // build 5 starts while those of build 4 wait, only 5 restores its offset.
    const std::int32_t revision = ++_categoryRevision;
    _restoringCatalog = true;
    const auto savedOffset = _catalogOffsets.find(key);
    // A category without a remembered place starts at offset zero.
    const Vector2 offset = savedOffset != _catalogOffsets.end() ? savedOffset->second : Vector2{};
    const auto savedSelection = _catalogSelections.find(key);
    const std::optional<std::string> selection =
        savedSelection != _catalogSelections.end() ? std::optional<std::string>(savedSelection->second) : std::nullopt;

    StopCatalogMotion();
    ParkGrid();
    if (_catalogScroll != nullptr) {
        _catalogScroll->ScrollToTop();
    }
    SetStatus("");
    MarkTabs();
    UpdateWardrobeNavigation();
    ApplyRegionVisibility();
    Bind(_categoryTitle, Rules::Tabs[static_cast<std::size_t>(_currentTab)].label);
    FillGrid();

    // Tabs without a preview have no selection and show no item count.
    const bool cosmetics = Rules::ShowsPreview(_currentTab);
    if (cosmetics) {
        SelectDefaultCard(selection);
    } else {
        _selected = nullptr;
    }
    if (_itemCount != nullptr) {
        _itemCount->SetText(cosmetics ? std::to_string(_products.size()) : std::string());
    }
    // Has to follow the fill, when the count is known, and the SetStatus("") above, which would
    // wipe it.
    if (_wardrobe && _products.empty()) {
        SetStatus(Loc::Tr(NoOwnedItems));
    }
    if (_catalogScroll != nullptr) {
        Handle<ShopPopup> self(this);
        // The height of the scroll view, from which the cards are sized, is known only after
        // layout.
        _catalogScroll->Schedule([self, revision, offset] {
            if (ShopPopup* live = self.Get()) {
                live->AfterLayout(revision, offset);
            }
        })->AfterLayout();
    }
    RefreshStoreState();
}

// Cached cards and the pack grid leave the grid whole, to come back later;
// anything else in it is dropped.
void ShopPopup::ParkGrid() {
    // Removing a card hands its ownership to product->parked. The loop must run before
    // _grid->Clear(), which would destroy the cached cards while their products still point to
    // them.
    for (Product* product : _products) {
        if (product->Card != nullptr && product->parked == nullptr && product->Card->Parent() != nullptr) {
            product->parked = product->Card->RemoveFromHierarchy();
        }
    }
    _products.clear();
    _selected = nullptr;
    // The ad card is built afresh with its tab.
    _watchAdCell = nullptr;
    _watchAdButton = nullptr;
    _watchAdAmountLabel = nullptr;
    _watchAdCooldownLabel = nullptr;
    _offerReported = false;
    if (_packGrid != nullptr && _parkedPackGrid == nullptr && _packGrid->Parent() != nullptr) {
        _parkedPackGrid = _packGrid->RemoveFromHierarchy();
    }
    _grid->Clear();
    if (_filters != nullptr) {
        _filters->Clear();
    }
}

void ShopPopup::MarkTabs() {
    for (int index = 0; index < Rules::TabCount; ++index) {
        if (Doc::Button* button = _tabButtons[static_cast<std::size_t>(index)]) {
            button->EnableInClassList(SelectedClass, index == _currentTab);
        }
    }
}

void ShopPopup::ApplyRegionVisibility() {
    const bool preview = Rules::ShowsPreview(_currentTab);
    ToolkitPopupView::Visible(_previewPanel, preview);
    ToolkitPopupView::Visible(_banner, preview);
    ToolkitPopupView::Visible(_filters, Rules::ShowsFilters(_currentTab));
    // Featured is the one tab without the title and count header.
    ToolkitPopupView::Visible(_catalogHeader, _currentTab != Rules::FeaturedTab);
}

void ShopPopup::FillGrid() {
    switch (_currentTab) {
        case Rules::GoldTab:
            BuildPackGrid();
            return;
        case Rules::GemsTab:
            // Gems come from matches and rewards; no gem source is sold here yet.
            ShowEmptyState(NoGemOffers);
            return;
        case Rules::SkinsTab:
            BuildSkins();
            return;
        case Rules::OffersTab:
            BuildOffers();
            return;
        case Rules::AccessoriesTab:
            BuildAccessories();
            return;
        case Rules::FeaturedTab:
            BuildFeatured();
            return;
        default:
            return;
    }
}

void ShopPopup::SelectDefaultCard(const std::optional<std::string>& savedSelection) {
    std::optional<int> savedIndex;
    // Does not run without a saved id. An id that is no longer in the grid, say after an inventory
    // change, leaves savedIndex empty, and the rules then choose from the tab and the number of
    // cards.
    for (std::size_t i = 0; savedSelection.has_value() && i < _products.size(); ++i) {
        if (_products[i]->Id == *savedSelection) {
            savedIndex = static_cast<int>(i);
            break;
        }
    }
    const std::optional<int> pick =
        Rules::DefaultSelection(_currentTab, static_cast<int>(_products.size()), savedIndex);
    SelectProduct(pick.has_value() ? _products[static_cast<std::size_t>(*pick)] : nullptr);
}

void ShopPopup::AfterLayout(std::int32_t revision, Vector2 offset) {
    // Another category was built since this was scheduled; its own callback does the work.
    if (revision != _categoryRevision) {
        return;
    }
    SizeCards();
    if (_catalogScroll == nullptr) {
        return;
    }
    // Card heights change the content height: the saved offset is restored
    // only after the layout that follows them.
    Handle<ShopPopup> self(this);
    _catalogScroll->Schedule([self, revision, offset] {
        ShopPopup* live = self.Get();
        // Tested again, because the category can also change between the two layout passes.
        if (live == nullptr || revision != live->_categoryRevision) {
            return;
        }
        live->_catalogScroll->SetScrollOffset(offset);
        // From here on the offset is the player's own, so BuildCategory may save it again.
        live->_restoringCatalog = false;
        live->BeginCatalogMotion();
    })->AfterLayout();
}

void ShopPopup::SizeCards() {
    if (_catalogScroll == nullptr) {
        return;
    }
    const std::optional<float> height = Rules::CardHeight(_catalogScroll->ResolvedHeight(), _currentTab);
    // No height from the rules leaves the cards at the size they have.
    if (!height.has_value()) {
        return;
    }
    // Rounded to whole pixels: 183.6 becomes "184px".
    const std::string value = std::to_string(static_cast<int>(std::lround(*height))) + "px";
    for (Product* product : _products) {
        if (product->Card != nullptr) {
            product->Card->SetStyleProperty("height", value);
        }
    }
}

void ShopPopup::ShowEmptyState(const char* text) {
    // Not a product, so ParkGrid does not keep it and it goes with the next category.
    auto* card = _grid->AddNew<Doc::Element>();
    card->SetName("EmptyState");
    card->AddToClassList("service-card");
    auto* label = card->AddNew<Doc::Label>();
    label->SetName("EmptyStateText");
    label->AddToClassList("service-text");
    Bind(label, text);
}

void ShopPopup::BuildPackGrid() {
    // Built once and then moved in and out of the grid. Its ShopItemView cells live under this
    // popup and point into these elements, so a second build would add a second set of cells, and
    // a buy in progress would lose its button.
    if (_packGrid != nullptr) {
        if (_parkedPackGrid != nullptr) {
            // Moving the grid in empties _parkedPackGrid, which ParkGrid requires before it will
            // park the grid again.
            _grid->Add(std::move(_parkedPackGrid));
        }
        return;
    }
    _packGrid = _grid->AddNew<Doc::Element>();
    _packGrid->SetName("PackGrid");
    _packGrid->AddToClassList("grid");
    _packGrid->SetStyleProperty("width", "100%");
    for (const Hobnook::Shop::ShopItem& pack : _catalog->CoinStore()) {
        auto* card = _packGrid->AddNew<Doc::Element>();
        card->SetName("Pack-" + pack.Id());
        card->AddToClassList("product");
        auto* art = card->AddNew<Doc::Image>();
        // The sprite is loaded just to learn whether the art exists; without it the source stays
        // empty.
        art->SetSource(HNUIAssets::LoadSprite(pack.IconPath()) != nullptr ? "UI/" + pack.IconPath() : std::string());
        art->SetScaleMode(Doc::ScaleMode::ScaleToFit);
        art->AddToClassList("product-art");
        auto* amount = card->AddNew<Doc::Label>();
        amount->SetText("+" + std::to_string(pack.GetAmountBackInt()));
        amount->AddToClassList("product-name");
        Doc::Label* price = nullptr;
        Doc::Image* icon = nullptr;
        // The pack cell answers the button itself.
        Doc::Button* buy = PriceButton(card, nullptr, &price, &icon);
        ShopItemView* cell = ShopItemView::BuildToolkit(&GetTransform(), buy, price, icon, pack.Id());
        // The number and gem icon are for show. A press looks the price up again by pack id.
        cell->SetPrice(std::to_string(pack.GetPriceInt()), ShopUiKit::GemIcon);
    }
}

void ShopPopup::SetStatus(const std::string& text) {
    if (_status != nullptr) {
        _status->SetText(text);
    }
}

// ---- state and wallet ----

void ShopPopup::RefreshStoreState() {
    // Repaints what depends on the player, the wallet or a running ad without rebuilding the grid,
    // so wallet events leave the scroll position and the selection alone.
    PaintCosmeticButtons();
    if (_restoreOutfit != nullptr) {
        _restoreOutfit->SetEnabled(UserData::CurrentUser() != nullptr);
    }
    if (_watchAdButton != nullptr) {
        _watchAdButton->SetEnabled(!_watchAdInFlight);
    }
    RefreshOutfitStatus();
    RefreshWallet();
    RefreshPurchaseHelp();
}

void ShopPopup::RefreshWallet() {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (_coinBalance != nullptr) {
        _coinBalance->SetText(Rules::WalletText(Balance(user, true)));
    }
    if (_gemBalance != nullptr) {
        _gemBalance->SetText(Rules::WalletText(Balance(user, false)));
    }
}

// Sets again the texts this popup translated itself; the argument is not needed because Loc::Tr is
// asked afresh.
void ShopPopup::RefreshStoreLocale(const std::string&) {
    if (_haptics != nullptr) {
        _haptics->SetText(Loc::Tr("Touch feedback"));
    }
    for (Product* product : _products) {
        if (product->NameLabel != nullptr) {
            product->NameLabel->SetText(Loc::Tr(product->Name));
        }
    }
    if (_selected != nullptr && _previewName != nullptr) {
        _previewName->SetText(Loc::Tr(_selected->Name));
    }
    RefreshStoreState();
}

void ShopPopup::SubscribeWallet(const std::shared_ptr<UserData>& user) {
    // Dropped first, so that at most one wallet subscription is held. A null player is accepted
    // and leaves none.
    DropWalletSubscription();
    _walletUser = user;
    // An expired weak pointer and a null player both lock to null; this flag tells them apart.
    _hasWalletUser = user != nullptr;
    if (user == nullptr) {
        return;
    }
    Handle<ShopPopup> self(this);
    _walletSubscription = user->SubscribeMoneyUpdated([self](int, int) {
        if (ShopPopup* live = self.Get()) {
            live->RefreshStoreState();
        }
    });
}

void ShopPopup::DropWalletSubscription() {
    // If the profile is already gone there is nothing to unsubscribe from and only the token is
    // reset. A negative token means no subscription.
    if (const std::shared_ptr<UserData> user = _walletUser.lock(); user != nullptr && _walletSubscription >= 0) {
        user->UnsubscribeMoneyUpdated(_walletSubscription);
    }
    _walletSubscription = -1;
}

void ShopPopup::CheckSignedInPlayer() {
    const std::shared_ptr<UserData> current = UserData::CurrentUser();
    const std::shared_ptr<UserData> watched = _walletUser.lock();
    // When the watched profile was destroyed at sign-out, both pointers are null and compare
    // equal; the flag still shows that a player has left. SubscribeWallet clears it, so the change
    // is handled once.
    const bool changed = current != watched || (current == nullptr && _hasWalletUser);
    if (changed) {
        SubscribeWallet(current);
        // The remembered places belong to the previous player. _selected and _shownCategory must
        // be reset as well before BuildCategory, which would otherwise save the old place straight
        // back.
        _catalogOffsets.clear();
        _catalogSelections.clear();
        _selected = nullptr;
        _shownCategory.reset();
        LoadEquippedTryOn();
        // Recorded here so that the next check does not rebuild for an inventory that is already
        // shown; -1 stands for no player.
        _inventoryRevision = current != nullptr ? current->InventoryRevision() : -1;
        BuildCategory();
        RestoreOutfit();
        RefreshWallet();
        return;
    }
    if (current != nullptr && current->InventoryRevision() != _inventoryRevision) {
        _inventoryRevision = current->InventoryRevision();
        // The same category again: what the status line just said about a purchase stays.
        const std::string status = _status != nullptr ? _status->Text() : std::string();
        BuildCategory();
        if (!status.empty()) {
            SetStatus(status);
        }
        RefreshStoreState();
    }
}

// ---- lifecycle ----

void ShopPopup::OnEnable() {
    // A player who changed while the shop was hidden is the check's to pick
    // up: it also resets what the popup remembered of the one before.
    const std::shared_ptr<UserData> current = UserData::CurrentUser();
    // The first enable subscribes at once, and a return with the same player renews what OnDisable
    // dropped.
    if (!_walletWatched || current == _walletUser.lock()) {
        SubscribeWallet(current);
        _walletWatched = true;
    } else {
        // Zero makes the next Update run the check right away instead of waiting out the interval.
        _nextUserCheck = 0.0f;
    }
    if (Hobnook::Ads::AdsManager* ads = Hobnook::Ads::AdsManager::Existing()) {
        try {
            // A throwing ad setup is logged and left behind, so the shop still opens. Readiness is
            // asked below, after this attempt.
            ads->Init();
        } catch (const std::exception& error) {
            Log::Warning(std::string("[ShopPopup] Init recovered: ") + error.what());
        }
    }
    Hobnook::Ads::AdsManager* ads = Hobnook::Ads::AdsManager::Existing();
    Hobnook::Telemetry::AnalyticsEvents::TrackShopOpened(false, ads != nullptr && ads->IsRewardedAdReady());
    RefreshWatchAdOffer();
}

void ShopPopup::Update() {
    if (!TreeAlive()) {
        return;
    }
    AdvanceStoreMotion();
    const float now = Time::UnscaledTime();
    AdvanceCosmeticSuccess(now);
    AdvanceWatchAdExposure();
    // The motions above run on each frame; the player and inventory check waits for its interval.
    if (now < _nextUserCheck) {
        return;
    }
    _nextUserCheck = now + Rules::UserCheckSeconds;
    CheckSignedInPlayer();
}

void ShopPopup::OnDisable() {
    // The document tree can be gone before this component, and both motions work on its elements.
    if (TreeAlive()) {
        StopCatalogMotion();
        StopPreviewCrossFade();
    }
    // A finger still down when the shop closes may never send its PointerUp here; a leftover id
    // would block the next drag.
    _trackedPointer.reset();
    // _walletUser is kept on purpose, because OnEnable compares it with the player found then.
    DropWalletSubscription();
}

void ShopPopup::OnDestroy() {
    // Every attempt still running goes stale: nothing of this popup comes back when it ends.
    _watchAdOperation->Invalidate();
    if (_localeToken.has_value()) {
        // Leaves no handler of this popup behind in the shared manager.
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*_localeToken);
        _localeToken.reset();
    }
    DropWalletSubscription();
    _walletUser.reset();
    ClearCaches();
    if (_previousTexture != nullptr) {
        _previousTexture->Release();
        _previousTexture.reset();
    }
}

}  // namespace HN::UI::Screens
