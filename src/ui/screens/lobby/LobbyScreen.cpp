/*
 * Builds the lobby screen from its document template, gives it its first state, keeps its layout
 * in step with the device and takes it down again. Build loads the document, looks up and wires
 * its elements, and then either fills in a solo roster or starts the connect to a room. Text goes
 * through a list of bindings that is replayed on a language change. LateUpdate watches for changes
 * that raise no event here, such as a new screen size. OnDestroy first cuts the screen off from
 * events and running continuations, and only then decides whether to leave the room.
 */
#include "ui/screens/lobby/LobbyScreen.h"

#include <stdexcept>

#include "backend/SocialData.h"
#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/MatchExitPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "net/voice/VoiceChat.h"
#include "platform/async/DetachedTask.h"
#include "platform/device/IClipboard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/StyleSheet.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/lobby/LobbySafeAreaMath.h"
#include "ui/screens/lobby/LobbySprites.h"
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitScreenDocument.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitViewReattach.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbySession;
using Platform::Engine::Log;
using Visibility = LobbyToolkitVisibility;

namespace {

constexpr const char* LogPrefix = "[LobbyScreen] ";

}  // namespace

// ---------------------------------------------------------------- wiring

void LobbyScreen::RegisterBuilder() { HNUIScreenRegistry::Register(RegistryKey, &LobbyScreen::Build); }

void LobbyScreen::SetClipboard(Platform::Device::IClipboard* clipboard) { _clipboardDevice = clipboard; }

void LobbyScreen::SetLocalIdentityProvider(std::function<LocalIdentity()> provider) {
    _identityProvider = std::move(provider);
}

void LobbyScreen::SetLevelRecipeSource(LevelRecipeSource source) { _levelRecipeSource = std::move(source); }

void LobbyScreen::ResetStatics() {
    _clipboardDevice = nullptr;
    _identityProvider = nullptr;
    _levelRecipeSource = nullptr;
    // The preview factory is held by the slot class, so it has to be cleared there along with the
    // screen's own statics.
    LobbyToolkitPlayerSlot::SetPreviewFactory(nullptr);
}

LobbyScreen::LocalIdentity LobbyScreen::CurrentLocalIdentity() {
    return _identityProvider ? _identityProvider() : LocalIdentity{};
}

// ---------------------------------------------------------------- build

Platform::Engine::GameObject* LobbyScreen::Build(Platform::UI::Canvas::RectTransform& parent) {
    Platform::UI::Canvas::RectTransform* node = HNUIFactory::FullStretch(HNUIFactory::CreateRect("LobbyScreen", &parent));
    Platform::Engine::GameObject& object = node->GetGameObject();
    LobbyScreen* screen = object.AddComponent<LobbyScreen>();
    // Has to come first: the calls after it work on the elements and player slots found here.
    // ConnectMatchStartControls then reveals controls that this step leaves hidden.
    screen->BuildToolkit();
    screen->ConnectMatchStartControls();
    screen->ApplyDemoState();
    screen->ApplyCustomMapReviewFromSession();
    return &object;
}

void LobbyScreen::BuildToolkit() {
    Doc::PanelSettings settings = RuntimePanelSettings::Create();
    settings.scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    settings.referenceResolution = {1280.0f, 720.0f};
    settings.screenMatchMode = Doc::ScreenMatchMode::MatchWidthOrHeight;
    settings.match = 0.5f;
    settings.sortingOrder = 1;
    settings.textSettings = TextSettingsPath;
    settings.themeStyleSheet = ThemePath;

    // The settings are handed over here, so they must be complete by now. ConnectToolkitTree
    // follows once both fields are set, because its lookups start at _toolkitRoot.
    const ToolkitScreenDocument::Loaded loaded = ToolkitScreenDocument::Load(
        GetGameObject(), settings, {TemplatePath, StyleSheetPath, FontPath, MissingResourcesError});
    _document = loaded.document;
    _toolkitRoot = loaded.root;
    ConnectToolkitTree();
}

