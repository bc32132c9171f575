/*
 * Builds the main menu from a UI template and keeps its labels, badges and offers up to date.
 * Build creates the object inactive, BuildToolkit finds and wires the elements, and activation
 * then runs OnEnable, which connects to wallet, social, connectivity, ads and lobby events that
 * OnDisable drops again. Update and LateUpdate poll for the rest. Callbacks and coroutines hold a
 * Handle to the screen, and elements are kept as references that turn null once the element dies,
 * so late events and replies find nothing instead of a dead pointer.
 */
#include "ui/screens/menu/MainMenuScreen.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/consent/AdsConsentGate.h"
#include "ads/flow/ShopWatchAdOperation.h"
#include "backend/LambdaAPI.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/SocialData.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "net/session/ProductLobbySession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "profile/UserData.h"
#include "save/LevelProgressStore.h"
#include "save/SaveData.h"
#include "save/WalletLabelBinding.h"
#include "telemetry/AdsFunnelContext.h"
#include "ui/screens/menu/ChatBubbleDragRules.h"
#include "ui/screens/menu/MainMenuHooks.h"
#include "ui/screens/menu/MainMenuLayoutRules.h"
#include "ui/screens/menu/MainMenuRules.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitPopupRules.h"
#include "ui/toolkit/ToolkitPopupView.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitViewReattach.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr const char* BackgroundSprite = "Textures/Blur/0_1_blur_blur_blur_blur";
constexpr const char* LogoSprite = "Textures/Icons/app_icon";
// Contains a '/', so Wire takes it as a full path and does not put the LayerLab folder in front.
constexpr const char* CoinIconArt = "Textures/LayerLab/Icon_Gold";
constexpr const char* GemIconArt = "Textures/LayerLab/Icon_Gem01_Pruple";

// Sprites of the kit live under "UI/" in the resource store.
std::string SpriteSource(const std::string& path) { return "UI/" + path; }

// Accepts null so that setters can pass a reference whose element is missing or gone. The direct
// write to the style and the mark with the same property name belong together, as in the other
// style writes here.
void SetDisplayed(Doc::Element* element, bool shown) {
    if (element == nullptr) {
        return;
    }
    element->GetStyle().display = shown ? Doc::Display::Flex : Doc::Display::None;
    element->MarkStyleWritten("display");
}

// The member pointer picks the edge to write and the property string names it for the mark, so a
// caller has to pass a matching pair.
void SetEdge(Doc::Element& element, Doc::Length Doc::Style::*edge, const char* property, float value) {
    element.GetStyle().*edge = Doc::Length::Px(value);
    element.MarkStyleWritten(property);
}

}  // namespace

// ---- ElementRef ----

void MainMenuScreen::ElementRef::Set(Doc::Element* target) {
    element = target;
    // An empty weak_ptr counts as expired, so a reference set to null, like one whose element has
    // died, reads back as null.
    life = target != nullptr ? target->LifeToken() : std::weak_ptr<const bool>();
}

Doc::Element* MainMenuScreen::ElementRef::Get() const { return life.expired() ? nullptr : element; }

MainMenuScreen::MainMenuScreen() : _gemAdOperation(std::make_shared<Hobnook::Config::ShopWatchAdOperation>()) {}
MainMenuScreen::~MainMenuScreen() = default;

// ---- building ----

GameObject* MainMenuScreen::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect("MainMenuScreen", &parent));
    GameObject& object = rect->GetGameObject();
    // Enabled only once its document exists, so that the enable steps find their elements.
    object.SetActive(false);
    auto* screen = object.AddComponent<MainMenuScreen>();
    try {
        screen->BuildToolkit();
    } catch (...) {
        // A failed build leaves nothing half-made under the parent: the object goes at once and
        // the caller gets the original exception.
        Platform::Engine::Object::DestroyImmediate(&object);
        throw;
    }
    // Has to precede SetActive(true): OnEnable gives up when _built is false, and the menu would
    // then come up with no subscriptions, music or wallet refresh.
    screen->_built = true;
    object.SetActive(true);
    screen->RefreshUserName();
    screen->RefreshCreateMapEntry();
    EnsureInviteConfirmBootstrap();
    return &object;
}

