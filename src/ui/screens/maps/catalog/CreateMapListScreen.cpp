/*
 * Builds and runs the map catalog: tabs, filters, a scrolling list and its rows, filled from the
 * draft store or a remote source. A tab or filter choice goes through ApplyTabState to Refresh,
 * which empties the list, raises _refreshGeneration and starts one load. The remote loads are
 * coroutines that carry the _alive token and that number, and check them after a wait before they
 * touch the screen. Remote rows are tracked in _rows, _remoteRows and _listedMapIds together, so
 * code that adds or removes one has to keep the three in step.
 */
#include "ui/screens/maps/catalog/CreateMapListScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcDisplayText.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapCatalogPresentation.h"
#include "gameplay/maps/UgcMapListPaging.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Event.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/StyleSheet.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/maps/catalog/CatalogOwnedMapsRules.h"
#include "ui/screens/maps/catalog/CreateMapListLayoutMath.h"
#include "ui/screens/maps/catalog/CreateMapListTexts.h"
#include "ui/screens/maps/catalog/LambdaUgcMapCatalogDataSource.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitScreenDocument.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitViewReattach.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UiCancelFocusGuard.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcDisplayText;
using Hobnook::Gameplay::Maps::UgcMapCatalogPresentation;
using Hobnook::Gameplay::Maps::UgcMapListPaging;
using Platform::Async::Task;
using Platform::Engine::Color;
using Platform::Engine::Log;

namespace {

constexpr Color RowStatColor{0.18f, 0.22f, 0.32f, 1.0f};
constexpr Color RowOwnedColor{0.12f, 0.55f, 0.28f, 1.0f};
constexpr Color RowFreeColor{0.45f, 0.35f, 0.10f, 1.0f};
constexpr Color RowPaidColor{0.55f, 0.25f, 0.55f, 1.0f};
// The order is the precedence, since CreatorOf stops at the first key it finds.
constexpr std::array<std::string_view, 4> CreatorKeys = {"creatorName", "creator_username", "creator", "author"};

// Gives the form in which map ids are stored and looked up in _ownedMapIds, _listedMapIds and
// _remoteRows; an id that skips it would miss its entry. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which bytes of UTF-8 text can be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Some text keys end in a space, such as "Top Map ". The lookup needs the key as it stands, so the
// space is cut from the translated text and not from the key.
std::string TrimEnd(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.pop_back();
    }
    return text;
}

// A value of another type reads as empty text, where a direct get of a string would throw.
std::string TextMember(const nlohmann::json& entry, std::string_view key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The first key present decides even if its value is no string: with "creatorName" null and
// "author" set, the result is empty and "author" is not tried.
std::string CreatorOf(const nlohmann::json& entry) {
    for (std::string_view key : CreatorKeys) {
        if (entry.contains(key)) {
            return TextMember(entry, key);
        }
    }
    return {};
}

// Tells a gem price from a coin price by the label's last letter, so "5g" leads to the gem icon.
bool EndsWithLetterG(const std::string& label) {
    return !label.empty() && (label.back() == 'g' || label.back() == 'G');
}

}  // namespace

// ---------------------------------------------------------------- wiring

void CreateMapListScreen::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &CreateMapListScreen::Build); }

void CreateMapListScreen::ResetStatics() { _playCommerce.reset(); }

// ---------------------------------------------------------------- build

Platform::Engine::GameObject* CreateMapListScreen::Build(Platform::UI::Canvas::RectTransform& parent) {
    // With no source given, TryGetCatalogDataSource makes the backend one when a load first needs
    // it.
    return BuildWithSource(parent, nullptr);
}

Platform::Engine::GameObject* CreateMapListScreen::BuildWithSource(Platform::UI::Canvas::RectTransform& parent,
                                                                   DataSourcePtr dataSource) {
    Platform::UI::Canvas::RectTransform* node =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("CreateMapListScreen", &parent));
    Platform::Engine::GameObject& object = node->GetGameObject();
    CreateMapListScreen* screen = object.AddComponent<CreateMapListScreen>();
    screen->_catalogDataSource = std::move(dataSource);
    screen->_screenDownloads = std::make_unique<Platform::Async::CancellationSource>();
    // BuildToolkit throws when the template lacks an element. The half-built object is destroyed
    // at once, so it does not stay under the parent, and the error goes on to the caller.
    try {
        screen->BuildToolkit();
    } catch (...) {
        Platform::Engine::Object::DestroyImmediate(&object);
        throw;
    }
    // Refresh writes to the list and the status label, so it has to come after the tree is
    // connected.
    screen->Refresh();
    return &object;
}

void CreateMapListScreen::BuildToolkit() {
    Doc::PanelSettings settings = RuntimePanelSettings::Create();
    settings.scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    settings.referenceResolution = {1500.0f, 700.0f};
    settings.screenMatchMode = Doc::ScreenMatchMode::Expand;
    settings.sortingOrder = 1;
    settings.textSettings = TextSettingsPath;
    settings.themeStyleSheet = ThemePath;

    const ToolkitScreenDocument::Loaded loaded = ToolkitScreenDocument::Load(
        GetGameObject(), settings, {TemplatePath, StyleSheetPath, FontPath, MissingResourcesError});
    _document = loaded.document;
    _toolkitRoot = loaded.root;
    ConnectToolkitTree();
}

// Finds a template element or throws with its name. Callers can therefore use the result without a
// null check, and a renamed element fails while the screen is built rather than at a later click.
template <typename T>
T* CreateMapListScreen::Require(const std::string& name) {
    T* element = _toolkitRoot->Q<T>(name);
    if (element == nullptr) {
        throw std::logic_error(std::string("The map catalog template has no element '") + name + "'");
    }
    return element;
}