// Finds an element the screen can't work without. A template that lacks it, or has it under
// another type, stops the build with the element's name instead of leaving a null pointer for
// later. Elements looked up with plain Q may be missing, and their pointers can be null.
template <typename T>
T* LobbyScreen::Require(const std::string& name) {
    T* element = _toolkitRoot->Q<T>(name);
    if (element == nullptr) {
        throw std::logic_error(std::string("The lobby template has no element '") + name + "'");
    }
    return element;
}

void LobbyScreen::ConnectToolkitTree() {

    // Optional: without this element UpdateToolkitSafeArea returns early and the screen simply
    // gets no safe-area margins.
    _safeArea = _toolkitRoot->Q("safe-area");
    Doc::Image* pattern = Require<Doc::Image>("pattern");
    pattern->SetSource(PatternTexture);
    pattern->SetScaleMode(Doc::ScaleMode::ScaleAndCrop);

    RoomIdLabel = Require<Doc::Label>("room-id");
    // Markup characters in a room id are shown as they are instead of being read as formatting.
    RoomIdLabel->SetRichText(false);
    CopyRoomIdButton = WireIcon("copy", "Textures/LayerLab/Pictoicon_Copy", [this] { OnCopyRoomIdPressed(); });
    Doc::Label* copyLabel = CopyRoomIdButton->AddNew<Doc::Label>();
    copyLabel->SetName("copy-label");
    // The caption lies on the button, so it must not take the pointer itself; a press on it has to
    // reach the button.
    copyLabel->SetPickingMode(Doc::PickingMode::Ignore);
    BindToolkit(copyLabel, "Copy");
    LeaveRoomButton = WireIcon("leave", LobbySprites::Close, [this] { OnLeaveRoomPressed(); });
    LeaveRoomButton->SetTooltip(Loc::Tr("Leave Room"));
    // Leaving arrives with the match start; until then the button stays hidden.
    Visibility::SetActive(LeaveRoomButton, false);

    _lobbyStatusLabel = _toolkitRoot->Q<Doc::Label>("status");
    _retryJoinButton = Wire("retry", "Retry join", [this] { OnRetryJoinPressed(); });
    Visibility::SetActive(_retryJoinButton, false);

    _playerRow = Require<Doc::Element>("players");
    // All MaxSlots slots are created up front, whatever the room's capacity; _visibleSlotCount
    // tells later code how many of them count. Each slot gets its own class, slot-color-0 to
    // slot-color-3.
    for (int i = 0; i < MaxSlots; ++i) {
        LobbyToolkitPlayerSlot* slot =
            LobbyToolkitPlayerSlot::Create(*_playerRow, &GetGameObject(), [this] { (void)ShowInviteFriendPopup(); });
        slot->AddToClassList("slot-color-" + std::to_string(i));
        _playerSlots.push_back(slot);
    }

    OwnerLevelView = Require<Doc::Element>("owner-levels");
    ClientLevelView = Require<Doc::Element>("client-level");
    ClientLevelLabel = _toolkitRoot->Q<Doc::Label>("level-number");
    BindToolkit(_toolkitRoot->Q<Doc::Label>("select-level"), "Select Level");
    BindToolkit(_toolkitRoot->Q<Doc::Label>("level-title"), "Level");
    // The result is dropped on purpose: the call only makes the build fail early if the template
    // has no level list. The "story-image" lookup below does the same.
    Require<Doc::ScrollView>("levels");
    // The level picker arrives later: both level views stay hidden until then.
    Visibility::SetActive(OwnerLevelView, false);
    Visibility::SetActive(ClientLevelView, false);
    MapReviewView = Require<Doc::Element>("map-review");
    MapReviewImage = Require<Doc::Image>("map-image");
    MapReviewImage->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    MapNameLabel = _toolkitRoot->Q<Doc::Label>("map-name");
    MapCreatorLabel = _toolkitRoot->Q<Doc::Label>("map-creator");
    // Both labels are optional, hence the null check. Map and creator names are shown literally,
    // without markup.
    for (Doc::Label* label : {MapNameLabel, MapCreatorLabel}) {
        if (label != nullptr) {
            label->SetRichText(false);
        }
    }
    Visibility::SetActive(MapReviewView, false);
    _storyPreview = Require<Doc::Element>("story-preview");
    Require<Doc::Image>("story-image");
    Visibility::SetActive(_storyPreview, false);

    MessageInput = Require<Doc::TextField>("message");
    MessageInput->SetMaxLength(256);
    MessageInput->SetMultiline(false);
    Doc::Label* placeholder = _toolkitRoot->Q<Doc::Label>("message-placeholder");
    BindToolkit(placeholder, "Enter your message");
    // The placeholder is captured by value, since this local variable is gone by the time the
    // handler runs. It hides at the first character and returns when the field is emptied.
    MessageInput->ValueChanged.Subscribe([placeholder](const std::string&, const std::string& value) {
        Visibility::SetActive(placeholder, value.empty());
    });
    // The text is read when the button is pressed, not when it is wired, so the handler sends what
    // the field holds at that moment.
    Doc::Button* send = WireIcon("send", LobbySprites::Send, [this] { OnMessageSubmitted(MessageInput->Value()); });
    // Chat arrives with the match start: the chat line stays hidden until then.
    for (Doc::Element* chat : {static_cast<Doc::Element*>(MessageInput), static_cast<Doc::Element*>(send),
                               static_cast<Doc::Element*>(placeholder)}) {
        Visibility::SetActive(chat, false);
    }

    MuteMicButton = WireIcon("mic", LobbySprites::MicOff, [this] { OnMuteMicPressed(); });
    MuteVolumeButton = WireIcon("volume", LobbySprites::VolumeOn, [this] { OnMuteVolumePressed(); });
    // WireIcon has just added an image to each button, and these lookups pick it up so the icons
    // can be changed later.
    _micIcon = MuteMicButton->Q<Doc::Image>();
    _volumeIcon = MuteVolumeButton->Q<Doc::Image>();
    InfoButton = WireIcon("info", LobbySprites::Info, [this] { OnInfoPressed(); });
    // The match start shows the info button; the voice state shows the voice buttons.
    Visibility::SetActive(InfoButton, false);

    // No key is passed because the caption is a separate label, "ready-label", whose text is set
    // through SetReadyButtonText.
    StartGameButton = Wire("ready", nullptr, [this] { OnStartGamePressed(); });
    ReadyLabel = _toolkitRoot->Q<Doc::Label>("ready-label");
    (void)CreateChefSprite(*Require<Doc::Image>("chefs"));
    StartGameButton->SetEnabled(false);
    Visibility::SetActive(StartGameButton, false);

    // Bound labels already got their text when they were bound. This pass also reaches the player
    // slots, which refresh their own text.
    RefreshToolkitLocale(Loc::Locale());
    // This handler and the social one below hold a bare this pointer, so both must be removed
    // before the screen goes. DisposeToolkit does that with the two tokens, guarded by
    // _toolkitSubscribed.
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler(
        [this](const std::string& locale) { RefreshToolkitLocale(locale); });
    _socialToken =
        Hobnook::Backend::SocialData::Changed().Subscribe([this] { RefreshToolkitFriendActions(); });
    _toolkitSubscribed = true;

    // The direct call below may come before the root has a size, in which case Compute gives
    // nothing. The geometry event then repeats the update once layout has run.
    _toolkitRoot->RegisterCallback(Doc::EventType::GeometryChanged, [this](Doc::Event&) { UpdateToolkitSafeArea(); });
    UpdateToolkitSafeArea();
}