// Loads the assets, creates the document, then queries its elements one by one. A missing
// template, style sheet or root element throws and ends the build; a missing button or label
// merely leaves its reference empty, and the setters then do nothing.
void MainMenuScreen::BuildToolkit() {
    _panel = RuntimePanelSettings::Create();
    _panel.scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    _panel.referenceResolution = {1500.0f, 700.0f};
    _panel.screenMatchMode = Doc::ScreenMatchMode::MatchWidthOrHeight;
    _panel.match = 0.5f;
    _panel.sortingOrder = 1;
    _panel.textSettings = "UI/Lobby/LobbyTextSettings";
    _panel.themeStyleSheet = "UI/Lobby/LobbyTheme";

    Doc::TemplateLibrary& templates = ToolkitTemplates::Templates();
    const std::optional<std::string> templateError = templates.Load(TemplatePath);
    const auto sheet = ToolkitTemplates::StyleSheets().Load(StylePath);
    if (templateError.has_value() || !sheet.Ok()) {
        Utils::ErrorLog("[MainMenuScreen] " + templateError.value_or(sheet.error));
        throw std::runtime_error(MissingAssets);
    }
    auto* document = GetGameObject().AddComponent<Doc::UIDocument>();
    _document = document;
    document->SetPanelSettings(_panel);
    // The theme is optional: if it does not load, the panel goes without it and the build
    // continues.
    if (const auto theme = ToolkitTemplates::StyleSheets().Load(_panel.themeStyleSheet); theme.Ok()) {
        document->GetPanel().SetThemeStyleSheet(theme.sheet);
    }
    if (std::optional<std::string> refused = document->LoadTemplate(templates, TemplatePath)) {
        Utils::ErrorLog("[MainMenuScreen] " + *refused);
        throw std::runtime_error(MissingAssets);
    }
    Doc::Element& host = document->RootElement();
    host.GetStyle().position = Doc::Position::Absolute;
    host.GetStyle().left = host.GetStyle().top = host.GetStyle().right = host.GetStyle().bottom = Doc::Length::Px(0.0f);
    for (const char* property : {"position", "left", "top", "right", "bottom"}) {
        host.MarkStyleWritten(property);
    }
    Doc::Element* view = host.Q("main-menu");
    if (view == nullptr) {
        throw std::runtime_error(MissingAssets);
    }
    // Set before the first Wire call, which looks its buttons up through _view.
    _view.Set(view);
    view->GetStyle().flexGrow = 1.0f;
    view->MarkStyleWritten("flex-grow");
    view->AddStyleSheet(sheet.sheet);
    view->GetStyle().font = ToolkitPopupView::RootFont;
    view->MarkStyleWritten("font");

    _safe.Set(view->Q("safe-area"));
    if (auto* background = view->Q<Doc::Image>("background")) {
        _background.Set(background);
        if (HNUIAssets::LoadSprite(BackgroundSprite) != nullptr) {
            background->SetSource(SpriteSource(BackgroundSprite));
        }
        background->SetScaleMode(Doc::ScaleMode::StretchToFill);
        // The window covers two image widths and 1.4 image heights. ScrollBackground later shifts
        // its origin and keeps this size.
        background->SetUvRect({0.0f, 0.0f, 2.0f, 1.4f});
    }
    if (auto* logo = view->Q<Doc::Image>("logo")) {
        logo->SetSource(HNUIAssets::LoadSprite(LogoSprite) != nullptr ? SpriteSource(LogoSprite) : std::string());
        logo->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    }
    if (auto* name = view->Q<Doc::Label>("username")) {
        // A player's name is outside text: it never renders markup.
        name->SetRichText(false);
        _userNameLabel.Set(name);
    }
    _coinLabel.Set(view->Q<Doc::Label>("coin-label"));
    _gemLabel.Set(view->Q<Doc::Label>("gem-label"));

    Wire("copy", "Pictoicon_Copy", &MainMenuScreen::OnCopyUsernamePressed, std::nullopt, "Button01_Dark");
    Wire("settings", "Icon_PictoIcon_Setting", &MainMenuScreen::OnSettingPressed, std::nullopt, "Button01_Dark");
    Wire("referral", "Pictoicon_Gift", &MainMenuScreen::OnReferralPressed, std::nullopt, "Button01_Dark");
    if (Doc::Button* daily =
            Wire("daily", "Pictoicon_Calendar", &MainMenuScreen::OnDailyRewardPressed, std::nullopt, "Button01_Dark")) {
        _dailyRewardIcon.Set(daily->Q<Doc::Image>("icon"));
    }
    if (Doc::Button* mission = Wire("mission", "Icon_MenuIcon04_Mission", &MainMenuScreen::OnDailyMissionPressed,
                                    std::nullopt, "Button01_Dark")) {
        _dailyMissionAttention.Set(mission->Q("attention"));
    }
    // Shown once the missions list says something can be claimed.
    SetDailyMissionAttention(false);
    if (Doc::Button* gems = Wire("gems", GemIconArt, &MainMenuScreen::OnGemPressed,
                                 std::nullopt, "Button01_Dark")) {
        // SyncWalletTarget reads this icon's bounds to place the point where gem rewards fly to.
        _gemImage.Set(gems->Q<Doc::Image>("icon"));
    }
    if (Doc::Button* coins =
            Wire("coins", CoinIconArt, &MainMenuScreen::OnCoinPressed, std::nullopt, "Button01_Dark")) {
        _coinImage.Set(coins->Q<Doc::Image>("icon"));
    }
    _createLevelButton.Set(
        Wire("create", "Icon_PictoIcon_Edit", &MainMenuScreen::OnCreateLevelPressed, "Create Map", "Button01_Yellow"));
    Wire("story", "Pictoicon_Game", &MainMenuScreen::OnStoryModePressed, "Story Mode", "Button01_Orange");
    Wire("shop", "Pictoicon_Shop_1", &MainMenuScreen::OnShopPressed, std::nullopt, "Button01_Blue");
    Wire("collection", "Pictoicon_Achieve", &MainMenuScreen::OnCollectionPressed, std::nullopt, "Button01_Blue");
    _discordButton.Set(Wire("discord", "Textures/Icons/discord_icon", &MainMenuScreen::OnDiscordPressed,
                            "Join Discord", "Button01_Blue"));
    _beginnerBundleContainer.Set(
        Wire("bundle", "Pictoicon_Gift", &MainMenuScreen::OnBeginnerBundlePressed, "Bundle", "Button01_Yellow"));

    // The rewarded gem offer and the free-skin tile show as the ads service allows.
    if (auto* gemAd = view->Q<Doc::Button>("gem-ad")) {
        ToolkitPopupView::Skin(gemAd, std::string(LayerLab) + "Button01_Blue");
        _rewardVideoContainer.Set(gemAd);
        if (auto* icon = gemAd->Q<Doc::Image>("gem-ad-icon")) {
            icon->SetSource(SpriteSource("Textures/LayerLab/Icon_Gem01_Pruple"));
            icon->SetScaleMode(Doc::ScaleMode::ScaleToFit);
        }
        BindText(gemAd->Q<Doc::Label>("gem-ad-title"), "Watch Ads");
        _gemAdAmountLabel.Set(gemAd->Q<Doc::Label>("gem-ad-amount"));
        _gemAdCooldownLabel.Set(gemAd->Q<Doc::Label>("gem-ad-cooldown"));
        const Handle<MainMenuScreen> handle(this);
        gemAd->Clicked.Subscribe([handle] {
            if (MainMenuScreen* screen = handle.Get()) {
                screen->OnGemAdPressed();
            }
        });
    }
    SetRewardVideoVisible(false);
    RefreshGemAdOffer();
    BuildFreeSkinOffer(view->Q("ad-offer"));

    if (auto* offline = view->Q<Doc::Label>("offline")) {
        _offlineBanner.Set(offline);
        BindText(offline, "No internet connection. Please check your network.");
        SetDisplayed(offline, false);
    }

    _chatBubble.Set(view->Q("chat"));
    _chatUnread.Set(view->Q<Doc::Label>("unread"));
    if (auto* chatIcon = view->Q<Doc::Image>("chat-icon")) {
        chatIcon->SetSource(SpriteSource("Textures/LayerLab/Icon_Friends"));
        chatIcon->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    }
    WireChatDrag();
    SetChatUnreadCount(Hobnook::Backend::SocialData::TotalNewMessages());

    Canvas::RectTransform* self = &Canvas::RectTransform::Of(GetGameObject());
    // Empty canvas nodes that stand in for the document's icons, as the reward animator takes
    // RectTransforms. They have to exist before they are registered below.
    _coinIconTarget = HNUIFactory::CreateRect("CoinAnimationTarget", self);
    _gemIconTarget = HNUIFactory::CreateRect("GemAnimationTarget", self);
    RegisterWalletTargetsIfNeeded();
    EnsureWalletBinding();
    BindWalletToCurrentUser();

    const Handle<MainMenuScreen> handle(this);
    // The localization manager is shared and not owned by the screen, so the token is kept for
    // DisposeToolkit to remove the handler.
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler([handle](const std::string&) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->RefreshToolkitLocale();
        }
    });
    view->RegisterCallback(Doc::EventType::GeometryChanged, [handle](Doc::Event&) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->UpdateToolkitLayout();
        }
    });
    UpdateToolkitLayout();
}

