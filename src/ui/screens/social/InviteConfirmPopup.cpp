/*
 * Takes a room invite from its arrival to the join. ShowInvite filters it through the match gate,
 * the versus gate and the repeat check, then fills the popup's fields and puts it on screen.
 * Accept runs the static AcceptJoinRoom, which checks both gates again, closes a timed gate,
 * stores the join intent and loads the lobby, in that order. The hooks and that timed gate belong
 * to the process rather than to a popup, so a join that starts without the prompt meets the same
 * gate.
 */
#include "ui/screens/social/InviteConfirmPopup.h"

#include "core/Loc.h"
#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/social/InviteSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "shell/SceneRouter.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/SocialScreenText.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Voice::InviteSession;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

constexpr const char* SampleSender = "Chef";
constexpr const char* SampleMode = "TwoPlayers";

// State shared by the static calls. An empty function selects the default behaviour, and the time
// is the Unix second before which a further join is refused, so 0 leaves the gate open.
struct Hooks {
    InviteConfirmPopup::UnixClock clock;
    InviteConfirmPopup::MatchProbe matchProbe;
    InviteConfirmPopup::LobbyLoader lobbyLoader;
    double acceptJoinBusyUntilUnix = 0.0;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

double NowUnix() {
    const auto& clock = TheHooks().clock;
    return clock ? clock() : InviteSession::NowUnix();
}

// Without a UI manager this answers false, so invites are then treated as arriving outside a
// match.
bool DefaultMatchProbe() {
    const UIManager* manager = UIManager::Existing();
    return manager != nullptr && manager->IsGameScene();
}

// An injected loader replaces the router completely. With neither, the intent set by the caller
// stays in place and only a warning is logged.
void LoadLobby() {
    if (const auto& loader = TheHooks().lobbyLoader) {
        loader();
        return;
    }
    if (Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance()) {
        router->LoadLobby();
        return;
    }
    Log::Warning("[InviteConfirmPopup] SceneRouter missing — intent set, no LoadLobby");
}

}  // namespace

GameObject* InviteConfirmPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<InviteConfirmPopup>("InviteConfirmPopup", &parent, PanelSize, true);
    // Hiding must not destroy the object, because the next invite is shown on this same Instance.
    popup->DestroyWhenHidden = false;
    Instance = popup;
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    FriendUiKit::SkinPanel(panel);
    panel->SetAnchoredPosition({0.0f, 37.5f});

    Canvas::Text* message = FriendUiKit::CreateTitleWhite("Label", panel, "", 32.0f);
    // Markup in a player's name must not be interpreted: "<color=red>Ann</color>" appears with its
    // tags instead of colouring the label.
    message->richText = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(message->GetGameObject()), {0.5f, 1.0f},
                             {335.0f, 153.0f}, {0.0f, -39.0f});
    popup->MessageLabel = message;

    Canvas::Image* frame = HNNineSlice::CreateNineImage("Accept", panel, FriendUiKit::Btn01Blue, 20.0f);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    HNUIFactory::SetAnchored(frameRect, {0.5f, 0.0f}, {152.0f, 70.0f}, {0.0f, 51.0f});
    Canvas::Text* caption = FriendUiKit::CreateTitleWhite("Label", frameRect, "Accept", 30.0f);
    Canvas::RectTransform::Of(caption->GetGameObject()).Stretch(0.0f, 17.0f, 0.0f, 0.0f);
    Loc::Bind(caption, "Accept");
    // The click callback holds a handle, not a raw pointer, so a press that arrives after the
    // popup is destroyed finds null and does nothing.
    Handle<InviteConfirmPopup> self(popup);
    Canvas::Button* accept = HNNineSlice::CreateFlatButton(frameRect, [self] {
        if (InviteConfirmPopup* live = self.Get()) {
            live->OnAcceptPressed();
        }
    });
    frame->GetGameObject().AddComponent<HNButtonScale>();
    popup->AcceptButton = accept;

    popup->SenderName = SampleSender;
    popup->CurrentMode = SampleMode;
    popup->RenderMessage();
    // The sample values serve only the first render. Once they are cleared, and with CurrentRoomId
    // still empty, the hidden prompt holds no invite and OnAcceptPressed would refuse to join.
    popup->SenderName.clear();
    popup->CurrentMode.clear();
    popup->GetGameObject().SetActive(false);
    return &popup->GetGameObject();
}

void InviteConfirmPopup::RegisterBuilder() {
    HNUIScreenRegistry::Register("InviteConfirmPopup", &InviteConfirmPopup::Build);
}