// Finds a button that must exist and hooks up its press. A null key leaves the caption alone,
// which suits icon buttons and buttons with a separate label.
Doc::Button* LobbyScreen::Wire(const std::string& name, const char* key, std::function<void()> action) {
    Doc::Button* button = Require<Doc::Button>(name);
    if (key != nullptr) {
        BindToolkit(button, key);
    }
    button->Clicked.Subscribe(std::move(action));
    return button;
}

// Adds the icon as a child image that ignores the pointer, so presses still land on the button.
Doc::Button* LobbyScreen::WireIcon(const std::string& name, const std::string& iconPath,
                                   std::function<void()> action) {
    Doc::Button* button = Wire(name, nullptr, std::move(action));
    Doc::Image* icon = button->AddNew<Doc::Image>();
    icon->AddToClassList("toolbar-icon");
    icon->SetPickingMode(Doc::PickingMode::Ignore);
    icon->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    // The sprite is looked up by the bare path, while the image source needs "UI/" in front:
    // "Textures/LayerLab/Pictoicon_Copy" becomes "UI/Textures/LayerLab/Pictoicon_Copy". If the
    // sprite can't be loaded, the button stays usable with an empty icon source.
    icon->SetSource(HNUIAssets::LoadSprite(iconPath) != nullptr ? "UI/" + iconPath : std::string());
    return button;
}