// Finds a template button, gives it skin, icon, click action and tooltip, and returns it for
// callers that keep it. An unknown name is logged and gives null, so one renamed element costs one
// button and not the whole menu.
Doc::Button* MainMenuScreen::Wire(const std::string& name, const std::string& icon, void (MainMenuScreen::*action)(),
                                  const std::optional<std::string>& label, const std::string& skin) {
    Doc::Element* view = _view.Get();
    auto* button = view != nullptr ? view->Q<Doc::Button>(name) : nullptr;
    if (button == nullptr) {
        Log::Warning("[MainMenuScreen] Missing button '" + name + "' in the menu template");
        return nullptr;
    }
    ToolkitPopupView::Skin(button, std::string(LayerLab) + skin);
    const Handle<MainMenuScreen> handle(this);
    button->Clicked.Subscribe([handle, action] {
        if (MainMenuScreen* screen = handle.Get()) {
            (screen->*action)();
        }
    });
    // "Pictoicon_Copy" gets the LayerLab folder in front, while "Textures/Icons/discord_icon" is
    // used as written.
    const std::string iconPath = icon.find('/') != std::string::npos ? icon : std::string(LayerLab) + icon;
    ToolkitPopupView::Icon(button, "icon", iconPath);
    if (label.has_value()) {
        auto* text = button->AddNew<Doc::Label>();
        text->SetName(name + "-label");
        // The label is a child of the button; without this it could be picked as the pointer's
        // target in the button's place.
        text->SetPickingMode(Doc::PickingMode::Ignore);
        BindText(text, *label);
    }
    // Without a label the element name serves as the translation key, so "copy" is looked up for
    // the copy button.
    button->SetTooltip(Loc::Tr(label.value_or(name)));
    return button;
}

// Shows the translated text and remembers the untranslated source, because a later language change
// has to translate from the source and not from text already translated.
void MainMenuScreen::BindText(Doc::TextElement* label, std::string source) {
    if (label == nullptr) {
        return;
    }
    label->SetText(Loc::Tr(source));
    // Assignment by label address replaces an earlier entry, so binding a label twice keeps the
    // last source. The life token stored beside it tells RefreshToolkitLocale whether the address
    // still belongs to a living element.
    _textBindings[label] = {label->LifeToken(), std::move(source)};
}

void MainMenuScreen::RefreshToolkitLocale() {
    for (auto it = _textBindings.begin(); it != _textBindings.end();) {
        // The key is a raw pointer, so the token is checked before it is used; dead entries are
        // dropped on the way. erase already yields the next entry, which is why only the other
        // path advances the iterator.
        if (it->second.first.expired()) {
            it = _textBindings.erase(it);
            continue;
        }
        it->first->SetText(Loc::Tr(it->second.second));
        ++it;
    }
}

// ---- layout ----