void CreateMapListScreen::ConnectToolkitTree() {

    _safeArea = Require<Doc::Element>("safe-area");
    _body = Require<Doc::Element>("catalog-body");
    _listScroll = Require<Doc::ScrollView>("ListScroll");
    _listContent = _listScroll->ContentContainer();
    _listContent->SetName("ListContent");
    _status = Require<Doc::Label>("Status");
    _status->SetRichText(false);
    _topMapFilterGroup = Require<Doc::Element>("TopMapFilterGroup");
    _myMapFilterGroup = Require<Doc::Element>("MyMapFilterGroup");
    // Turns the scroll offset into a position that is 1 at the top and 0 at the end: offset 600 of
    // 800 gives 0.25. A list that fits has a high value of 0, which would divide by zero, so it
    // reports nothing.
    _listScroll->VerticalValueChanged.Subscribe([this](float value) {
        const float high = _listScroll->VerticalHighValue();
        if (high > 0.0f) {
            OnListScrollChanged(1.0f - value / high);
        }
    });

    // HighlightTabsAndFilters pairs these buttons with ActiveTabs by index. The push order New
    // Map, Top Map, Like, My Map has to stay the same as the order used there.
    _defaultFocusButton = Wire("NewMap", "New Map", [this] { SelectBrowseTab(false); }, BtnBlue);
    _tabFrameImages.push_back(_defaultFocusButton);
    _tabFrameImages.push_back(Wire("TopMap", "Top Map ", [this] { SelectBrowseTab(true); }, BtnBlue));
    _likedTabButton = Wire("Like", "Like", [this] { SelectTab(Tab::Liked); }, BtnBlue);
    _tabFrameImages.push_back(_likedTabButton);
    _tabFrameImages.push_back(Wire("MyMap", "My Map", [this] { SelectTab(Tab::MyMaps); }, BtnBlue));
    (void)Wire("Analytics", "Analytics",
               [this] {
                   Platform::Async::DetachedTask::Start("catalog creator summary",
                                                        [this] { return OnCreatorPulsePressed(); });
               },
               BtnSky);

    BuildFilterRow(*_topMapFilterGroup, CreateMapListTabModel::TopFilterLabels, _topFilterFrames,
                   [this](int index) { PickTopFilter(index); });
    BuildFilterRow(*_myMapFilterGroup, CreateMapListTabModel::MyMapFilterLabels, _myFilterFrames,
                   [this](int index) { PickMyMapFilter(index); });

    _backButton = Wire("BackButton", "Back", [this] { OnBack(); }, BtnBlue);
    AddToolkitIcon(*_backButton, PlayIcon);
    // AddToolkitIcon returns nothing, so the new icon is taken as the button's last child. Adding
    // another child in between would put the class on the wrong element.
    _backButton->ChildAt(_backButton->ChildCount() - 1)->AddToClassList("back-icon");
    Doc::Button* create = Wire("CreateMyMap", "Create My Map", [this] { OnNewMap(); }, BtnBlue);
    AddToolkitIcon(*create, AddIcon);
    create->ChildAt(create->ChildCount() - 1)->AddToClassList("create-icon");

    ConnectPreviewColumn();
    ConnectPlayControls();

    // While the screen is covered the event passes on untouched, which leaves the cancel to
    // whatever lies on top. Otherwise it stops here and is handled as the catalog's own.
    _toolkitRoot->RegisterCallback(Doc::EventType::NavigationCancel, [this](Doc::Event& event) {
        if (_covered) {
            return;
        }
        event.StopPropagation();
        CancelCatalog();
    });
    // The root's size sets the safe-area margins and the body's height sets the list and preview
    // sizes, so a change in either one lays out again.
    _toolkitRoot->RegisterCallback(Doc::EventType::GeometryChanged, [this](Doc::Event&) { RefreshResponsiveLayout(); });
    _body->RegisterCallback(Doc::EventType::GeometryChanged, [this](Doc::Event&) { RefreshResponsiveLayout(); });
    // The handler captures this, so DisposeToolkit must remove it by the token. The flag records
    // that there is something to remove, which is not the case when an element lookup above has
    // thrown.
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler(
        [this](const std::string&) { RefreshToolkitLocale(); });
    _localeSubscribed = true;

    HighlightTabsAndFilters();
    HidePreview();
    // FocusCatalog turns down an element that is not attached to a panel, so the first focus is
    // scheduled instead of being set in the middle of the build.
    _toolkitRoot->Schedule([this] { (void)FocusCatalog(_defaultFocusButton); });
}

// Prepares a button that the template already holds, whereas MakeButton creates a new one. The
// text is bound to its key, so it follows a change of language.
Doc::Button* CreateMapListScreen::Wire(const std::string& name, const char* key, std::function<void()> action,
                                       const char* art) {
    Doc::Button* button = Require<Doc::Button>(name);
    button->Clicked.Subscribe(std::move(action));
    Skin(*button, art);
    BindLocale(button, key);
    return button;
}

// Creates a button with its label translated once. It makes no locale binding itself;
// BuildFilterRow adds one for its own buttons.
Doc::Button* CreateMapListScreen::MakeButton(Doc::Element& parent, const std::string& name, const std::string& label,
                                             std::function<void()> action, const char* art) {
    Doc::Button* button = parent.AddNew<Doc::Button>(Loc::Tr(label));
    button->SetName(name);
    button->SetRichText(false);
    button->AddToClassList("catalog-button");
    button->Clicked.Subscribe(std::move(action));
    Skin(*button, art);
    return button;
}

// A button's place in frames equals its filter index, which HighlightTabsAndFilters relies on.
// Each click handler holds its own copy of pick and of the index, since both locals are gone by
// the time of a click.
void CreateMapListScreen::BuildFilterRow(Doc::Element& group, std::span<const std::string_view> labels,
                                         std::vector<Doc::Button*>& frames, std::function<void(int)> pick) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string label(labels[i]);
        const int index = static_cast<int>(i);
        Doc::Button* button = MakeButton(group, "Filter_" + label, label, [pick, index] { pick(index); }, BtnGray);
        button->AddToClassList("filter-button");
        BindLocale(button, label);
        frames.push_back(button);
    }
}

// Art that cannot be loaded sets the background to "none", so the element does not refer to a
// sprite that is not there.
void CreateMapListScreen::Skin(Doc::Element& element, const char* art) {
    const bool present = HNUIAssets::LoadSprite(art) != nullptr;
    (void)element.SetStyleProperty("background-image", present ? std::string("UI/") + art : std::string("none"));
    (void)element.SetStyleProperty("slice-scale", "0.5");
}

void CreateMapListScreen::AddToolkitIcon(Doc::Element& parent, const char* sprite) {
    Doc::Image* icon = parent.AddNew<Doc::Image>();
    icon->SetName("Icon");
    icon->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    icon->SetPickingMode(Doc::PickingMode::Ignore);
    icon->AddToClassList("catalog-icon");
    icon->SetSource(HNUIAssets::LoadSprite(sprite) != nullptr ? std::string("UI/") + sprite : std::string());
}

// Sets the text now and remembers the key for later language changes. An empty key is not
// remembered, because there would be nothing to translate again.
void CreateMapListScreen::BindLocale(Doc::TextElement* text, const std::string& key) {
    if (text == nullptr) {
        return;
    }
    text->SetRichText(false);
    text->SetText(TrimEnd(Loc::Tr(key)));
    if (!key.empty()) {
        // The binding holds a plain pointer, so the life token goes with it to tell whether the
        // element still exists.
        _localeBindings.push_back({text, text->LifeToken(), key});
    }
}

void CreateMapListScreen::SetVisible(Doc::Element* element, bool visible) {
    if (element != nullptr) {
        element->EnableInClassList("hidden", !visible);
    }
}

void CreateMapListScreen::RefreshToolkitLocale() {
    // Bindings of destroyed elements must go before the loop, which uses the text pointers without
    // another check.
    std::erase_if(_localeBindings, [](const LocaleBinding& binding) { return binding.life.expired(); });
    for (const LocaleBinding& binding : _localeBindings) {
        binding.text->SetText(TrimEnd(Loc::Tr(binding.key)));
    }
    if (_toolkitRoot != nullptr) {
        if (Doc::Label* title = _toolkitRoot->Q<Doc::Label>("PreviewTitle")) {
            title->SetText(TrimEnd(Loc::Tr("Map Review ")));
        }
    }
}

// ---------------------------------------------------------------- tabs

void CreateMapListScreen::SelectTab(Tab tab) { ApplyTabState(CreateMapListTabModel::SelectTab(_tabState, tab)); }

void CreateMapListScreen::SelectBrowseTab(bool top) {
    ApplyTabState(CreateMapListTabModel::SelectBrowseTab(_tabState, top));
}

void CreateMapListScreen::PickTopFilter(int index) {
    ApplyTabState(CreateMapListTabModel::PickTopFilter(_tabState, index));
}

void CreateMapListScreen::PickMyMapFilter(int index) {
    ApplyTabState(CreateMapListTabModel::PickMyMapFilter(_tabState, index));
}

// Every tab and filter choice ends here. The highlight changes at once while the list may wait for
// a reply, and Refresh runs even if the state is the same as before, so pressing the current tab
// reloads it.
void CreateMapListScreen::ApplyTabState(CreateMapListTabModel::State state) {
    _tabState = std::move(state);
    HighlightTabsAndFilters();
    Refresh();
}

void CreateMapListScreen::HighlightTabsAndFilters() {
    const auto active = CreateMapListTabModel::ActiveTabs(_tabState);
    for (std::size_t i = 0; i < _tabFrameImages.size() && i < active.size(); ++i) {
        _tabFrameImages[i]->EnableInClassList("inactive-choice", !active[i]);
    }
    for (std::size_t i = 0; i < _topFilterFrames.size(); ++i) {
        _topFilterFrames[i]->EnableInClassList("inactive-choice", static_cast<int>(i) != _tabState.topFilterIndex);
    }
    for (std::size_t i = 0; i < _myFilterFrames.size(); ++i) {
        _myFilterFrames[i]->EnableInClassList("inactive-choice", static_cast<int>(i) != _tabState.myFilterIndex);
    }
    SetVisible(_topMapFilterGroup, CreateMapListTabModel::ShowsTopFilters(_tabState));
    SetVisible(_myMapFilterGroup, CreateMapListTabModel::ShowsMyMapFilters(_tabState));
}