void InviteConfirmPopup::ShowInvitePopup(const std::string& roomId, const std::string& mode,
                                         const std::string& fromUserName, const std::string& senderUid) {
    if (Instance == nullptr) {
        Log::Error("[InviteConfirmPopup] No instance available — bootstrap on MainMenu");
        return;
    }
    Instance->ShowInvite(roomId, mode, fromUserName, senderUid);
}

int InviteConfirmPopup::CurrentStoryLevel() {
    return StoryLevelProvider ? StoryLevelProvider() : 0;
}

// Decided by the mode, the player's level and the required level of 2: "TwoVsTwo" is refused at
// level 0 and passes at 2, while "Coop" passes at 0.
bool InviteConfirmPopup::PassesPvpGate(const std::string& mode) {
    return InviteSession::IsPvpInviteAllowed(mode, CurrentStoryLevel(), PvpUnlockStoryLevel);
}

bool InviteConfirmPopup::IsInMatchScene() {
    const MatchProbe& probe = TheHooks().matchProbe;
    return probe ? probe() : DefaultMatchProbe();
}

void InviteConfirmPopup::ShowInvite(const std::string& roomId, const std::string& mode,
                                    const std::string& fromUserName, const std::string& senderUid) {
    // Both gates return before any field changes, so a refused invite leaves an invite already on
    // screen untouched.
    if (IsInMatchScene()) {
        Log::Info("[InviteConfirmPopup] suppress invite during match");
        return;
    }
    if (!PassesPvpGate(mode)) {
        Log::Info("[InviteConfirmPopup] PvP invite blocked — story level too low");
        Utils::SpawnNotification(Loc::Tr("PvP mode requires level 2 completion"), ToastSeconds);
        return;
    }
    // The name stands for the sender when no uid came with the invite, so that two senders without
    // uids can still give different keys for one room.
    const std::string sender = !senderUid.empty() ? senderUid : fromUserName;
    const std::string key = InviteSession::DedupeKey(roomId, sender);
    // An invite counts as a repeat only while its prompt is visible and unanswered. After the
    // prompt is closed, the same room and sender bring it up again.
    if (GetGameObject().ActiveInHierarchy() && key == _lastDedupeKey && !_joinRequested) {
        Log::Info("[InviteConfirmPopup] dedupe — same invite already shown");
        return;
    }
    _joinRequested = false;
    _lastDedupeKey = key;
    ++_showGen;
    CurrentRoomId = roomId;
    CurrentMode = mode;
    SenderName = fromUserName;
    SenderUid = senderUid;
    // A successful Accept hides the popup with the button still disabled, so each new invite has
    // to enable it again.
    SetAcceptInteractable(true);
    RenderMessage();
    Hobnook::Telemetry::AnalyticsEvents::TrackRoomInvitePromptShown(
        Hobnook::Net::Session::ProductLobbySession::ShortId(roomId), mode);
    // With a manager the prompt joins its popup stack; without one it shows itself directly.
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(this, 0);
    } else {
        Show();
    }
}

void InviteConfirmPopup::RenderMessage() {
    // The sender's name comes from another player: the label shows it as it is.
    Handle<InviteConfirmPopup> self(this);
    // The callback reads the fields when it runs instead of capturing their text, so it gives the
    // current sender and mode. The handle covers a callback that runs after the popup is gone.
    Loc::BindDynamic(MessageLabel.Get(), [self] {
        const InviteConfirmPopup* live = self.Get();
        if (live == nullptr) {
            return std::string();
        }
        return Loc::Tr(MessageFormat, {live->SenderName, live->CurrentMode});
    });
}

void InviteConfirmPopup::SetAcceptInteractable(bool interactable) {
    if (Canvas::Button* button = AcceptButton.Get()) {
        button->interactable = interactable;
    }
}

void InviteConfirmPopup::OnAcceptPressed() {
    if (_joinRequested) {
        return;
    }
    if (CurrentRoomId.empty()) {
        Log::Error("[InviteConfirmPopup] No room ID to join");
        return;
    }
    // Set before the join starts, so a second press returns at the top of this method and a
    // sender-name update is refused from here on.
    _joinRequested = true;
    ++_showGen;
    SetAcceptInteractable(false);
    Handle<InviteConfirmPopup> self(this);
    const bool started = AcceptJoinRoom(CurrentRoomId, CurrentMode, SenderUid);
    // Loading the lobby may destroy this popup, so the handle is asked again before any member is
    // touched.
    InviteConfirmPopup* live = self.Get();
    if (live == nullptr) {
        return;
    }
    if (started) {
        live->Hide();
        return;
    }
    // A refused join leaves the prompt open, and clearing the flag lets the player press Accept
    // again.
    live->_joinRequested = false;
    live->SetAcceptInteractable(true);
}