void MainMenuScreen::UpdateToolkitLayout() {
    Doc::Element* view = _view.Get();
    const float screenW = Canvas::Screen::Width();
    const float screenH = Canvas::Screen::Height();
    // With no attached view or no screen width yet there is nothing to measure against; the next
    // LateUpdate tries again.
    if (view == nullptr || !view->IsAttachedToPanel() || screenW <= 0.0f) {
        return;
    }
    const float width = view->ResolvedWidth();
    const float height = view->ResolvedHeight();
    // A size not yet laid out can read as NaN, and going on would carry it into the edges.
    if (std::isnan(width) || std::isnan(height)) {
        return;
    }
    if (Doc::Element* safe = _safe.Get()) {
        const Platform::Engine::Rect area = Canvas::Screen::SafeArea();
        // Takes the view in panel units and the area and screen in pixels. A 100 px notch on a
        // 3000 px screen becomes a 50 unit margin in a 1500 unit view.
        const MainMenuLayoutRules::Margins margins = MainMenuLayoutRules::SafeMargins(
            width, height, area.x, area.y, area.width, area.height, screenW, screenH);
        SetEdge(*safe, &Doc::Style::left, "left", margins.left);
        SetEdge(*safe, &Doc::Style::right, "right", margins.right);
        SetEdge(*safe, &Doc::Style::top, "top", margins.top);
        SetEdge(*safe, &Doc::Style::bottom, "bottom", margins.bottom);
    }
    const MainMenuLayoutRules::WidthClasses classes = MainMenuLayoutRules::ResolveClasses(width, height);
    // The flag is passed either way, so a class also goes off again when the view grows past its
    // limit.
    view->EnableInClassList("compact", classes.compact);
    view->EnableInClassList("narrow", classes.narrow);
    SyncWalletTarget(_coinIconTarget.Get(), _coinImage.Get());
    SyncWalletTarget(_gemIconTarget.Get(), _gemImage.Get());
}

void MainMenuScreen::RegisterWalletTargetsIfNeeded() {
    if (_walletTargetsRegistered) {
        return;
    }
    HN::UI::Effects::WalletRewardAnimator& animator = HN::UI::Effects::WalletRewardAnimator::Instance();
    animator.RegisterWalletTargets(_coinIconTarget.Get(), _gemIconTarget.Get());
    // The targets are bare nodes over the document's icons: the flights take the icons' own art.
    animator.SetCurrencyIcons(HNUIAssets::LoadSprite(CoinIconArt), HNUIAssets::LoadSprite(GemIconArt));
    _walletTargetsRegistered = true;
}

// Moves a canvas node over a document icon in three steps: the icon's centre as a screen point,
// that point in the parent's local space, then as an anchored position. A missing icon, panel or
// parent leaves the target where it was.
void MainMenuScreen::SyncWalletTarget(Canvas::RectTransform* target, Doc::Element* icon) {
    Doc::Element* view = _view.Get();
    if (target == nullptr || icon == nullptr || view == nullptr || icon->GetPanel() == nullptr ||
        icon->GetPanel()->Settings().rendersIntoTexture) {
        return;
    }
    Canvas::RectTransform* parent = target->ParentRect();
    if (parent == nullptr) {
        return;
    }
    const Platform::Engine::Vector2 screenPoint =
        ToolkitPopupRules::ScreenCenter(icon->WorldBound(), view->WorldBound(), Canvas::Screen::Size());
    const std::optional<Platform::Engine::Vector2> local =
        Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint);
    if (!local.has_value()) {
        return;
    }
    // The local point is measured from the parent's pivot, the anchored position from the target's anchor.
    const Platform::Engine::Vector2 anchorFromPivot =
        Platform::Engine::Vector2::Scale(target->AnchorMin() - parent->Pivot(), parent->Size());
    // With a parent of 1500 x 700, pivot (0.5, 0.5) and target anchor (0, 0), the offset is (-750,
    // -350); a local point (600, 300) becomes the anchored position (1350, 650).
    target->SetAnchoredPosition(*local - anchorFromPivot);
}

void MainMenuScreen::UnregisterWalletTargets() {
    // Asks HasInstance first so that teardown does not touch an animator that is already gone.
    if (_walletTargetsRegistered && HN::UI::Effects::WalletRewardAnimator::HasInstance()) {
        HN::UI::Effects::WalletRewardAnimator::Instance().UnregisterWalletTargets(_coinIconTarget.Get(),
                                                                                   _gemIconTarget.Get());
    }
    _walletTargetsRegistered = false;
}

void MainMenuScreen::ScrollBackground(float deltaSeconds) {
    auto* background = _background.As<Doc::Image>();
    if (background == nullptr) {
        return;
    }
    Platform::Engine::Rect uv = background->UvRect();
    // At 0.01 per second the window moves one whole image in 100 seconds. LateUpdate passes
    // unscaled time, so a changed time scale does not affect the drift.
    uv.x -= 0.01f * deltaSeconds;
    uv.y += 0.01f * deltaSeconds;
    background->SetUvRect(uv);
}