// ---------------------------------------------------------------- layout, focus, back

float CreateMapListScreen::ListHeight() const {
    // Reads back the height that RefreshResponsiveLayout wrote to the style, not the height the
    // layout resolved.
    return _listScroll != nullptr ? _listScroll->GetStyle().height.value : 0.0f;
}

// Runs from Update and on geometry changes, so it must bear being repeated. It works in two
// stages: margins from the root's size, then list and preview from the body's height. Each stage
// stops while its size is not known yet and leaves the earlier values in place.
void CreateMapListScreen::RefreshResponsiveLayout() {
    if (_safeArea == nullptr || !IsScreenAlive()) {
        return;
    }
    const std::optional<CreateMapListLayoutMath::Insets> insets = CreateMapListLayoutMath::SafeAreaInsets(
        _toolkitRoot->ResolvedWidth(), _toolkitRoot->ResolvedHeight(), Platform::UI::Canvas::Screen::SafeArea(),
        Platform::UI::Canvas::Screen::Width(), Platform::UI::Canvas::Screen::Height());
    if (!insets.has_value()) {
        return;
    }
    Doc::Style& safeStyle = _safeArea->GetStyle();
    safeStyle.margin = {insets->left, insets->top, insets->right, insets->bottom};
    for (const char* side : {"margin-left", "margin-top", "margin-right", "margin-bottom"}) {
        _safeArea->MarkStyleWritten(side);
    }
    const float bodyHeight = _body->ResolvedHeight();
    if (!std::isfinite(bodyHeight) || bodyHeight <= 0.0f) {
        return;
    }
    const float previewScale = CreateMapListLayoutMath::PreviewScale(bodyHeight);
    // Both sides use one scale, which keeps the panel's proportions: a body 231 high gives 231 /
    // 462 = 0.5, so the panel becomes 219 by 231.
    _previewRoot->GetStyle().width = Doc::Length::Px(CreateMapListLayoutMath::PreviewDesignWidth * previewScale);
    _previewRoot->GetStyle().height = Doc::Length::Px(CreateMapListLayoutMath::PreviewDesignHeight * previewScale);
    _previewRoot->MarkStyleWritten("width");
    _previewRoot->MarkStyleWritten("height");
    // This method runs each frame, so the scale is passed on only when it differs. The present
    // opacity and reveal scale are handed over with it, so a pop-in under way goes on from where
    // it is.
    if (previewScale != _previewBaseScale) {
        _previewBaseScale = previewScale;
        SetRevealSample(_previewReveal != nullptr ? _previewReveal->GetStyle().opacity : 1.0f, _previewRevealScale);
    }
    // The height is cut to whole rows: a body of 420 holds three rows of 120 and two gaps of 20,
    // so the list becomes 400 high.
    _listScroll->GetStyle().height = Doc::Length::Px(CreateMapListLayoutMath::ListHeight(bodyHeight));
    _listScroll->MarkStyleWritten("height");
}

// Gives the focus to the target, or to the New Map button when the target is null, detached or
// disabled. Returns false when neither can take it or when the screen is covered, so focus is not
// pulled from under a popup.
bool CreateMapListScreen::FocusCatalog(Doc::Element* target) {
    if (_covered) {
        return false;
    }
    const auto usable = [](Doc::Element* element) {
        return element != nullptr && element->IsAttachedToPanel() && element->EnabledInHierarchy();
    };
    if (!usable(target)) {
        target = _defaultFocusButton;
    }
    if (!usable(target)) {
        return false;
    }
    target->Focus();
    return true;
}

void CreateMapListScreen::CancelCatalog() {
    const int frame = Platform::Engine::Time::FrameCount();
    // One key press can arrive twice in a frame, through the NavigationCancel event and through
    // the poll in Update. Without the frame check the first call would close the open dialog and
    // the second would leave the catalog.
    if (!IsScreenAlive() || frame == _lastCancelFrame) {
        return;
    }
    _lastCancelFrame = frame;
    // The open dialog takes the cancel, as a popup over the catalog would: only it goes.
    if (_playByIdPanel != nullptr) {
        DismissPlayByIdDialog();
        return;
    }
    OnBack();
}

// Async work is ended first, so a late reply finds its generation outdated. The session is cleared
// as well, so no map chosen here carries over to the main menu.
void CreateMapListScreen::OnBack() {
    InvalidateAsyncOwnership();
    MapFlowSession::ClearAll();
    if (UIManager* manager = UIManager::Existing()) {
        manager->ShowMainMenu();
    }
}

void CreateMapListScreen::SetScreenCovered(bool covered) {
    // With no change, or before the tree exists, the flag is stored and nothing else happens. A
    // repeated cover must stop here, or it would overwrite the remembered focus with the focus of
    // a disabled tree.
    if (covered == _covered || _toolkitRoot == nullptr) {
        _covered = covered;
        return;
    }
    _covered = covered;
    if (covered) {
        // The focused element is remembered before it is blurred and the root disabled, since it
        // is what uncovering gives back.
        Doc::Panel* panel = _toolkitRoot->GetPanel();
        _focusBeforeCoverage = panel != nullptr ? panel->FocusedElement() : nullptr;
        if (_focusBeforeCoverage != nullptr) {
            _focusBeforeCoverage->Blur();
        }
        _toolkitRoot->SetEnabled(false);
        return;
    }
    // FocusCatalog refuses a covered screen and a disabled element. The flag above and this call
    // must therefore both come before the focus is restored.
    _toolkitRoot->SetEnabled(true);
    Doc::Element* restore = _focusBeforeCoverage;
    _focusBeforeCoverage = nullptr;
    (void)FocusCatalog(restore);
}

// ---------------------------------------------------------------- lifecycle

void CreateMapListScreen::OnEnable() {
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayMusic(Hobnook::Gameplay::Audio::AudioCueId::PickMapMusic);
    }
}

// Does the work of one frame: reattach the view, lay it out, advance the preview's pop-in, then
// look for a cancel. It does nothing until the document and its tree exist.
void CreateMapListScreen::Update() {
    if (_document == nullptr || _toolkitRoot == nullptr) {
        return;
    }
    (void)ToolkitViewReattach::Reattach(_document->RootElement(), *_toolkitRoot);
    RefreshResponsiveLayout();
    TickPreviewReveal();
    if (!_covered && UiCancelFocusGuard::IsCancelPressedThisFrame()) {
        CancelCatalog();
    }
}

// Coroutines hold their own share of this flag, so they can still read it after the screen's
// memory is gone. The destructor clears it too, which covers a screen destroyed without OnDestroy.
CreateMapListScreen::~CreateMapListScreen() { *_alive = false; }

// Generations are raised and the flag is cleared before the containers are emptied, so a load that
// resumes later stops at its checks and does not fill them again.
void CreateMapListScreen::OnDestroy() {
    InvalidateAsyncOwnership();
    *_alive = false;
    StopPreviewReveal();
    ClearPreviewImage();
    _likeInFlightIds.clear();
    _likeGenerations.clear();
    _remoteRows.clear();
    _rows.clear();
    _listedMapIds.clear();
    _ownedMapIds.clear();
    _remainingOwnedMaps.clear();
    _browseLastKey = Json();
    _myMapsLastKey = Json();
    _likedLastKey = Json();
    DisposeToolkit();
}