// Stores the key rather than the translated text, so that each refresh translates it again in the
// language then current.
void LobbyScreen::BindToolkit(Doc::TextElement* label, const std::string& key) {
    BindToolkitDynamic(label, [key] { return Loc::Tr(key); });
}

// Shows the text at once and remembers the function for later language changes. A null label is
// ignored, which lets callers pass optional template elements without checking them.
void LobbyScreen::BindToolkitDynamic(Doc::TextElement* label, TextFunction text) {
    if (label == nullptr) {
        return;
    }
    label->SetText(text());
    // A live label keeps one binding and the newest text wins; otherwise a language change could
    // bring back an old status line. An expired entry is never reused even if its address matches,
    // because a new element may sit at that address and the next refresh would erase the entry.
    for (BoundText& bound : _toolkitBindings) {
        if (bound.label == label && !bound.life.expired()) {
            bound.text = std::move(text);
            return;
        }
    }
    _toolkitBindings.push_back({label, label->LifeToken(), std::move(text)});
}

void LobbyScreen::RefreshToolkitLocale(const std::string& /*locale*/) {
    // Dead bindings must go before the loop below, which follows the raw label pointers without
    // checking them.
    std::erase_if(_toolkitBindings, [](const BoundText& bound) { return bound.life.expired(); });
    for (const BoundText& bound : _toolkitBindings) {
        bound.label->SetText(bound.text());
    }
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->RefreshLocale();
    }
    for (LobbyToolkitLevelItem* tile : _levelItems) {
        tile->RefreshLocale();
    }
}

void LobbyScreen::RefreshLocalization() { RefreshToolkitLocale(Loc::Locale()); }

void LobbyScreen::RefreshToolkitFriendActions() {
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->RefreshAddFriendChrome();
    }
}

// ---------------------------------------------------------------- layout and coverage

void LobbyScreen::UpdateToolkitSafeArea() {
    // Without a panel there is no layout to map onto. Returning here leaves _lastSafeArea and
    // _lastScreenSize untouched, so LateUpdate keeps trying while they differ from the screen.
    if (_safeArea == nullptr || _toolkitRoot == nullptr || !_toolkitRoot->IsAttachedToPanel()) {
        return;
    }
    const Platform::Engine::Rect safe = Platform::UI::Canvas::Screen::SafeArea();
    const float width = Platform::UI::Canvas::Screen::Width();
    const float height = Platform::UI::Canvas::Screen::Height();
    const std::optional<LobbySafeAreaMath::Result> result = LobbySafeAreaMath::Compute(
        safe, width, height, _toolkitRoot->ResolvedWidth(), _toolkitRoot->ResolvedHeight());
    if (!result.has_value()) {
        return;
    }
    Doc::Style& style = _safeArea->GetStyle();
    // The order here is left, top, right, bottom, whereas Margins declares left, right, top,
    // bottom. Keep the members named, because copying them in declaration order would swap sides.
    style.margin = {result->margins.left, result->margins.top, result->margins.right, result->margins.bottom};
    for (const char* side : {"margin-left", "margin-top", "margin-right", "margin-bottom"}) {
        _safeArea->MarkStyleWritten(side);
    }
    // Each class is switched both on and off, so a root that grows from 649 to 650 high loses
    // "compact" again.
    _toolkitRoot->EnableInClassList("compact", result->compact);
    _toolkitRoot->EnableInClassList("narrow", result->narrow);
    // Recorded only after the margins were really applied. Both fields start at -1, which no real
    // screen size equals, so the first comparison in LateUpdate always asks for an update.
    _lastSafeArea = safe;
    _lastScreenSize = {width, height};
}