// Builds tap and drag out of raw pointer events that share _chatDrag: the press records the start,
// moves place the bubble, and the release either opens the chat or snaps to a side.
void MainMenuScreen::WireChatDrag() {
    Doc::Element* bubble = _chatBubble.Get();
    if (bubble == nullptr) {
        return;
    }
    const Handle<MainMenuScreen> handle(this);
    bubble->RegisterCallback(Doc::EventType::PointerDown, [handle](Doc::Event& event) {
        MainMenuScreen* screen = handle.Get();
        Doc::Element* chat = screen != nullptr ? screen->_chatBubble.Get() : nullptr;
        if (chat == nullptr || event.button != 0) {
            return;
        }
        screen->_chatDrag.pointerId = event.pointerId;
        screen->_chatDrag.start = event.position;
        // Each later position is this origin plus the full delta since the press, not a sum of
        // small steps, so a move held back by the area's limits leaves no offset behind.
        screen->_chatDrag.origin = {chat->LayoutRect().x, chat->LayoutRect().y};
        screen->_chatDrag.moved = false;
        // Keeps move and release events coming to the bubble when the pointer runs ahead of it.
        chat->CapturePointer(event.pointerId);
        event.StopPropagation();
    });
    bubble->RegisterCallback(Doc::EventType::PointerMove, [handle](Doc::Event& event) {
        MainMenuScreen* screen = handle.Get();
        Doc::Element* chat = screen != nullptr ? screen->_chatBubble.Get() : nullptr;
        Doc::Element* safe = screen != nullptr ? screen->_safe.Get() : nullptr;
        // Ignores other pointers, and moves after the release, which sets the id to -1.
        if (chat == nullptr || safe == nullptr || event.pointerId != screen->_chatDrag.pointerId) {
            return;
        }
        const Vector2 delta{event.position.x - screen->_chatDrag.start.x, event.position.y - screen->_chatDrag.start.y};
        if (!ChatBubbleDragRules::IsDrag(delta)) {
            return;
        }
        const ChatBubbleDragRules::Area area{safe->ResolvedWidth(), safe->ResolvedHeight(), chat->ResolvedWidth(),
                                             chat->ResolvedHeight()};
        const Vector2 place = ChatBubbleDragRules::DragPosition(screen->_chatDrag.origin, delta, area);
        SetEdge(*chat, &Doc::Style::left, "left", place.x);
        SetEdge(*chat, &Doc::Style::top, "top", place.y);
        screen->_chatDrag.moved = true;
    });
    bubble->RegisterCallback(Doc::EventType::PointerUp, [handle](Doc::Event& event) {
        MainMenuScreen* screen = handle.Get();
        Doc::Element* chat = screen != nullptr ? screen->_chatBubble.Get() : nullptr;
        Doc::Element* safe = screen != nullptr ? screen->_safe.Get() : nullptr;
        if (chat == nullptr || event.pointerId != screen->_chatDrag.pointerId) {
            return;
        }
        chat->ReleasePointer(event.pointerId);
        // Ended before OnChatPressed runs, so nothing that call does finds a drag still open.
        screen->_chatDrag.pointerId = -1;
        const Vector2 delta{event.position.x - screen->_chatDrag.start.x, event.position.y - screen->_chatDrag.start.y};
        event.StopPropagation();
        // Goes by the distance from press to release, not by the moved flag.
        if (!ChatBubbleDragRules::IsDrag(delta)) {
            screen->OnChatPressed();
            return;
        }
        if (safe != nullptr) {
            const ChatBubbleDragRules::Area area{safe->ResolvedWidth(), safe->ResolvedHeight(), chat->ResolvedWidth(),
                                                 chat->ResolvedHeight()};
            const Vector2 place = ChatBubbleDragRules::DragPosition(screen->_chatDrag.origin, delta, area);
            // Only the left edge is written; the height stays where the last move put it. In a
            // 1500 wide area a 96 wide bubble let go at x 900 lands at 1380, one released at 34
            // goes to 24.
            SetEdge(*chat, &Doc::Style::left, "left", ChatBubbleDragRules::SnapLeft(place.x, area));
        }
    });
    // Opens the chat for keyboard or gamepad users, whose submit sends no pointer events.
    bubble->RegisterCallback(Doc::EventType::NavigationSubmit, [handle](Doc::Event&) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->OnChatPressed();
        }
    });
}

// ---- setters ----

void MainMenuScreen::SetUserName(const std::string& name) {
    if (auto* label = _userNameLabel.As<Doc::TextElement>()) {
        label->SetText(name);
    }
}

void MainMenuScreen::SetCoins(int coins) {
    if (auto* label = _coinLabel.As<Doc::TextElement>()) {
        label->SetText(std::to_string(coins));
    }
}

void MainMenuScreen::SetGems(int gems) {
    if (auto* label = _gemLabel.As<Doc::TextElement>()) {
        label->SetText(std::to_string(gems));
    }
}

void MainMenuScreen::SetRewardVideoVisible(bool visible) { SetDisplayed(_rewardVideoContainer.Get(), visible); }

void MainMenuScreen::SetBeginnerBundleVisible(bool visible) { SetDisplayed(_beginnerBundleContainer.Get(), visible); }

void MainMenuScreen::SetDailyMissionAttention(bool attention) { SetDisplayed(_dailyMissionAttention.Get(), attention); }

void MainMenuScreen::SetDailyRewardClaimable(bool claimable) {
    // White leaves the art as drawn; 0.65 on each channel dims it while nothing can be claimed.
    if (auto* icon = _dailyRewardIcon.As<Doc::Image>()) {
        icon->SetTint(claimable ? Platform::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                : Platform::Engine::Color{0.65f, 0.65f, 0.65f, 1.0f});
    }
}

void MainMenuScreen::SetCreateLevelActive(bool active) {
    if (Doc::Element* button = _createLevelButton.Get()) {
        // Enabled in both states: a locked entry just looks faded and its press still reaches
        // OnCreateLevelPressed.
        button->SetEnabled(true);
        button->GetStyle().opacity = Hobnook::Config::CreateMapEntryPolicy::ResolveAlpha(active);
        button->MarkStyleWritten("opacity");
    }
}

void MainMenuScreen::SetChatUnreadCount(int count) {
    auto* badge = _chatUnread.As<Doc::TextElement>();
    if (badge == nullptr) {
        return;
    }
    const MainMenuLayoutRules::Badge state = MainMenuLayoutRules::UnreadBadge(count);
    badge->SetText(state.text);
    SetDisplayed(badge, state.visible);
}

void MainMenuScreen::SetConnectivity(bool online) { SetDisplayed(_offlineBanner.Get(), !online); }

Doc::Element* MainMenuScreen::View() const { return _view.Get(); }