// Removes the locale handler and forgets the element pointers; the elements themselves are not
// destroyed here. The flag makes a second call harmless to the handler.
void CreateMapListScreen::DisposeToolkit() {
    if (_localeSubscribed) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(_localeToken);
        _localeSubscribed = false;
    }
    _localeBindings.clear();
    _tabFrameImages.clear();
    _topFilterFrames.clear();
    _myFilterFrames.clear();
    _lastCatalogFocus = nullptr;
    _focusBeforeCoverage = nullptr;
}

// ---------------------------------------------------------------- identity and async ownership

std::string CreateMapListScreen::CurrentUid() const {
    // The screen's own source is asked before the global API, so an injected source decides who is
    // signed in.
    try {
        if (_catalogDataSource != nullptr) {
            return _catalogDataSource->CurrentUid();
        }
        if (const Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
            return api->GetCurrentUid();
        }
    } catch (const std::exception&) {
        // A source that cannot say who is signed in counts as nobody.
    }
    return {};
}

// Ties the cached ownership to one player. It can be called as often as wanted: with the same uid
// it only binds the two memories again, and with a new one it drops the owned ids and the purchase
// attempts.
void CreateMapListScreen::EnsureIdentityScope(const std::string& uid) {
    // The run's memories of purchases and ad passes answer only for the player signed in now.
    Hobnook::Gameplay::Maps::UgcMapSessionPurchaseMemory::BindUid(uid);
    Hobnook::Gameplay::Maps::UgcMapAdPassMemory::BindUid(uid);
    if (uid == _ownedCacheUid) {
        return;
    }
    const bool hadUser = !_ownedCacheUid.empty();
    _ownedCacheUid = uid;
    _ownedMapIds.clear();
    _ownedMapsLoaded = false;
    _ownedMapsValid = false;
    _purchaseAttempts->ClearForIdentityChange();
    // The first sign-in has no earlier player whose work could be stale. Going from no uid to
    // "uid-1" therefore only resets the cache, while going from "uid-1" to "uid-2" also outdates
    // running play and preview work and closes the preview.
    if (hadUser) {
        ++_playGeneration;
        ++_previewOpenGeneration;
        ++_previewSelectionGeneration;
        if (IsPreviewOpen()) {
            HidePreview();
        }
    }
}

// More than a question: when the player has changed, it also moves the caches to the new one.
// Callers compare with the uid they read before a wait and drop the reply on false.
bool CreateMapListScreen::IsIdentityCurrent(const std::string& expectedUid) {
    const std::string uid = CurrentUid();
    if (uid == expectedUid) {
        return true;
    }
    EnsureIdentityScope(uid);
    return false;
}

// Ends the screen's async work for good. Downloads are cancelled, and the raised counters outdate
// replies that cannot be cancelled. It may run on leaving and again from OnDestroy, hence the null
// check on the download source.
void CreateMapListScreen::InvalidateAsyncOwnership() {
    _destroyed = true;
    if (_screenDownloads != nullptr) {
        _screenDownloads->Cancel();
        _screenDownloads.reset();
    }
    ++_refreshGeneration;
    ++_playGeneration;
    ++_previewImageGeneration;
    ++_previewOpenGeneration;
    ++_previewSelectionGeneration;
    _listLoading = false;
    _purchaseAttempts->End();
    CancelDownloads(_selectionDownloads, false);
    CancelPreviewOpenInFlight(true);
}

// ---------------------------------------------------------------- editor entries

void CreateMapListScreen::OnNewMap() {
    MapFlowSession::BeginEditorCreateNew();
    LeaveCatalogForCommittedSession();
}

// Loads the document before it touches the session, so a draft that cannot be read leaves both the
// session and the catalog as they were. An unpublished draft passes no map id, and the draft id
// goes along in either case.
void CreateMapListScreen::OnEditDraft(const MapDraftStore::DraftInfo& draft) {
    const std::optional<Hobnook::Gameplay::Maps::MapDocument> document = MapDraftStore::LoadDraft(draft.id);
    if (!document.has_value()) {
        SetStatus("Failed to load draft " + draft.id);
        return;
    }
    MapFlowSession::BeginEditorEditExisting(draft.isPublished ? draft.publishedMapId : std::string(),
                                            document->ToJson(false, false), draft.id, draft.title);
    LeaveCatalogForCommittedSession();
}

// Callers fill MapFlowSession before this call, since the editor is opened here without arguments.
// An override takes precedence over the launcher and gets only the soft invalidation.
void CreateMapListScreen::LeaveCatalogForCommittedSession() {
    if (_openMapEditorOverride) {
        SoftInvalidateInFlightAsync();
        _openMapEditorOverride();
        return;
    }
    // Without an editor to open, the catalog stays usable rather than
    // giving up its work for nothing.
    if (!MapEditorNavigation::HasEditorLauncher()) {
        SetStatus("Map editor unavailable");
        Log::Warning(MapEditorNavigation::NoLauncherWarning);
        return;
    }
    // Comes after the launcher check on purpose: it marks the screen as destroyed, which would
    // leave a catalog that stays open unable to load.
    InvalidateAsyncOwnership();
    MapEditorNavigation::OpenMapEditor();
}

// ---------------------------------------------------------------- reads

std::string CreateMapListScreen::StatusText() const { return _status != nullptr ? _status->Text() : std::string(); }

// Gives the ids in list order and in their original letter case: "Remote_m1" yields "m1". Draft
// rows, the footer and the empty label lack the prefix and are passed over.
std::vector<std::string> CreateMapListScreen::RemoteRowIds() const {
    std::vector<std::string> ids;
    for (const Doc::Element* row : _rows) {
        const std::string& name = row->Name();
        if (name.rfind("Remote_", 0) == 0) {
            ids.push_back(name.substr(7));
        }
    }
    return ids;
}

// Finds a row by id whatever its letter case. The pointer leads into _remoteRows, so it must not
// be kept across a Refresh or a trim, both of which erase entries.
const CreateMapListScreen::RemoteRowView* CreateMapListScreen::RemoteRow(std::string_view mapId) const {
    const auto found = _remoteRows.find(Lower(mapId));
    return found != _remoteRows.end() ? &found->second : nullptr;
}

// ---------------------------------------------------------------- list refresh

void CreateMapListScreen::Refresh() {
    if (!IsScreenAlive()) {
        return;
    }
    // Downloads for the old list are cancelled, and a fresh source is made because a cancelled one
    // cannot serve the new rows.
    if (_screenDownloads != nullptr) {
        _screenDownloads->Cancel();
    }
    _screenDownloads = std::make_unique<Platform::Async::CancellationSource>();
    // From here on a load with an older number is stale. If the list on screen is number 4, a
    // press on a tab makes it 5, and the reply to 4 is dropped when it arrives.
    const int generation = ++_refreshGeneration;
    EnsureIdentityScope(CurrentUid());
    // Cleared even when the player is the same, so each reload asks for the owned maps again and
    // picks up what has changed.
    _ownedMapsLoaded = false;
    _ownedMapsValid = false;
    _ownedMapIds.clear();
    _browseLastKey = Json();
    _myMapsLastKey = Json();
    _likedLastKey = Json();
    _listedCount = 0;
    _hasEvictedRows = false;
    _remainingOwnedMaps.clear();
    _listedMapIds.clear();
    _remoteRows.clear();
    // This may point into a row that ClearList is about to remove.
    _lastCatalogFocus = nullptr;
    // The rows go: a focus remembered under a popup may have been one of them.
    if (_focusBeforeCoverage != nullptr && _listContent != nullptr && _listContent->Contains(_focusBeforeCoverage)) {
        _focusBeforeCoverage = nullptr;
    }
    // The outdated load will not lower this flag, because it does so only for its own generation.
    // Left raised, the flag would block LoadMore.
    _listLoading = false;
    // A reload keeps the focus where the player left it.
    ClosePreview(false);
    ClearList();

    // Drafts are listed at once, with no loading text. The other tabs show one and return, and
    // their rows come from a detached task that carries the generation taken above.
    switch (_tabState.tab) {
        case Tab::Local:
            RefreshLocal();
            return;
        case Tab::Owned:
            SetStatus(CreateMapListTexts::LoadingStatus(Tab::Owned));
            Platform::Async::DetachedTask::Start("catalog owned maps", [this, generation] {
                return LoadOwnedMapsAsync(this, _alive, generation);
            });
            return;
        case Tab::MyMaps:
        case Tab::Browse:
        case Tab::Liked:
            SetStatus(CreateMapListTexts::LoadingStatus(_tabState.tab));
            StartPageLoad({_tabState.tab, _tabState.browseTop, _tabState.topPeriod, generation, false});
            return;
    }
}