void LobbyScreen::SetScreenCovered(bool covered) {
    // The wish is stored even when it can't be applied yet; LateUpdate applies it again after a
    // reattach.
    _toolkitCovered = covered;
    ApplyToolkitCoverage();
}

void LobbyScreen::ApplyToolkitCoverage() {
    // Enabled and covered are opposites, so when EnabledSelf already equals !_toolkitCovered there
    // is nothing to change. A repeated call with the same value therefore does no work.
    if (_toolkitRoot == nullptr || _toolkitRoot->EnabledSelf() == !_toolkitCovered) {
        return;
    }
    if (_toolkitCovered && _toolkitRoot->EnabledSelf()) {
        // Focus is dropped before the tree is disabled, so that an element such as the message
        // field doesn't keep it while the screen is covered.
        if (Doc::Panel* panel = _toolkitRoot->GetPanel(); panel != nullptr && panel->FocusedElement() != nullptr) {
            panel->FocusedElement()->Blur();
        }
    }
    _toolkitRoot->SetEnabled(!_toolkitCovered);
}

void LobbyScreen::LateUpdate() {
    if (_toolkitRoot == nullptr) {
        return;
    }
    // Worked out once per frame for all slots, because it depends on flags and seats that change
    // in many places without a common event.
    const bool available = CanInviteToCurrentRoom();
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->SetInviteAvailable(available);
    }
    // After a reattach the enabled state and the margins are brought up to date at once, without
    // waiting for a size change.
    if (_document != nullptr && ToolkitViewReattach::Reattach(_document->RootElement(), *_toolkitRoot)) {
        ApplyToolkitCoverage();
        UpdateToolkitSafeArea();
    }
    const Platform::Engine::Rect safe = Platform::UI::Canvas::Screen::SafeArea();
    const Platform::Engine::Vector2 size = Platform::UI::Canvas::Screen::Size();
    const float dx = size.x - _lastScreenSize.x;
    const float dy = size.y - _lastScreenSize.y;
    // The safe area is compared exactly, the screen size by squared distance: 1e-10 stands for a
    // move of 0.00001 pixels, so any real resize passes. Once an update succeeds the values match
    // and the check stays quiet.
    if (safe.x != _lastSafeArea.x || safe.y != _lastSafeArea.y || safe.width != _lastSafeArea.width ||
        safe.height != _lastSafeArea.height || dx * dx + dy * dy >= 1e-10f) {
        UpdateToolkitSafeArea();
    }
}

// ---------------------------------------------------------------- room reads

std::string LobbyScreen::CurrentRoomId() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    if (session != nullptr && session->IsInLobby() && !session->LobbyId().empty()) {
        return session->LobbyId();
    }
    return {};
}

bool LobbyScreen::IsTwoVsTwoRoom() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    // Without a session, or with a room that reports no mode, the policy gets an empty mode and
    // judges by the local intent and the selected level.
    const std::string roomMode = session != nullptr ? session->TryGetRoomMode().value_or("") : std::string();
    return Hobnook::Net::Session::PvpMatchStartPolicy::IsTwoVsTwoSession(
        LobbySessionIntent::IsPvpModeSelected, LobbySessionIntent::ModeLabel,
        Hobnook::Core::LevelSession::SelectedLevelId, roomMode);
}