SelectModePanel* MainMenuScreen::ModePanel() const { return _modePanel.Get(); }

JoinByCodePopup* MainMenuScreen::JoinPopup() const { return _joinByCodePopup.Get(); }

RejoinPopup* MainMenuScreen::Rejoin() const { return _rejoinPopup.Get(); }

// ---- coverage ----

void MainMenuScreen::SetScreenCovered(bool covered) {
    // Remembered because LateUpdate applies it again after the view has been reattached.
    _covered = covered;
    Doc::Element* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    if (covered) {
        if (Doc::Panel* panel = view->GetPanel(); panel != nullptr) {
            // Focus is taken away only if it lies inside this view; a popup of the same panel
            // keeps its own. Otherwise a covered button could still receive submit.
            if (Doc::Element* focused = panel->FocusedElement(); focused != nullptr && view->Contains(focused)) {
                focused->Blur();
            }
        }
    }
    view->SetEnabled(!covered);
}

// ---- header and indicators ----

void MainMenuScreen::RefreshUserName() {
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    SetUserName(MainMenuRules::DisplayUserName(user != nullptr ? user->Username() : std::string(),
                                               Hobnook::Save::SaveData::GetUserName()));
}

void MainMenuScreen::RefreshCreateMapEntry() {
    SetCreateLevelActive(Hobnook::Config::CreateMapEntryPolicy::IsUnlocked(
        Hobnook::Save::LevelProgressStore::GetHighestClearedStoryLevel()));
}

// Without a community link the control could open nothing, so it is not offered.
void MainMenuScreen::RefreshCommunityLink() {
    SetDisplayed(_discordButton.Get(), !MainMenuHooks::DiscordLink().empty());
}

void MainMenuScreen::EnsureWalletBinding() {
    if (_walletBinding != nullptr) {
        return;
    }
    const Handle<MainMenuScreen> handle(this);
    _walletBinding = std::make_unique<Hobnook::Save::WalletLabelBinding>([handle](int coin, int gem) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->SetCoins(coin);
            screen->SetGems(gem);
        }
    });
}

void MainMenuScreen::BindWalletToCurrentUser() {
    EnsureWalletBinding();
    _walletBinding->Bind(Hobnook::Save::UserData::CurrentUser());
}

// Takes a handle because the screen can be destroyed while the server call is pending. The
// generation number tells afterwards whether this is still the newest request; failures are logged
// and not passed on.
Platform::Async::Task<void> MainMenuScreen::RefreshWalletFromServerAsync(Handle<MainMenuScreen> self) {
    // Read through self before the first suspension, so the caller must pass a living screen.
    const int generation = ++self->_walletRefreshGeneration;
    bool refreshed = false;
    std::string failure;
    try {
        refreshed = co_await Hobnook::Backend::WalletReconciler::RefreshCurrentUserBestEffortAsync("MainMenu");
    } catch (...) {
        failure = Platform::Async::DetachedTask::Describe(std::current_exception());
    }
    // Looked up anew after the wait; a pointer taken before it could be dangling.
    MainMenuScreen* screen = self.Get();
    if (screen == nullptr) {
        co_return;
    }
    if (!failure.empty()) {
        if (generation == screen->_walletRefreshGeneration) {
            Log::Warning("[MainMenuScreen] wallet refresh failed: " + failure);
        }
        co_return;
    }
    // Say this is request 4: a second refresh or OnDisable makes the counter 5 and the late reply
    // is dropped. The constant true stands for the null check above.
    if (!MainMenuRules::ShouldApplyWalletUiRefresh(generation, screen->_walletRefreshGeneration, true,
                                                   screen->IsActiveAndEnabled())) {
        co_return;
    }
    // Binds again even if refreshed is false, as the current user object may have changed
    // meanwhile; that flag just decides about the log line.
    screen->BindWalletToCurrentUser();
    if (refreshed) {
        const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
        Utils::Log("[MainMenuScreen] Wallet refreshed from server: coin=" +
                   std::to_string(user != nullptr ? user->Coin() : 0) +
                   " gem=" + std::to_string(user != nullptr ? user->Gem() : 0));
    }
}

void MainMenuScreen::StartDailyChromeRefresh() {
    const Handle<MainMenuScreen> handle(this);
    // The lambda hands the handle over by value, so the coroutine owns its copy and does not
    // depend on the lambda staying alive.
    Platform::Async::DetachedTask::Start("MainMenuScreen.RefreshDailyChrome",
                                         [handle] { return RefreshDailyChromeAsync(handle); });
}