// _rows holds plain pointers to the children of the list, so the two are emptied together. The
// scroll goes back to the top because the old offset has no meaning for the next list.
void CreateMapListScreen::ClearList() {
    if (_listContent != nullptr) {
        _listContent->Clear();
    }
    _rows.clear();
    if (_listScroll != nullptr) {
        _listScroll->ScrollToTop();
    }
}

void CreateMapListScreen::LoadMore() {
    if (_listLoading || !IsScreenAlive()) {
        return;
    }
    // The owned list is already in memory, so its next slice needs no request and no cursor.
    if (_tabState.tab == Tab::Owned) {
        AppendOwnedPage();
        return;
    }
    Json* cursor = CursorOf(_tabState.tab);
    // A null cursor means the tab has no remote pages. The current generation is passed for both
    // numbers since this call acts on the list now shown and cannot be stale.
    if (cursor == nullptr ||
        !UgcMapListPaging::CanLoadMore(cursor, _listLoading, _refreshGeneration, _refreshGeneration)) {
        return;
    }
    StartPageLoad({_tabState.tab, _tabState.browseTop, _tabState.topPeriod, _refreshGeneration, true});
}

void CreateMapListScreen::OnListScrollChanged(float normalizedPosition) {
    // Local and Owned have no cursor, so scrolling does not load more there; the owned list grows
    // through its footer button.
    Json* cursor = CursorOf(_tabState.tab);
    if (cursor == nullptr) {
        return;
    }
    if (UgcMapListPaging::ShouldAutoLoadMore(normalizedPosition, cursor, _listLoading, _refreshGeneration,
                                             _refreshGeneration, AutoLoadBottomThreshold)) {
        LoadMore();
    }
}

// Returns the tab's live cursor, not a copy: ApplyPage moves the tab on by writing through it.
// Page requests are made only for the three tabs that have one, which is why ApplyPage uses the
// result without a null check.
CreateMapListScreen::Json* CreateMapListScreen::CursorOf(Tab tab) {
    switch (tab) {
        case Tab::Browse:
            return &_browseLastKey;
        case Tab::Liked:
            return &_likedLastKey;
        case Tab::MyMaps:
            return &_myMapsLastKey;
        case Tab::Local:
        case Tab::Owned:
            break;
    }
    return nullptr;
}

// Hands out a shared pointer, so a caller keeps the source alive through its waits even if the
// screen goes. The backend source is created once and then kept; without a backend the result is
// false and the next call tries again.
bool CreateMapListScreen::TryGetCatalogDataSource(DataSourcePtr& source) {
    if (_catalogDataSource == nullptr) {
        ++_catalogNetworkFallbackCalls;
        if (Hobnook::Backend::LambdaAPI::Instance() == nullptr) {
            return false;
        }
        _catalogDataSource = std::make_shared<LambdaUgcMapCatalogDataSource>();
    }
    source = _catalogDataSource;
    return true;
}

// Static, so that nothing is asked of a screen that is gone before its token says so.
bool CreateMapListScreen::IsLoadCurrent(const CreateMapListScreen* self, const std::shared_ptr<bool>& alive,
                                        int generation) {
    return *alive && self->IsScreenAlive() && generation == self->_refreshGeneration;
}

// ---------------------------------------------------------------- remote pages

void CreateMapListScreen::StartPageLoad(const PageRequest& request) {
    // Only an append is turned down while a load runs, which prevents the same page from being
    // fetched twice. A first page comes from Refresh, whose new generation replaces the running
    // load.
    if (request.append && _listLoading) {
        return;
    }
    // Raised before the task starts, so a scroll event that follows at once already sees it.
    _listLoading = true;
    Platform::Async::DetachedTask::Start("catalog page", [this, request] { return LoadPageAsync(this, _alive, request); });
}

// Loads one page: source, owned ids if still needed, request, then ApplyPage. It is static and
// takes the token and request by value, so the coroutine has its own copies and can learn that the
// screen is gone without reading the screen.
Task<void> CreateMapListScreen::LoadPageAsync(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                              PageRequest request) {
    const CreateMapListTexts::TabTexts texts = CreateMapListTexts::For(request.tab, request.browseTop);
    DataSourcePtr source;
    try {
        if (!self->TryGetCatalogDataSource(source)) {
            if (IsLoadCurrent(self, alive, request.generation) && !request.append) {
                self->ShowEmpty(texts.offlineLabel);
                self->SetStatus(texts.offlineStatus);
            }
        } else {
            bool proceed = true;
            // Rows read their ownership while they are built, so the owned ids must be there
            // first. My Map rows are passed as the player's own and need no such list. The wait
            // may outlast the screen, hence the check after it.
            if (request.tab != Tab::MyMaps && !self->_ownedMapsLoaded) {
                co_await self->RefreshOwnedMapsCacheAsync(request.generation);
                proceed = IsLoadCurrent(self, alive, request.generation);
            }
            if (proceed) {
                // The cursor is copied because a Refresh during the wait resets the member, while
                // lastKey must stay valid for the request. A first page, or a cursor that is no
                // object, sends null.
                const Json cursor = request.append ? *self->CursorOf(request.tab) : Json();
                const Json* lastKey = cursor.is_object() ? &cursor : nullptr;
                Task<Response> pending =
                    request.tab == Tab::Liked    ? source->GetLikedMaps(PageSize, lastKey)
                    : request.tab == Tab::MyMaps ? source->GetCreatedMaps(PageSize, lastKey)
                    : request.browseTop          ? source->GetTopMaps(PageSize, lastKey, request.period)
                                                 : source->GetNewMaps(PageSize, lastKey);
                const Response reply = co_await pending;
                if (IsLoadCurrent(self, alive, request.generation)) {
                    self->ApplyPage(request, reply);
                }
            }
        }
    } catch (const std::exception& error) {
        if (*alive) {
            // A failed append leaves the rows and status in place and is only logged. A failed
            // first page has an empty list, so the message goes there and into the status.
            if (IsLoadCurrent(self, alive, request.generation) && !request.append) {
                self->ShowEmpty(texts.exceptionPrefix + error.what());
                self->SetStatus(texts.exceptionPrefix + error.what());
            }
        }
        Log::Warning(texts.logPrefix + error.what());
    }
    // Only the load of the current generation may lower the flag; after a Refresh it belongs to
    // the newer load.
    if (*alive && self->_refreshGeneration == request.generation) {
        self->_listLoading = false;
    }
}

void CreateMapListScreen::ApplyPage(const PageRequest& request, const Response& reply) {
    const CreateMapListTexts::TabTexts texts = CreateMapListTexts::For(request.tab, request.browseTop);
    // An error returns before the cursor is touched, so after a failed append the rows remain and
    // Load More asks for the same page again.
    if (reply.IsError()) {
        if (request.append) {
            SetStatus(texts.appendErrorPrefix + reply.ErrorMessage);
        } else {
            ShowEmpty(texts.errorLabelPrefix + reply.ErrorMessage);
            SetStatus(texts.errorStatusPrefix + reply.ErrorMessage);
        }
        return;
    }
    const Json* data = reply.GetData().is_object() ? &reply.GetData() : nullptr;
    const Json maps = UgcMapListPaging::ExtractMapsArray(data);
    Json& cursor = *CursorOf(request.tab);
    // Written before the check for an empty page, so it describes this reply in either case. A
    // reply without a key stores null, which further down counts as having no cursor.
    cursor = UgcMapListPaging::ExtractLastKey(data).value_or(Json());
    // An empty page ends here only when it is the first. An empty appended page goes on, so that
    // the status and the footer are brought up to date.
    if (!request.append && maps.empty()) {
        ShowEmpty(texts.emptyLabel);
        SetStatus(texts.emptyStatus);
        return;
    }
    const bool liked = request.tab == Tab::Liked;
    const bool created = request.tab == Tab::MyMaps;
    AppendMapRows(maps, created, liked, created);
    const bool more = UgcMapListPaging::HasMorePages(cursor.is_object() ? &cursor : nullptr);
    SetStatus(CreateMapListTexts::CountStatus(request.tab, request.browseTop, _listedCount, more));
    AppendLoadMoreIfNeeded(&cursor);
}