bool InviteConfirmPopup::AcceptJoinRoom(const std::string& roomId, const std::string& mode,
                                        const std::string& senderUid) {
    if (roomId.empty()) {
        Log::Error("[InviteConfirmPopup] AcceptJoinRoom: empty room id");
        return false;
    }
    // Checked again although ShowInvite did so, because a match may have begun while the prompt
    // was open and because this call can be made without the prompt.
    if (IsInMatchScene()) {
        Log::Info("[InviteConfirmPopup] AcceptJoinRoom blocked during match");
        Utils::SpawnNotification("Cannot join a room during a match", ToastSeconds);
        return false;
    }
    if (!PassesPvpGate(mode)) {
        Utils::SpawnNotification(Loc::Tr("PvP mode requires level 2 completion"), ToastSeconds);
        return false;
    }
    const double now = NowUnix();
    Hooks& hooks = TheHooks();
    if (now < hooks.acceptJoinBusyUntilUnix) {
        Log::Info("[InviteConfirmPopup] AcceptJoinRoom gated (double-join busy)");
        return false;
    }
    // Closed only after every refusal has been passed, so a refused attempt does not delay the
    // next one. A join at 5000 sets 5003: a call at 5001 is refused, one at 5003 goes through.
    hooks.acceptJoinBusyUntilUnix = now + AcceptJoinBusySeconds;
    const std::string shortId = Hobnook::Net::Session::ProductLobbySession::ShortId(roomId);
    Hobnook::Telemetry::AnalyticsEvents::TrackFriendInviteAccepted(shortId, mode, senderUid);
    Hobnook::Net::Session::LobbySessionIntent::SetJoinById(
        roomId, mode, SocialScreenText::EqualsIgnoreCase(mode, "TwoVsTwo"));
    Log::Info("[InviteConfirmPopup] AcceptJoinRoom id=" + shortId + " mode=" + mode);
    // The intent has to be stored before the load begins. The load also comes last because the
    // string references may point into a popup that it destroys.
    LoadLobby();
    return true;
}

bool InviteConfirmPopup::TryUpdateSenderName(const std::string& roomId, const std::string& senderUid,
                                             const std::string& username) {
    InviteConfirmPopup* popup = Instance;
    if (popup == nullptr) {
        return false;
    }
    const std::string name = SocialScreenText::Trim(username);
    if (name.empty() || !popup->GetGameObject().ActiveInHierarchy() || popup->_joinRequested) {
        return false;
    }
    // A name that arrives late may belong to an invite that has since been replaced, so both the
    // key and the room must match the one on screen.
    if (InviteSession::DedupeKey(roomId, senderUid) != popup->_lastDedupeKey ||
        popup->CurrentRoomId != roomId) {
        return false;
    }
    // Needed for an invite without a uid, whose key was built from the name: an update with uid
    // "Ann" would match the key of a sender named "Ann", yet it is refused here because SenderUid
    // is empty.
    if (!senderUid.empty() && senderUid != popup->SenderUid) {
        return false;
    }
    popup->SenderName = name;
    popup->RenderMessage();
    return true;
}

void InviteConfirmPopup::ResetAcceptJoinGate() {
    TheHooks().acceptJoinBusyUntilUnix = 0.0;
}

void InviteConfirmPopup::SetClock(UnixClock clock) {
    TheHooks().clock = std::move(clock);
}
void InviteConfirmPopup::SetMatchProbe(MatchProbe probe) {
    TheHooks().matchProbe = std::move(probe);
}
void InviteConfirmPopup::SetLobbyLoader(LobbyLoader loader) {
    TheHooks().lobbyLoader = std::move(loader);
}

void InviteConfirmPopup::ResetStatics() {
    // Only the pointer is dropped; the popup object itself is not destroyed here.
    Instance = nullptr;
    StoryLevelProvider = [] { return 0; };
    TheHooks() = Hooks{};
}

void InviteConfirmPopup::Hide() {
    // Every hide moves the generation on, so a value read while the prompt was showing no longer
    // matches afterwards.
    ++_showGen;
    BasePopupPanel::Hide();
}

void InviteConfirmPopup::HideImmediately() {
    ++_showGen;
    BasePopupPanel::HideImmediately();
}

void InviteConfirmPopup::OnDestroy() {
    ++_showGen;
    // Another popup may have been built since and become Instance; destroying the older one must
    // not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

}  // namespace HN::UI::Screens