// Makes two requests one after the other, first the daily reward, then the missions. An exception
// in the first also rules out the second; an unsuccessful reply just leaves the icon as it was.
Platform::Async::Task<void> MainMenuScreen::RefreshDailyChromeAsync(Handle<MainMenuScreen> self) {
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        co_return;
    }
    std::optional<Hobnook::Backend::ServerResponse> reply;
    std::string failure;
    try {
        reply = co_await api->CanReceiveDailyReward();
    } catch (...) {
        failure = Platform::Async::DetachedTask::Describe(std::current_exception());
    }
    MainMenuScreen* screen = self.Get();
    if (screen == nullptr) {
        co_return;
    }
    if (!failure.empty()) {
        Log::Warning("[MainMenuScreen] daily chrome refresh failed: " + failure);
        co_return;
    }
    if (reply.has_value() && reply->IsSuccess() && reply->JsonData() != nullptr) {
        const Hobnook::Backend::Json& data = *reply->JsonData();
        const Hobnook::Backend::Json* body = &data;
        // Accepts both shapes: {"body":{"dailyLoginInfo":...}} and dailyLoginInfo at the top. body
        // points into the reply's own JSON, so it is valid as long as reply is.
        if (const auto it = data.find("body"); it != data.end() && it->is_object()) {
            body = &*it;
        }
        bool claimable = false;
        if (const auto info = body->find("dailyLoginInfo"); info != body->end() && info->is_object()) {
            const auto canClaim = info->find("canClaim");
            // The type is tested first because get<bool> throws on a value that is not a boolean;
            // a missing or odd value counts as not claimable.
            claimable = canClaim != info->end() && canClaim->is_boolean() && canClaim->template get<bool>();
        }
        screen->SetDailyRewardClaimable(claimable);
    }

    // Without a hook to read the missions the reply would be useless, so the request is not sent.
    if (!MainMenuHooks::Get().MissionAttention) {
        co_return;
    }
    std::optional<Hobnook::Backend::ServerResponse> missions;
    try {
        missions = co_await api->GetDailyMissions();
    } catch (...) {
        failure = Platform::Async::DetachedTask::Describe(std::current_exception());
    }
    screen = self.Get();
    if (screen == nullptr) {
        co_return;
    }
    if (!failure.empty()) {
        Log::Warning("[MainMenuScreen] daily chrome refresh failed: " + failure);
        co_return;
    }
    // Read again: the hooks may have been put back while the reply was on its way.
    const auto& missionAttention = MainMenuHooks::Get().MissionAttention;
    if (missions.has_value() && missions->IsSuccess() && missionAttention) {
        if (const std::optional<bool> attention = missionAttention(*missions)) {
            screen->SetDailyMissionAttention(*attention);
        }
    }
}

void MainMenuScreen::SubscribeConnectivity() {
    // Drops an earlier subscription first, so repeated calls leave one handler.
    UnsubscribeConnectivity();
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        // With no client the banner stays hidden; _connectivityApi is still null, so Update
        // subscribes as soon as a client appears.
        SetConnectivity(true);
        return;
    }
    _connectivityApi = api;
    const Handle<MainMenuScreen> handle(this);
    _connectivityToken = api->ConnectivityChanged.Subscribe([handle](bool online) {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->SetConnectivity(online);
        }
    });
    // The event reports changes, so the present state is read once here.
    SetConnectivity(api->IsOnline());
}

void MainMenuScreen::UnsubscribeConnectivity() {
    // A client that is no longer the live one may be gone: it is not touched.
    if (_connectivityApi != nullptr && _connectivityApi == Hobnook::Backend::LambdaAPI::Instance() &&
        _connectivityToken != 0) {
        _connectivityApi->ConnectivityChanged.Unsubscribe(_connectivityToken);
    }
    _connectivityApi = nullptr;
    _connectivityToken = 0;
}

void MainMenuScreen::BeginAdsPrivacyFlow() {
    // Runs once per screen. If the gate does not exist yet the flag stays false, so the next
    // enable tries again.
    if (_adsPrivacyFlowStarted || !Hobnook::Ads::AdsConsentGate::HasInstance()) {
        return;
    }
    _adsPrivacyFlowStarted = true;
    const Handle<MainMenuScreen> handle(this);
    Hobnook::Ads::AdsConsentGate::Instance()->GatherConsent([handle](bool canRequestAds) {
        MainMenuScreen* screen = handle.Get();
        // The answer may arrive after the menu was left; ads then are not started from here, even
        // with consent.
        if (!canRequestAds || screen == nullptr || !screen->IsActiveAndEnabled()) {
            Log::Warning("[MainMenuScreen] Ads consent did not permit ad requests; ads stay disabled");
            return;
        }
        if (const auto& init = MainMenuHooks::Get().InitializeAds) {
            // A std::exception from ad start-up is logged here so that it does not reach the
            // consent callback's caller.
            try {
                init();
            } catch (const std::exception& error) {
                Log::Warning(std::string("[MainMenuScreen] AdsManager.Init recovered: ") + error.what());
            }
        }
    });
}

// ---- lifecycle ----

void MainMenuScreen::OnEnable() {
    if (!_built) {
        return;
    }
    Hobnook::Telemetry::AdsFunnelContext::TryNotifyDestination("main_menu");
    _relayStartInFlight = false;
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayMusic(Hobnook::Gameplay::Audio::AudioCueId::MenuMusic);
    }
    BeginAdsPrivacyFlow();
    RefreshCreateMapEntry();
    RefreshCommunityLink();
    OfferRejoinIfRoomRemembered();
    RefreshUserName();

    const Handle<MainMenuScreen> handle(this);
    // Subscribed before the count is read below, so a message in between is not missed.
    _socialToken = Hobnook::Backend::SocialData::Changed().Subscribe([handle] {
        if (MainMenuScreen* screen = handle.Get()) {
            screen->SetChatUnreadCount(Hobnook::Backend::SocialData::TotalNewMessages());
        }
    });
    SetChatUnreadCount(Hobnook::Backend::SocialData::TotalNewMessages());

    // Shows the values at hand first; the server refresh started next binds again when its reply
    // comes.
    BindWalletToCurrentUser();
    Platform::Async::DetachedTask::Start("MainMenuScreen.RefreshWalletFromServer",
                                         [handle] { return RefreshWalletFromServerAsync(handle); });
    SubscribeConnectivity();

    Hobnook::Backend::RoomInvitePresenter::AcquireMainMenu(
        Hobnook::Backend::RoomInvitePresenter::Callback::ForFunction(&MainMenuScreen::PresentRoomInvite));
    if (MainMenuHooks::Get().UpdateInviteSenderName) {
        Hobnook::Backend::RoomInvitePresenter::SetSenderNameUpdater(MainMenuHooks::Get().UpdateInviteSenderName);
    }
    EnsureInviteConfirmBootstrap();

    StartDailyChromeRefresh();
    ScheduleRateMePopupCheck();
    FlushProductLobbyPendingToast();
    SubscribeAdsEvents();
    RefreshRewardVideoState();
    StartFreeSkinSnapshotRefresh();
    auto& forcedOut = Hobnook::Net::Session::ProductLobbySession::GlobalForcedOutOfLobby();
    // A token left from an earlier enable is removed first, else one forced exit would run the
    // handler twice.
    if (_forcedOutToken != 0) {
        forcedOut.Unsubscribe(_forcedOutToken);
    }
    _forcedOutToken = forcedOut.Subscribe(&MainMenuScreen::OnProductLobbyForcedOut);
}