// ---------------------------------------------------------------- owned maps

Task<void> CreateMapListScreen::RefreshOwnedMapsCacheAsync(int listGeneration) {
    // The token is handed over as a copy, which the static coroutine can still read when the
    // screen no longer exists.
    return RefreshOwnedCacheCore(this, _alive, listGeneration);
}

// Fetches only the ids that mark rows as owned and builds no rows. _ownedMapsLoaded says the
// question was settled, _ownedMapsValid that the ids can be used. After an error the first is true
// and the second false, so the page still appears and the request is not repeated before the next
// refresh.
Task<void> CreateMapListScreen::RefreshOwnedCacheCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                      int listGeneration) {
    self->_ownedMapsValid = false;
    self->_ownedMapIds.clear();
    DataSourcePtr source;
    try {
        if (!self->TryGetCatalogDataSource(source)) {
            // Having no source also settles the question; no ids are marked as usable.
            self->_ownedMapsLoaded = true;
            co_return;
        }
        const std::string requestUid = source->CurrentUid();
        self->EnsureIdentityScope(requestUid);
        const Response reply = co_await source->GetOwnedMaps(CatalogOwnedMapsRules::RequestLimit);
        if (!*alive || !self->IsScreenAlive()) {
            co_return;
        }
        if (!CatalogOwnedMapsRules::Applies(listGeneration, self->_refreshGeneration)) {
            co_return;
        }
        // The player may have changed during the wait. The ids belong to the one who asked, so on
        // a mismatch they are dropped and the caches move to the new player.
        const std::string nowUid = source->CurrentUid();
        if (nowUid != requestUid) {
            self->EnsureIdentityScope(nowUid);
        } else if (reply.IsError()) {
            Log::Warning("[CreateMapList] GetOwnedMaps: " + reply.ErrorMessage);
        } else {
            const Json* data = reply.GetData().is_object() ? &reply.GetData() : nullptr;
            for (const std::string& id : CatalogOwnedMapsRules::CollectOwnedIds(data)) {
                self->_ownedMapIds.insert(Lower(id));
            }
            self->_ownedCacheUid = nowUid;
            self->_ownedMapsValid = true;
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[CreateMapList] GetOwnedMaps exception: ") + error.what());
        if (!*alive) {
            co_return;
        }
        self->_ownedMapsValid = false;
    }
    // A load of an outdated list must not settle the question for the current one, which asks for
    // itself.
    if (*alive && CatalogOwnedMapsRules::Applies(listGeneration, self->_refreshGeneration)) {
        self->_ownedMapsLoaded = true;
    }
}

// Fills the Owned tab. It follows the same pattern as LoadPageAsync, but asks once for the whole
// list and has no cursor and no append.
Task<void> CreateMapListScreen::LoadOwnedMapsAsync(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                   int generation) {
    const CreateMapListTexts::TabTexts texts = CreateMapListTexts::For(Tab::Owned, false);
    self->_listLoading = true;
    DataSourcePtr source;
    try {
        if (!self->TryGetCatalogDataSource(source)) {
            if (IsLoadCurrent(self, alive, generation)) {
                self->ShowEmpty(texts.offlineLabel);
                self->SetStatus(texts.offlineStatus);
            }
        } else {
            const std::string requestUid = source->CurrentUid();
            self->EnsureIdentityScope(requestUid);
            // The whole owned list in one reply, revealed a page at a time.
            const Response reply = co_await source->GetOwnedMaps(CatalogOwnedMapsRules::RequestLimit);
            // The order matters: IsIdentityCurrent reads the screen, so it may run only after the
            // token and generation have passed.
            if (IsLoadCurrent(self, alive, generation) && self->IsIdentityCurrent(requestUid)) {
                self->ApplyOwnedReply(reply);
            }
        }
    } catch (const std::exception& error) {
        if (*alive && IsLoadCurrent(self, alive, generation)) {
            self->_ownedMapsValid = false;
            self->ShowEmpty(texts.exceptionPrefix + error.what());
            self->SetStatus(texts.exceptionPrefix + error.what());
        }
        Log::Warning(texts.logPrefix + error.what());
    }
    if (*alive && self->_refreshGeneration == generation) {
        self->_listLoading = false;
    }
}

void CreateMapListScreen::ApplyOwnedReply(const Response& reply) {
    const CreateMapListTexts::TabTexts texts = CreateMapListTexts::For(Tab::Owned, false);
    if (reply.IsError()) {
        _ownedMapsValid = false;
        ShowEmpty(texts.errorLabelPrefix + reply.ErrorMessage);
        SetStatus(texts.errorStatusPrefix + reply.ErrorMessage);
        return;
    }
    const Json* data = reply.GetData().is_object() ? &reply.GetData() : nullptr;
    // Ids are taken from the whole reply, not just from the slice shown first, so ownership is
    // known for maps still waiting to be revealed.
    _ownedMapIds.clear();
    for (const std::string& id : CatalogOwnedMapsRules::CollectOwnedIds(data)) {
        _ownedMapIds.insert(Lower(id));
    }
    _ownedMapsLoaded = true;
    _ownedMapsValid = true;
    const Json maps = UgcMapListPaging::ExtractMapsArray(data);
    if (maps.empty()) {
        ShowEmpty(texts.emptyLabel);
        SetStatus(texts.emptyStatus);
        return;
    }
    _remainingOwnedMaps.clear();
    for (const Json& entry : maps) {
        // Erasing by key throws on JSON that is not an object, so such entries are left out before
        // the copy.
        if (!entry.is_object()) {
            continue;
        }
        Json copy = entry;
        // The embedded map documents are removed, so the entries waiting for their turn do not
        // keep whole maps in memory.
        copy.erase("mapJson");
        copy.erase("json");
        _remainingOwnedMaps.push_back(std::move(copy));
    }
    AppendOwnedPage();
}

// Moves the next PageSize entries, or the rest when fewer remain, from the front of the waiting
// list into rows. The emptied entries are erased before the status and footer are made, as both
// look at what is left.
void CreateMapListScreen::AppendOwnedPage() {
    const std::size_t take = std::min<std::size_t>(PageSize, _remainingOwnedMaps.size());
    Json page = Json::array();
    for (std::size_t i = 0; i < take; ++i) {
        page.push_back(std::move(_remainingOwnedMaps[i]));
    }
    _remainingOwnedMaps.erase(_remainingOwnedMaps.begin(), _remainingOwnedMaps.begin() + static_cast<long>(take));
    AppendMapRows(page, true, false, false);
    SetStatus(CreateMapListTexts::CountStatus(Tab::Owned, false, _listedCount, !_remainingOwnedMaps.empty()));
    AppendLoadMoreIfNeeded(nullptr);
}

// ---------------------------------------------------------------- rows

bool CreateMapListScreen::IsOwnedForRow(const std::string& mapId) const {
    // A purchase made during this run counts even when the owned list failed or is out of date.
    // The fetched ids count only while they are marked valid.
    return _purchaseAttempts->WasPurchased(mapId) || (_ownedMapsValid && _ownedMapIds.contains(Lower(mapId)));
}

// Adds a row for each usable record. The flags in order: the maps are the player's own, the
// records are to be marked as liked, and the list is the creator's own collection.
void CreateMapListScreen::AppendMapRows(const Json& maps, bool isOwn, bool forceLiked, bool isCreatorCollection) {
    if (!maps.is_array()) {
        return;
    }
    // Taken before rows are added: only the first batch scrolls to the top, while an appended page
    // keeps the player's place.
    const bool wasEmpty = _listedCount == 0;
    for (const Json& entry : maps) {
        if (!entry.is_object()) {
            continue;
        }
        Json copy = entry;
        const std::string mapId = UgcMapListPaging::ParseMapId(&copy);
        // The insert tests and records the id in one step. A map that comes again on a later page,
        // even as "AbC" after "abc", adds no row and is not counted.
        if (mapId.empty() || !_listedMapIds.insert(Lower(mapId)).second) {
            continue;
        }
        std::string title = TextMember(copy, "title");
        if (title.empty()) {
            title = mapId;
        }
        const std::string creator = CreatorOf(copy);
        if (forceLiked) {
            // Every record on the Liked tab is liked, whatever its own field says or if it has
            // none.
            copy["liked"] = true;
        }
        BuildRemoteRow(mapId, title, std::move(copy), isOwn, creator, isCreatorCollection);
        // Counts the rows added since the last Refresh. Trimming does not lower it, so it can
        // exceed the number of rows still in the list.
        ++_listedCount;
        // Trimming after each row keeps the list within its limit even in the middle of a large
        // page.
        TrimRemoteRows();
    }
    if (wasEmpty && _listScroll != nullptr) {
        _listScroll->ScrollToTop();
    }
}

void CreateMapListScreen::BuildRemoteRow(const std::string& mapId, const std::string& title, Json raw, bool isOwn,
                                         const std::string& creator, bool isCreatorCollection) {
    const bool owned = IsOwnedForRow(mapId);
    const UgcMapCatalogPresentation::Model model =
        UgcMapCatalogPresentation::Parse(&raw, CurrentUid(), isOwn || owned, isCreatorCollection);
    std::string text = UgcDisplayText::ForLabel(title);
    if (text.empty()) {
        text = mapId;
    }
    const std::string shownCreator = UgcDisplayText::ForLabel(creator);
    if (!shownCreator.empty()) {
        text += " | creator: " + shownCreator;
    }
    // The handler keeps only the id and looks up the record at the click, so it sees changes made
    // since the row was built.
    Doc::Element* row = MakeRow("Remote_" + mapId, text, [this, mapId](Doc::Button& select) {
        if (const RemoteRowView* shown = RemoteRow(mapId)) {
            // A copy, so the record given to ShowPreview stays valid for the whole call even if
            // the row's entry changes or goes. For the same reason the row is looked up anew for
            // the highlight.
            const Json rowRaw = shown->Raw;
            ShowPreview(mapId, &rowRaw, shown->IsOwned, nullptr);
        }
        _lastCatalogFocus = &select;
        HighlightSelectedRow(RemoteRow(mapId) != nullptr ? RemoteRow(mapId)->Root : nullptr);
    });
    Doc::Element* stats = row->Q("Stats");
    Stat(*stats, "Plays", std::to_string(model.PlayCount), PlayIcon, RowStatColor, false);
    Doc::Label* likes = Stat(*stats, "Likes", std::to_string(model.LikeCount), LikeIcon, RowStatColor, false);

    Doc::Element* actions = row->Q("Actions");
    const bool free = model.Price.IsFree();
    const bool unknown = model.PriceLabel == UgcMapCatalogPresentation::UnknownPriceLabel;
    // Only a known price that still has to be paid gets a currency icon. A label of "5g" shows the
    // gem, another letter at the end the coin.
    const char* priceIcon =
        (free || model.IsOwned || unknown) ? nullptr : (EndsWithLetterG(model.PriceLabel) ? GemIcon : CoinIcon);
    // Owned is tested before free, so a free map the player owns has the owned colour.
    const Color priceColour = model.IsOwned ? RowOwnedColor : (free ? RowFreeColor : RowPaidColor);
    Doc::Label* price = Stat(*actions, "Price", model.PriceLabel, priceIcon, priceColour, true);
    if (model.IsCreator) {
        RowAction(*actions, "Edit", EditIcon,
                  [this, mapId, title] {
                      // The row's record as it is now (a like may have changed it).
                      const RemoteRowView* shown = RemoteRow(mapId);
                      Json current = shown != nullptr ? shown->Raw : Json();
                      Platform::Async::DetachedTask::Start(
                          "catalog edit", [this, mapId, title, current = std::move(current)] {
                              return OnEditRemoteAsync(mapId, title, current);
                          });
                  },
                  false);
        RowAction(*actions, "Delete", DeleteIcon, [this, mapId] { ConfirmDeleteRemote(mapId); }, true);
    }
    // 0 and below mean the version is not known, and the app's own version needs no mark. With a
    // build version of 1, a map of version 2 gets the badge "v2" and a map of version 0 gets none.
    if (model.Version > 0 && model.Version != Hobnook::Backend::LambdaConfig::BuildMapVersion) {
        Doc::Label* version = row->AddNew<Doc::Label>();
        version->SetName("Ver");
        version->SetRichText(false);
        version->AddToClassList("version-badge");
        version->SetText("v" + std::to_string(model.Version));
    }
    _rows.push_back(row);
    // The record is moved last, because Parse reads it further up. The labels for price and likes
    // are stored next to it, which lets their texts be reached without searching the row.
    _remoteRows[Lower(mapId)] = RemoteRowView{row, std::move(raw), price, likes, model.IsCreator, model.IsOwned};
}

// Callers look up "Stats" and "Actions" by name and use them unchecked, so these names must stay.
// Stats lies inside the select button and ignores the pointer, so a click on a number selects the
// row. Actions lies beside the button, so Edit or Delete does not select as well.
Doc::Element* CreateMapListScreen::MakeRow(const std::string& name, const std::string& text,
                                           std::function<void(Doc::Button&)> select) {
    Doc::Element* row = _listContent->AddNew<Doc::Element>();
    row->SetName(name);
    row->AddToClassList("map-row");
    Skin(*row, BtnRow);
    Doc::Button* selectButton = row->AddNew<Doc::Button>();
    selectButton->SetName("Select");
    selectButton->AddToClassList("row-select");
    selectButton->SetTooltip(text);
    selectButton->Clicked.Subscribe([selectButton, select = std::move(select)] { select(*selectButton); });
    Doc::Label* title = selectButton->AddNew<Doc::Label>();
    title->SetName("Title");
    title->AddToClassList("row-title");
    title->SetRichText(false);
    title->SetPickingMode(Doc::PickingMode::Ignore);
    title->SetText(text);
    Doc::Element* stats = selectButton->AddNew<Doc::Element>();
    stats->SetName("Stats");
    stats->AddToClassList("row-stats");
    stats->SetPickingMode(Doc::PickingMode::Ignore);
    Doc::Element* actions = row->AddNew<Doc::Element>();
    actions->SetName("Actions");
    actions->AddToClassList("row-actions");
    return row;
}

// The button shows just an icon, so the translated label becomes its tooltip. Its name uses the
// untranslated label and therefore stays the same in every language.
void CreateMapListScreen::RowAction(Doc::Element& parent, const std::string& label, const char* icon,
                                    std::function<void()> action, bool danger) {
    Doc::Button* button = parent.AddNew<Doc::Button>();
    button->SetName("Btn_" + label);
    button->SetTooltip(Loc::Tr(label));
    button->AddToClassList("catalog-button");
    button->AddToClassList("row-action");
    if (danger) {
        button->AddToClassList("danger");
    }
    button->Clicked.Subscribe(std::move(action));
    Skin(*button, danger ? BtnGray : BtnBlue);
    AddToolkitIcon(*button, icon);
}

// Makes a number with an optional icon before or after it and returns the number's label, so the
// caller can change the text later. A null sprite gives a chip without an icon.
Doc::Label* CreateMapListScreen::Stat(Doc::Element& parent, const std::string& name, const std::string& text,
                                      const char* sprite, const Color& colour, bool iconFirst) {
    Doc::Element* chip = parent.AddNew<Doc::Element>();
    chip->SetName(name);
    chip->AddToClassList("stat-chip");
    chip->SetPickingMode(Doc::PickingMode::Ignore);
    if (sprite != nullptr && iconFirst) {
        AddToolkitIcon(*chip, sprite);
    }
    Doc::Label* count = chip->AddNew<Doc::Label>();
    count->SetName("Count");
    count->SetRichText(false);
    count->SetText(text);
    count->GetStyle().color = colour;
    count->MarkStyleWritten("color");
    if (sprite != nullptr && !iconFirst) {
        AddToolkitIcon(*chip, sprite);
    }
    return count;
}

// Removes the oldest remote rows until the list is back within MaxResidentRemoteRows. Whatever
// refers to a row must be cleared before the row itself goes.
void CreateMapListScreen::TrimRemoteRows() {
    while (static_cast<int>(_remoteRows.size()) > MaxResidentRemoteRows) {
        // _rows is in the order of insertion, so the first match is the oldest. Drafts and the
        // footer do not match.
        const auto oldest = std::find_if(_rows.begin(), _rows.end(), [this](const Doc::Element* row) {
            return row->Name().rfind("Remote_", 0) == 0 && _remoteRows.contains(Lower(row->Name().substr(7)));
        });
        // With no matching row left the map could not shrink, and the loop would not end.
        if (oldest == _rows.end()) {
            return;
        }
        Doc::Element* row = *oldest;
        if (_lastCatalogFocus != nullptr && row->Contains(_lastCatalogFocus)) {
            _lastCatalogFocus = nullptr;
        }
        if (_focusBeforeCoverage != nullptr && row->Contains(_focusBeforeCoverage)) {
            _focusBeforeCoverage = nullptr;
        }
        // The key is copied here because the name is gone once the row is removed.
        const std::string key = Lower(row->Name().substr(7));
        if (IsPreviewOpen() && Lower(_previewMapId) == key) {
            HidePreview();
        }
        _remoteRows.erase(key);
        // With its id forgotten, the map can be listed again if a later page contains it.
        _listedMapIds.erase(key);
        _rows.erase(oldest);
        _listContent->Remove(row);
        if (_listScroll != nullptr) {
            // The row vanished from the top, so the offset moves back with it to keep the visible
            // rows in place, and stops at 0.
            _listScroll->SetScrollOffset({0.0f, std::max(0.0f, _listScroll->ScrollOffset().y - EvictedRowScroll)});
        }
        // Load More only goes forward, so evicted rows come back through a refresh; the flag makes
        // the footer offer one.
        _hasEvictedRows = true;
    }
}

// Takes the footer out of the tree and out of _rows in one pass, so no pointer to it remains.
void CreateMapListScreen::RemoveFooter() {
    std::erase_if(_rows, [this](Doc::Element* row) {
        if (row->Name() != "LoadMoreRow") {
            return false;
        }
        _listContent->Remove(row);
        return true;
    });
}

// The old footer is removed first, so the new one stands below the rows just added. Paged tabs
// pass their cursor; the owned list passes null and is judged by what still waits in memory.
void CreateMapListScreen::AppendLoadMoreIfNeeded(const Json* lastKey) {
    RemoveFooter();
    const bool more = UgcMapListPaging::HasMorePages(lastKey != nullptr && lastKey->is_object() ? lastKey : nullptr) ||
                      (_tabState.tab == Tab::Owned && !_remainingOwnedMaps.empty());
    if (!more && !_hasEvictedRows) {
        return;
    }
    Doc::Element* footer = _listContent->AddNew<Doc::Element>();
    footer->SetName("LoadMoreRow");
    footer->AddToClassList("list-footer");
    if (_hasEvictedRows) {
        (void)MakeButton(*footer, "FirstMaps", "Back to first maps", [this] { Refresh(); }, BtnBlue);
    }
    if (more) {
        (void)MakeButton(*footer, "LoadMore", "Load More", [this] { LoadMore(); }, BtnBlue);
    }
    _rows.push_back(footer);
}

// ---------------------------------------------------------------- drafts

void CreateMapListScreen::RefreshLocal() {
    const std::vector<MapDraftStore::DraftInfo> drafts = MapDraftStore::ListDrafts();
    if (drafts.empty()) {
        // No return is needed here: the loop has nothing to do, and the status then reports 0
        // drafts.
        ShowEmpty(CreateMapListTexts::NoDraftsLabel);
    }
    for (const MapDraftStore::DraftInfo& draft : drafts) {
        BuildDraftRow(draft);
    }
    SetStatus(CreateMapListTexts::DraftCountStatus(static_cast<int>(drafts.size())));
}

void CreateMapListScreen::BuildDraftRow(const MapDraftStore::DraftInfo& draft) {
    std::string text = UgcDisplayText::ForLabel(draft.title);
    if (text.empty()) {
        text = draft.id;
    }
    // The draft is captured by value, since the list it came from ends with RefreshLocal. The
    // preview gets no record and counts the draft as owned.
    Doc::Element* row = MakeRow("Draft_" + draft.id, text, [this, draft](Doc::Button& select) {
        ShowPreview(draft.id, nullptr, true, &draft);
        _lastCatalogFocus = &select;
        HighlightSelectedRow(select.Parent());
    });
    row->AddToClassList("draft-row");
    Doc::Element* stats = row->Q("Stats");
    // A draft has no plays or likes, so a text line replaces the stats. It is added before the
    // stats are removed because the parent is reached through them.
    Doc::Label* meta = stats->Parent()->AddNew<Doc::Label>();
    stats->Parent()->Remove(stats);
    meta->SetName("Meta");
    meta->AddToClassList("draft-meta");
    meta->SetRichText(false);
    meta->SetText(draft.isPublished ? "Published (" + draft.publishedMapId + ")" : std::string("Draft"));

    Doc::Element* actions = row->Q("Actions");
    RowAction(*actions, "Edit", EditIcon, [this, draft] { OnEditDraft(draft); }, false);
    RowAction(*actions, "Preview", PlayIcon, [this, draft] { OnPreviewDraft(draft); }, false);
    RowAction(*actions, "Play", PlayIcon, [this, draft] { OnPlayDraft(draft); }, false);
    RowAction(*actions, "Delete", DeleteIcon, [this, draft] { ConfirmDeleteDraft(draft); }, true);
    _rows.push_back(row);
}

// ---------------------------------------------------------------- status and selection

void CreateMapListScreen::SetStatus(const std::string& message) {
    // A late message to a closed screen is dropped here, so callers need no check of their own.
    if (IsScreenAlive() && _status != nullptr) {
        _status->SetText(message);
    }
}

void CreateMapListScreen::ShowEmpty(const std::string& message) {
    if (!IsScreenAlive() || _listContent == nullptr) {
        return;
    }
    Doc::Label* label = _listContent->AddNew<Doc::Label>();
    label->SetName("Empty");
    label->AddToClassList("empty-state");
    label->SetRichText(false);
    label->SetText(message);
    // Listed with the rows, but without the "Remote_" prefix, so trimming and RemoteRowIds pass
    // over it.
    _rows.push_back(label);
}

// Compares by address, so at most one row keeps the mark. Null clears it from all of them, as
// happens when the selected map's row is gone.
void CreateMapListScreen::HighlightSelectedRow(const Doc::Element* selected) {
    for (Doc::Element* row : _rows) {
        row->EnableInClassList("selected-row", row == selected);
    }
}

}  // namespace HN::UI::Screens