bool LobbyScreen::CanInviteToCurrentRoom() const {
    // Nobody can be invited while the room is missing, being left or about to load a match, since
    // a guest could arrive in a room that is going away.
    if (_soloMode || _multiplayerConnectFailed || _leaveInFlight || _startInFlight || _matchLoadInFlight ||
        _hostBeginInFlight || _destroyed || _lobbyTerminationCleaned || CurrentRoomId().empty()) {
        return false;
    }
    // Only visible slots count. With four slots and two visible, slots 0 and 1 are checked; if
    // both are taken the answer is false, although the hidden slots are empty. The minimum also
    // keeps the index inside the vector.
    const int reach = std::min(_visibleSlotCount, static_cast<int>(_playerSlots.size()));
    for (int i = 0; i < reach; ++i) {
        if (!_playerSlots[static_cast<std::size_t>(i)]->IsOccupied()) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- status and first state

void LobbyScreen::ShowLobbyToast(const std::string& message) {
    if (_lobbyStatusLabel != nullptr) {
        // The message doubles as the translation key, so the status line follows the language
        // while the log below keeps the untranslated text. It stays until the next message is
        // bound.
        BindToolkit(_lobbyStatusLabel, message);
    }
    Log::Info(LogPrefix + message);
}

void LobbyScreen::ApplyDemoState() {
    using Hobnook::Net::Session::MatchExitDestination;
    using Hobnook::Net::Session::MatchExitPolicy;
    // Coming back from a solo match with no intent set would otherwise read as multiplayer and
    // start a room connect. This must run before _soloMode is resolved below.
    if (MatchExitPolicy::ShouldRestoreSoloIntent(LobbySessionIntent::LastMatchWasSolo, MatchExitDestination::Lobby) &&
        LobbySessionIntent::Intent == Intent::None && !LobbySessionIntent::ResolveIsSingleplay()) {
        LobbySessionIntent::SetSolo("Singleplay");
        Log::Info(std::string(LogPrefix) + "solo intent restored (post-match lobby re-entry)");
    }
    _soloMode = LobbySessionIntent::ResolveIsSingleplay();
    RefreshVisibleSlotCountFromCapacity();
    // Shows an ellipsis until a real room id is known.
    SetRoomId("\u2026");
    for (int i = 0; i < _visibleSlotCount; ++i) {
        ClearPlayerSlot(i);
    }
    _multiplayerConnectFailed = false;
    SetVoiceChatEnabled(!_soloMode && Hobnook::Net::Voice::VoiceChat::IsFeatureEnabled());
    SetMicMuted(true);
    SetVolumeMuted(false);
    RefreshReadyButtonLabel();
    // Only filled when empty, so a provider that was set earlier stays in place.
    if (!Hobnook::Net::Voice::VoiceChat::HeadphoneConfirmProvider) {
        Hobnook::Net::Voice::VoiceChat::HeadphoneConfirmProvider = &LobbyScreen::ConfirmHeadphoneWarningAsync;
    }
    if (!_voiceActiveSubscribed) {
        // ActiveChanged belongs to the voice service, not to this screen. The handler holds a
        // handle instead of this and does nothing once the handle no longer yields a screen. The
        // flag around it prevents a second subscription if this method runs again.
        Platform::Engine::Handle<LobbyScreen> self(this);
        _voiceActiveToken = Hobnook::Net::Voice::VoiceChat::ActiveChanged.Subscribe([self] {
            if (LobbyScreen* screen = self.Get()) {
                screen->OnVoiceChatActiveChanged();
            }
        });
        _voiceActiveSubscribed = true;
    }
    // Runs after the fixed defaults above (microphone muted, volume on), so the service's own
    // state has the last word.
    SyncVoiceUiFromService();
    BindTalkingEvents();
    // Multiplayer ends here with the connect under way; the placeholder roster below is for solo
    // play alone.
    if (!_soloMode) {
        BeginProductLobbyConnect();
        return;
    }
    ApplySoloPlaceholderRoster();
    ShowLobbyToast("Solo campaign");
    Log::Info(std::string(LogPrefix) + "solo mode \u2014 skipping EOS product lobby");
}

void LobbyScreen::SetReadyButtonText(const std::string& text) {
    if (ReadyLabel != nullptr) {
        BindToolkit(ReadyLabel, text);
    }
}

// ---------------------------------------------------------------- teardown

void LobbyScreen::DisposeToolkit() {
    // The flag makes a second call, or a call on a screen that was never fully built, skip the
    // removal of tokens it doesn't hold.
    if (_toolkitSubscribed) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(_localeToken);
        Hobnook::Backend::SocialData::Changed().Unsubscribe(_socialToken);
        _toolkitSubscribed = false;
    }
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->Dispose();
    }
    _toolkitBindings.clear();
}