void MainMenuScreen::OnDisable() {
    if (!_built) {
        return;
    }
    // Makes a wallet refresh still under way outdated, so its reply cannot bind the wallet again
    // after Unbind below.
    ++_walletRefreshGeneration;
    StopRateMePoll();
    UnsubscribeAdsEvents();
    if (_socialToken != 0) {
        Hobnook::Backend::SocialData::Changed().Unsubscribe(_socialToken);
        _socialToken = 0;
    }
    if (_walletBinding != nullptr) {
        _walletBinding->Unbind();
    }
    UnsubscribeConnectivity();
    Hobnook::Backend::RoomInvitePresenter::ReleaseMainMenu(
        Hobnook::Backend::RoomInvitePresenter::Callback::ForFunction(&MainMenuScreen::PresentRoomInvite));
    // If another main menu still holds the presenter, its sender-name updater is left in place.
    if (!Hobnook::Backend::RoomInvitePresenter::IsMainMenuActive()) {
        Hobnook::Backend::RoomInvitePresenter::SetSenderNameUpdater(nullptr);
    }
    // This event is global and not tied to the screen, so a forgotten handler would keep reacting
    // after the menu is gone.
    if (_forcedOutToken != 0) {
        Hobnook::Net::Session::ProductLobbySession::GlobalForcedOutOfLobby().Unsubscribe(_forcedOutToken);
        _forcedOutToken = 0;
    }
}

void MainMenuScreen::Update() {
    if (_walletBinding != nullptr) {
        // The current user can change while the menu is open, so the binding is checked against it
        // each frame.
        _walletBinding->SyncTo(Hobnook::Save::UserData::CurrentUser());
    }
    if (_connectivityApi == nullptr && Hobnook::Backend::LambdaAPI::Instance() != nullptr) {
        SubscribeConnectivity();
    }
    // Unscaled time keeps the poll running while the game's time scale is zero.
    if (_ratePoll.active && Platform::Engine::Time::UnscaledTime() >= _ratePoll.nextCheckAt) {
        PollRateMe();
    }
    RefreshGemAdOfferOncePerSecond();
}

void MainMenuScreen::LateUpdate() {
    Doc::UIDocument* document = _document.Get();
    Doc::Element* view = _view.Get();
    if (document != nullptr && view != nullptr &&
        ToolkitViewReattach::Reattach(document->RootElement(), *view)) {
        // After a reattach the covered state is applied again, so a menu beneath a popup does not
        // take input.
        SetScreenCovered(_covered);
    }
    ScrollBackground(Platform::Engine::Time::UnscaledDeltaTime());
    // Runs every frame because a changed safe area, such as after a rotation, need not alter the
    // view's own size.
    UpdateToolkitLayout();
}

// Cleans up what outlives a disable: the ad attempt, the locale handler, the animator's targets
// and the wallet binding. Late callbacks are cut off first, then the things they would touch are
// released.
void MainMenuScreen::OnDestroy() {
    *_alive = false;
    // Every attempt still running is no longer current: its late result, errors and end change nothing.
    _gemAdOperation->Dispose();
    UnsubscribeAdsEvents();
    DisposeToolkit();
    UnregisterWalletTargets();
    if (_walletBinding != nullptr) {
        _walletBinding->Unbind();
        _walletBinding.reset();
    }
}

void MainMenuScreen::DisposeToolkit() {
    if (_localeToken.has_value()) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*_localeToken);
        _localeToken.reset();
    }
    _textBindings.clear();
}

// ---- invites ----

void MainMenuScreen::EnsureInviteConfirmBootstrap() {
    const MainMenuHooks::Hooks& hooks = MainMenuHooks::Get();
    // Called from Build and from each enable, so an existing popup ends it here.
    if (hooks.InviteConfirmExists && hooks.InviteConfirmExists()) {
        return;
    }
    if (!hooks.BuildInviteConfirm) {
        return;
    }
    // The popup is built under the UI manager; without one the step is skipped with a warning and
    // the next enable tries again.
    if (!UIManager::HasInstance()) {
        Log::Warning("[MainMenuScreen] Cannot bootstrap InviteConfirmPopup \u2014 no UIManager");
        return;
    }
    hooks.BuildInviteConfirm();
    Utils::Log("[MainMenuScreen] InviteConfirmPopup bootstrapped under PopupRoot");
}

void MainMenuScreen::PresentRoomInvite(const std::string& roomId, const std::string& mode,
                                       const std::string& senderName, const std::string& senderUid) {
    // Uses no member of the screen, as the presenter calls it as a plain function. An invite that
    // arrives with no prompt hook installed is logged and dropped.
    if (const auto& show = MainMenuHooks::Get().ShowInvitePopup) {
        show(roomId, mode, senderName, senderUid);
        return;
    }
    Log::Warning("[MainMenuScreen] Room invite from " + senderUid + " dropped: no invite prompt installed");
}

}  // namespace HN::UI::Screens
