#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ILocalizableUI.h"
#include "gameplay/maps/UgcNormalEndpointCapability.h"
#include "gameplay/maps/UgcRoomMapGrant.h"
#include "net/lobby/LobbyMemberSnapshot.h"
#include "net/lobby/MapDownloadCapability.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/lobby/ILobbyRosterView.h"
#include "ui/screens/lobby/LobbyBeginGate.h"
#include "ui/screens/lobby/LobbyRosterRules.h"
#include "ui/toolkit/IScreenCoverageHandler.h"

namespace Platform::Device {
class IClipboard;
}
namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class Label;
class ScrollView;
class StyleSheet;
class TextElement;
class TextField;
class UIDocument;
}  // namespace Platform::UI::Document
namespace Hobnook::Net::Session {
class ProductLobbySession;
}
namespace Hobnook::Net::Voice {
class IVoiceChatService;
}
namespace Platform::Render {
class Sprite;
class Texture2D;
}

namespace HN::UI::Screens {

class BeginnerBundlePopup;
class BuyLevelPopup;
class InviteFriendPopup;
class LobbyToolkitLevelItem;
class LobbyToolkitPlayerSlot;

// The one screen of the "Lobby" scene, a document screen over the template
// "UI/Lobby/LobbyScreen". It turns the connect intent the menus left into a
// room membership through the room session, shows the room code, up to four
// player slots and a status line, and follows the room as members come and
// go. A failed connect shows its message, a placeholder roster and, where it
// is worth it, Retry; a failed rejoin of a finished game goes back to the
// menu. Its members are split by concern over LobbyScreen*.cpp. Main thread
// only; every continuation of a connect checks the screen's liveness and
// the connect generation before touching anything.
class LobbyScreen : public Platform::Engine::Component,
                    public IScreenCoverageHandler,
                    public Hobnook::Core::ILocalizableUI,
                    public Hobnook::Core::ILobbyRosterView {
public:
    using Intent = Hobnook::Net::Session::LobbyConnectIntent;
    using TextFunction = std::function<std::string()>;

    static constexpr int MaxSlots = 4;
    static constexpr float RejoinRevealGraceSeconds = 3.0f;
    static constexpr const char* RegistryKey = "LobbyScreen";
    static constexpr const char* TemplatePath = "UI/Lobby/LobbyScreen";
    static constexpr const char* StyleSheetPath = "UI/Lobby/LobbyScreen";
    static constexpr const char* FontPath = "UI/Lobby/Fonts/Fredoka-SemiBold";
    static constexpr const char* PanelName = "Lobby Panel (owned)";
    static constexpr const char* TextSettingsPath = "UI/Lobby/LobbyTextSettings";
    static constexpr const char* ThemePath = "UI/Lobby/LobbyTheme";
    static constexpr const char* PatternTexture = "UI/Lobby/Art/kitchen-background";
    static constexpr const char* MissingResourcesError = "The lobby's document resources are missing";
    static constexpr float ToastSeconds = 3.0f;
    static constexpr float LostRoomToastSeconds = 2.5f;
    static constexpr float CopyToastSeconds = 2.0f;

    // The local player as the room does not know it yet (the pending slot).
    struct LocalIdentity {
        std::string name = "Player";
        std::string characterId = "duck.default";
    };

    // ---- wiring (composition root) ----
    // Registers Build under "LobbyScreen" in the screen registry.
    static void RegisterBuilder();
    // The device clipboard the room-code copy writes to; none copies nothing.
    static void SetClipboard(Platform::Device::IClipboard* clipboard);
    // Who the local player is before the room answers; unset gives "Player" and the duck.
    static void SetLocalIdentityProvider(std::function<LocalIdentity()> provider);
    // The recipe item ids of co-op level n's order pool, in pool order; none
    // when the level, its configuration or its pool is missing.
    using LevelRecipeSource = std::function<std::optional<std::vector<std::string>>(int levelNumber)>;
    static void SetLevelRecipeSource(LevelRecipeSource source);
    // Forgets the clipboard, the identity provider, the recipe source and
    // the slots' live-picture maker.
    static void ResetStatics();

    // ---- build and structure ----
    // A full-stretch node "LobbyScreen" under parent with the screen on it,
    // built and in its first state. Throws std::logic_error when the
    // document resources are missing.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetScreenCovered(bool covered) override;
    void RefreshLocalization() override;
    void RefreshToolkitLocale(const std::string& locale);
    void RefreshToolkitFriendActions();
    void UpdateToolkitSafeArea();
    void ApplyToolkitCoverage();
    void ApplyDemoState();
    // The status line (translated, following language changes).
    void ShowLobbyToast(const std::string& message);
    // The room session's lobby id while in a lobby, else empty.
    std::string CurrentRoomId() const;
    int VisibleSlotCount() const { return _visibleSlotCount; }
    bool IsTwoVsTwoRoom() const;
    bool CanInviteToCurrentRoom() const;

    // ---- connect and failures ----
    void BeginProductLobbyConnect();
    void CancelProductLobbyConnect();
    void UnhookProductLobbyEvents();
    void ReportRejoinRoomGoneAndReturnToMenu();
    void ShowLocalPlayerPending(bool isHost);
    void ApplyOfflinePlaceholderRoster();
    void ApplyRetriableJoinFailRoster();
    static std::string MapConnectFailToast(const std::string& error, Intent intent);
    static std::string MapJoinFailToast(const std::string& error);
    bool CanRetryConnect(const std::string& error) const;
    void SetRetryJoinVisible(bool visible);
    void OnRetryJoinPressed();

    // ---- roster ----
    void OnProductLobbyChanged();
    void OnProductMembersChanged();
    void FlushPendingDisconnectToast();
    void RestoreTwoVsTwoIntentFromRoom();
    void ApplyProductRoster(const std::vector<Hobnook::Net::Lobby::LobbyMemberSnapshot>& members,
                            const std::string& localId, bool localIsOwner);
    void RefreshVisibleSlotCountFromCapacity();
    void SetVisibleSlotCount(int count) override;
    void ClearPlayerSlot(int index) override;
    void SetPlayerSlot(int index, const std::string& name, const std::string& character, bool ready, bool host,
                       const std::string& uid, const std::string& socialUid);
    void SetOwnerView(bool owner);
    void SetRoomId(const std::string& id) override;
    void OnCopyRoomIdPressed();
    void ApplySoloPlaceholderRoster();

    // ---- player slots ----
    void SetPlayerOutfitSlot(int index, const std::string& name, const std::string& skinId, bool ready, bool host,
                             const std::string& uid, const std::string& socialUid, const std::string& hatId,
                             const std::string& glassesId);
    // A seat the scene bootstrap draws on the orchestrator's room flow.
    void SetPlayerOutfitSlot(int index, const Seat& seat) override;
    // Opens the invite popup (built once, then reloaded) when inviting is
    // allowed; none otherwise.
    InviteFriendPopup* ShowInviteFriendPopup();
    // Shows the chef atlas on the "chefs" image, cut to its chef when it is
    // wide enough; false when there is no atlas.
    bool CreateChefSprite(Platform::UI::Document::Image& image);

    void SetReadyButtonText(const std::string& text) override;
    void RefreshReadyButtonLabel();

    // ---- voice (LobbyScreenVoice.cpp) ----
    void SetVoiceChatEnabled(bool enabled);
    void SetMicMuted(bool muted);
    void SetVolumeMuted(bool muted);
    void SyncVoiceUiFromService();
    void ApplyVoiceReadyVisuals(bool ready);
    void BindTalkingEvents();
    void UnbindTalkingEvents();
    void OnVoiceChatActiveChanged();
    void OnParticipantTalking(const std::string& productUserId, bool talking);
    void SetPlayerSpeaking(int index, bool speaking);
    // Start one awaited toggle each and return at once.
    void OnMuteMicPressed();
    void OnMuteVolumePressed();
    Platform::Async::Task<void> ToggleMicAsync();
    Platform::Async::Task<void> ToggleVolumeAsync();
    // Asks for headphones; answers false once when the question closes without a choice.
    static Platform::Async::Task<bool> ConfirmHeadphoneWarningAsync();
    bool IsMicMuted() const { return _isMicMuted; }
    bool IsVolumeMuted() const { return _isVolumeMuted; }
    bool VoiceControlsShown() const;
    float MicIconAlpha() const;
    std::string MicIconSource() const;
    std::string VolumeIconSource() const;

    // ---- level purchase (LobbyScreenLevelPurchase.cpp) ----
    void ShowPopupForLockedLevel(int levelNumber);
    BuyLevelPopup* ShowBuyLevelPopup(int levelNumber);
    static std::vector<std::shared_ptr<Platform::Render::Sprite>> CollectLevelRecipeIcons(int levelNumber);
    void OnLevelPurchasedFromPopup(int levelNumber);
    BeginnerBundlePopup* ShowBeginnerBundlePopup();
    void OnBeginnerBundlePurchased();
    // The bundle levels the popup lists: the server's bundle levels the player does not own.
    static std::vector<int> ResolveBeginnerBundleLevels();

    // ---- custom-map agreement (LobbyScreenMapAgreement.cpp) ----
    using CapabilityStatus = Hobnook::Net::Lobby::RoomMapDownloadCapabilityStatus;
    using CapabilityDownload = std::function<Platform::Async::Task<Hobnook::Gameplay::Maps::UgcVerifiedMapCapabilityResult>(
        std::string mapId, std::string hash)>;
    Platform::Async::Task<bool> EnsureHostCustomMapAgreementAsync(Hobnook::Net::Session::ProductLobbySession* session);
    static bool TryCreateCurrentRoomMapGrant(const Hobnook::Net::Session::ProductLobbySession* session,
                                             Hobnook::Gameplay::Maps::UgcRoomMapGrant& grant);
    static bool IsCurrentRoomMapGrant(const Hobnook::Net::Session::ProductLobbySession* session,
                                      const Hobnook::Gameplay::Maps::UgcRoomMapGrant& grant);
    Platform::Async::Task<CapabilityStatus> EnsureLocalMapDownloadCapabilityAsync(
        Hobnook::Net::Session::ProductLobbySession* session, bool showFailureUx);
    bool BlockHostOnReplicatedMapDenial(Hobnook::Net::Session::ProductLobbySession* session);
    bool GateHostOnReplicatedMapCapabilities(Hobnook::Net::Session::ProductLobbySession* session,
                                             const std::string& mapId, const std::string& hash);
    void ApplyCustomMapReviewFromSession();
    Platform::Async::Task<void> RefreshCustomMapReviewFromRoomAsync();
    void SetCustomMapReview(const std::string& mapName, const std::string& creatorName,
                            std::shared_ptr<Platform::Render::Sprite> preview);
    void HideCustomMapReview();
    Platform::Async::Task<bool> StartCustomMapGameAsync();
    Platform::Async::Task<bool> StartCustomMapByIdAsync(std::string mapId);
    void TerminateLobbyMapFlowForExit(bool forceClear);
#if HOBNOOK_DEV_TOOLS
    // Replaces the probe's verified download. Left out of release builds, so
    // a real room always downloads and verifies the map itself.
    CapabilityDownload MapCapabilityDownloadOverride;
#endif
    CapabilityStatus LocalCapabilityStatus() const { return _localCapabilityStatus; }
    bool LocalCapabilityExplicitDenied() const { return _localCapabilityExplicitDenied; }
    const std::string& LocalVerifiedCapabilityJson() const { return _localVerifiedCapabilityJson; }
    bool MapCapabilityProbeInFlight() const { return _mapCapabilityProbeInFlight; }
    const std::string& HostEntitlementMapId() const { return _hostEntitlementMapId; }
    bool IsShowingCustomMap() const { return _showingCustomMap; }

    // ---- ready, start and match begin (LobbyScreenReady.cpp) ----
    // Shows the controls of the match start (ready, leave, chat, info, the
    // level views) and builds the level picker; once, while building.
    void ConnectMatchStartControls();
    void RefreshStartButtonInteractable();
    // The ready button: toggles the member's ready flag, or starts a solo game.
    void OnStartGamePressed();
    Platform::Async::Task<void> OnStartGamePressedCoreAsync();
    Platform::Async::Task<void> SoloReadyOrStartAsync();
    Platform::Async::Task<void> TryHostBeginMatchIfReadyAsync(Hobnook::Net::Session::ProductLobbySession* session);
    void LogBeginGateOnce(const std::string& state);
    // The owner's custom-map steps before a begin: agreement, own proof, every member's proof.
    Platform::Async::Task<bool> HostCustomMapReadyForBeginAsync(Hobnook::Net::Session::ProductLobbySession* session);
    void TryCoLoadIfMatchStarted(Hobnook::Net::Session::ProductLobbySession* session);
    Platform::Async::Task<void> CoLoadMatchAsync(Hobnook::Net::Session::ProductLobbySession* session);
    // A room playing a user map loads once this member's proof of the map is in (a probe starts if none runs).
    bool MapProofSettledForLoad(Hobnook::Net::Session::ProductLobbySession& session);
    Platform::Async::Task<void> ResetStaleMatchStateAsync(Hobnook::Net::Session::ProductLobbySession* session);
    // The roster event's match-start part: guest level sync, stale reset,
    // co-load, lone-room conversion, owner's begin.
    void RunMatchStartHeartbeat(Hobnook::Net::Session::ProductLobbySession& session);

    // ---- leave, kick, chat and solo conversion (LobbyScreenLeave.cpp) ----
    void OnLeaveRoomPressed();
    Platform::Async::Task<void> OnLeaveRoomPressedCoreAsync();
    void OnForcedOutOfLobby(const std::string& message);
    void OnProductMemberCountDecreased(int previous, int current);
    Platform::Async::Task<void> ConvertLoneRoomToSoloAsync(Hobnook::Net::Session::ProductLobbySession* session);
    void OnSlotKickRequested(const std::string& uid);
    void KickPlayerByUid(const std::string& uid);
    void OnMessageSubmitted(const std::string& text);
    void EchoLobbyChatLocal(const std::string& text);
    static std::string ResolveLocalUidForChat();
    void ShowPlayerMessage(int index, const std::string& message);
    void OnInfoPressed();

    // ---- level picker (LobbyScreenLevelPicker.cpp) ----
    void RebuildLevelPickerForCurrentMode();
    void RebuildLevels(int levelCount, int selectedLevel);
    void RebuildPvpLevels();
    void SetSelectedLevel(int levelNumber);
    void ScrollSelectedLevelIntoView();
    void OnLevelItemPressed(LobbyToolkitLevelItem& item);
    bool ApplyLobbyPickerSelection(int pickerIndex1Based);
    void SyncLevelFromRoomIfGuest(Hobnook::Net::Session::ProductLobbySession* session);
    bool TryCommitLobbyLevelForLoad();
    // True when a load of the match scene was issued; a refused load is false.
    Platform::Async::Task<bool> LoadCampaignSceneOrToastAsync();
    void RefreshStoryPreview(int levelNumber);
    static std::optional<std::vector<int>> CollectOwnedLevels();
    static bool CanPlayLevel(int levelNumber, const std::optional<std::vector<int>>& owned);
    static int PreviousLevelStars(int levelNumber);
    static int ResolveUnlockedLevelCount(int coopLevelCount);
    static std::shared_ptr<Platform::Render::Sprite> LoadLevelReviewSprite(int levelNumber);
    int SelectedLevel() const { return _selectedLevel; }
    const std::vector<LobbyToolkitLevelItem*>& LevelItems() const { return _levelItems; }
    bool MatchLoadInFlight() const { return _matchLoadInFlight; }
    bool HostBeginInFlight() const { return _hostBeginInFlight; }
    bool StartInFlight() const { return _startInFlight; }
    bool LeaveInFlight() const { return _leaveInFlight; }
    double MatchConnectStartedAt() const { return _matchConnectStartedAt; }

    // ---- engine callbacks ----
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- reads for the scene and for tests ----
    Platform::UI::Document::UIDocument* Document() const { return _document; }
    Platform::UI::Document::Element* ToolkitRoot() const { return _toolkitRoot; }
    Platform::UI::Document::Element* SafeArea() const { return _safeArea; }
    const std::vector<LobbyToolkitPlayerSlot*>& PlayerSlots() const { return _playerSlots; }
    const std::map<std::string, int>& UidToSlot() const { return _uidToSlot; }
    bool IsSoloMode() const { return _soloMode; }
    bool MultiplayerConnectFailed() const { return _multiplayerConnectFailed; }
    Intent LastAttemptedIntent() const { return _lastAttemptedIntent; }
    int ConnectGeneration() const { return _connectGeneration; }
    bool IsOwnerView() const { return _isOwnerView; }
    bool IsCovered() const { return _toolkitCovered; }
    bool PreserveLobbyForCoLoad() const { return _preserveLobbyForCoLoad; }
    // A co-load of the match scene took the route (set by the match start).
    void SetMatchLoadInFlight(bool inFlight) { _matchLoadInFlight = inFlight; }
    void SetPreserveLobbyForCoLoad(bool preserve) { _preserveLobbyForCoLoad = preserve; }

private:
    struct BoundText {
        Platform::UI::Document::TextElement* label = nullptr;
        std::weak_ptr<const bool> life;
        TextFunction text;
    };

    // build
    void BuildToolkit();
    void ConnectToolkitTree();
    template <typename T>
    T* Require(const std::string& name);
    Platform::UI::Document::Button* Wire(const std::string& name, const char* key, std::function<void()> action);
    Platform::UI::Document::Button* WireIcon(const std::string& name, const std::string& iconPath,
                                             std::function<void()> action);
    void BindToolkit(Platform::UI::Document::TextElement* label, const std::string& key);
    void BindToolkitDynamic(Platform::UI::Document::TextElement* label, TextFunction text);
    void DisposeToolkit();

    // connect
    static Platform::Async::Task<void> ConnectProductLobbyAsync(LobbyScreen* self, std::shared_ptr<bool> alive,
                                                                int generation,
                                                                Platform::Async::CancellationToken token);
    bool IsCurrentConnect(const std::shared_ptr<bool>& alive, int generation,
                          const Platform::Async::CancellationToken& token) const;
    void HookProductLobbyEvents(Hobnook::Net::Session::ProductLobbySession& session);
    void OnConnectFailed(const std::string& error, bool threw, bool wasRejoin);
    void OnConnectJoined(const std::string& lobbyId, bool mapOk);
    void ShowConnectFailStatus(const std::string& message, const std::string& error);
    Platform::Engine::Routine ResolveHeldRevealAfterJoin();
    Platform::Async::Task<void> LeaveAndReturnToMenuAsync();
    void NavigateToMainMenu();
    bool IsStickyJoin() const;
    void PutSeat(int index, const LobbyRosterRules::Seat& seat);

    // ---- document ----
    Platform::UI::Document::UIDocument* _document = nullptr;
    Platform::UI::Document::Element* _toolkitRoot = nullptr;
    Platform::UI::Document::Element* _safeArea = nullptr;
    std::vector<BoundText> _toolkitBindings;
    Platform::Engine::Rect _lastSafeArea{-1.0f, -1.0f, -1.0f, -1.0f};
    Platform::Engine::Vector2 _lastScreenSize{-1.0f, -1.0f};
    bool _toolkitSubscribed = false;
    int _localeToken = 0;
    std::uint64_t _socialToken = 0;
    bool _toolkitCovered = false;
    Platform::UI::Document::Element* _storyPreview = nullptr;
    Platform::UI::Document::Label* RoomIdLabel = nullptr;
    Platform::UI::Document::Button* CopyRoomIdButton = nullptr;
    Platform::UI::Document::Button* StartGameButton = nullptr;
    Platform::UI::Document::Label* ReadyLabel = nullptr;
    Platform::UI::Document::Button* LeaveRoomButton = nullptr;
    Platform::UI::Document::TextField* MessageInput = nullptr;
    Platform::UI::Document::Button* MuteMicButton = nullptr;
    Platform::UI::Document::Button* MuteVolumeButton = nullptr;
    Platform::UI::Document::Button* InfoButton = nullptr;
    std::vector<LobbyToolkitPlayerSlot*> _playerSlots;
    Platform::UI::Document::Element* OwnerLevelView = nullptr;
    Platform::UI::Document::Element* ClientLevelView = nullptr;
    Platform::UI::Document::Label* ClientLevelLabel = nullptr;
    Platform::UI::Document::Element* MapReviewView = nullptr;
    Platform::UI::Document::Element* _playerRow = nullptr;
    int _visibleSlotCount = MaxSlots;
    int _selectedLevel = 1;
    std::map<std::string, int> _uidToSlot;
    Platform::UI::Document::Label* _lobbyStatusLabel = nullptr;
    Platform::UI::Document::Button* _retryJoinButton = nullptr;

    // ---- room ----
    std::unique_ptr<Platform::Async::CancellationSource> _lobbyConnectCts;
    int _connectGeneration = 0;
    bool _usingProductLobby = false;
    Hobnook::Net::Session::ProductLobbySession* _hookedSession = nullptr;
    std::vector<std::uint64_t> _sessionSubscriptions;
    bool _leaveInFlight = false;
    bool _startInFlight = false;
    bool _convertingToSolo = false;
    bool _matchLoadInFlight = false;
    bool _hostBeginInFlight = false;
    bool _preserveLobbyForCoLoad = false;
    bool _soloMode = false;
    bool _localReadySolo = false;
    bool _multiplayerConnectFailed = false;
    bool _wasInProductLobby = false;
    bool _lobbyTerminationCleaned = false;
    bool _destroyed = false;
    Intent _lastAttemptedIntent = Intent::Host;
    bool _isOwnerView = true;
    bool _showingCustomMap = false;
    static inline Platform::Device::IClipboard* _clipboardDevice = nullptr;
    static inline std::function<LocalIdentity()> _identityProvider;
    static LocalIdentity CurrentLocalIdentity();

    // ---- match start, leave and level picker ----
    std::vector<LobbyToolkitLevelItem*> _levelItems;
    Platform::UI::Document::Element* LevelListContent = nullptr;
    Platform::UI::Document::ScrollView* _levelScroll = nullptr;
    Platform::UI::Document::Image* _storyImage = nullptr;
    Platform::UI::Document::Label* _storyTitle = nullptr;
    Platform::UI::Document::Label* _storyStars = nullptr;
    Platform::UI::Document::Label* _storyCondition = nullptr;
    Platform::UI::Document::Element* _levelTitle = nullptr;
    double _matchConnectStartedAt = -1.0;
    bool _staleResetInFlight = false;
    bool _hostMapCheckInFlight = false;
    LobbyGateLogOnce _lastBeginGate;

    // ---- voice ----
    Platform::UI::Document::Image* _micIcon = nullptr;
    Platform::UI::Document::Image* _volumeIcon = nullptr;
    bool _isMicMuted = true;
    bool _isVolumeMuted = false;
    bool _voiceChatEnabled = false;
    std::uint64_t _voiceActiveToken = 0;
    bool _voiceActiveSubscribed = false;
    Hobnook::Net::Voice::IVoiceChatService* _talkingBound = nullptr;
    std::weak_ptr<const void> _talkingBoundLifetime;
    std::uint64_t _talkingToken = 0;

    // ---- level purchase ----
    Platform::Engine::Handle<BuyLevelPopup> _buyLevelPopup;
    Platform::Engine::Handle<BeginnerBundlePopup> _beginnerBundlePopup;
    static inline LevelRecipeSource _levelRecipeSource;

    // ---- invite ----
    Platform::Engine::Handle<InviteFriendPopup> _inviteFriendPopup;

    // ---- custom-map agreement ----
    std::string _hostEntitlementMapId;
    std::string _confirmedAgreementMapId;
    std::string _confirmedAgreementHash;
    int _mapCapabilityGeneration = 0;
    bool _mapCapabilityProbeInFlight = false;
    std::string _probeCapabilityMapId;
    std::string _probeCapabilityHash;
    std::string _localCapabilityMapId;
    std::string _localCapabilityHash;
    CapabilityStatus _localCapabilityStatus = CapabilityStatus::Unknown;
    bool _localCapabilityExplicitDenied = false;
    std::string _localVerifiedCapabilityJson;
    std::string _lastCapabilityDenialNotice;
    int _customStartGeneration = 0;
    int _mapReviewGeneration = 0;
    std::shared_ptr<Platform::Render::Sprite> _mapReviewRuntimeSprite;
    std::shared_ptr<Platform::Render::Texture2D> _mapReviewRuntimeTexture;
    Platform::UI::Document::Label* MapNameLabel = nullptr;
    Platform::UI::Document::Label* MapCreatorLabel = nullptr;
    Platform::UI::Document::Image* MapReviewImage = nullptr;
    bool HostAgreementCancelled(const Hobnook::Net::Session::ProductLobbySession* session) const;

    // Shared with every running continuation: false once the screen goes.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace HN::UI::Screens