void LobbyScreen::OnDestroy() {
    // Handlers and bindings go first, so no language or friend event can reach the slots while the
    // rest is taken down.
    DisposeToolkit();
    _destroyed = true;
    *_alive = false;
    // Continuations remember the generation they started with. Raising the counters makes that
    // number stale, so one that compares it on resuming knows its result is no longer wanted.
    ++_mapReviewGeneration;
    ++_connectGeneration;
    ++_customStartGeneration;
    ++_mapCapabilityGeneration;
    CancelProductLobbyConnect();
    UnhookProductLobbyEvents();
    if (_voiceActiveSubscribed) {
        Hobnook::Net::Voice::VoiceChat::ActiveChanged.Unsubscribe(_voiceActiveToken);
        _voiceActiveSubscribed = false;
    }
    UnbindTalkingEvents();
    _mapReviewRuntimeSprite.reset();
    _mapReviewRuntimeTexture.reset();

    const bool sticky = IsStickyJoin();
    ProductLobbySession* session = ProductLobbySession::Instance();
    // Any one of the three is enough to keep the room: the screen's own flag, a running match
    // load, or the session's flag.
    const bool preserve =
        _preserveLobbyForCoLoad || _matchLoadInFlight || (session != nullptr && session->PreserveLobbyForCoLoad);
    // When the room goes on into a match, only the screen's own ties are cut, which has happened
    // by this point. Leaving here would take the player out of the match being loaded.
    if (!Hobnook::Net::Session::LobbyMatchPolicy::ShouldLeaveLobbyOnScreenDestroy(preserve, _matchLoadInFlight)) {
        Log::Info(std::string(LogPrefix) +
                  "destroy: leave and map-flow termination skipped (match load or co-load preserve active)");
        return;
    }
    TerminateLobbyMapFlowForExit(false);
    // A connect still in flight counts too, as it could otherwise end in a room that no screen is
    // showing.
    if (session != nullptr && (session->IsInLobby() || session->IsConnectInFlight())) {
        try {
            // The leave runs detached on the session, so it may finish after the screen is gone.
            // The catch below sees only what is thrown while starting it.
            Platform::Async::DetachedTask::Start("lobby leave on destroy", session->LeaveAsync(!sticky));
        } catch (const std::exception& error) {
            Log::Warning(std::string(LogPrefix) + "leave on destroy: " + error.what());
            // Mirrors the !sticky passed to LeaveAsync: a sticky join keeps its intent even when
            // the leave could not be started.
            if (!sticky) {
                LobbySessionIntent::ApplyProductLeaveState();
            }
            // No leave will unbind the room's voice: do it here, whatever it answers.
            if (Hobnook::Net::Voice::VoiceChat::Active() != nullptr) {
                // The lambda captures nothing, so it doesn't depend on the screen that is being
                // destroyed.
                Platform::Async::DetachedTask::Start("lobby voice unbind on destroy", [] {
                    return Hobnook::Net::Voice::VoiceChat::UnbindActive();
                });
            }
        }
    }
}

}  // namespace HN::UI::Screens
