/*
 * Runs one lobby slot, which switches between an invite view and a player view. SetInviteMode and
 * SetPlayer choose the view, and _playerName decides whether the slot counts as occupied.
 * SetPlayer resets the kick button and leaves both uids alone, so SetKickChrome, BindUid and
 * BindSocialUid belong after it. The portrait shows a live preview when the shared factory has a
 * model for the skin, and otherwise a flat picture. Friend requests run as detached coroutines
 * that may outlast the player they were meant for, or the slot itself.
 */
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"

#include "core/Loc.h"
#include "net/session/LobbyMatchPolicy.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScheduledItem.h"
#include "platform/async/DetachedTask.h"
#include "ui/screens/lobby/ILobbyCharacterPreview.h"
#include "ui/screens/lobby/LobbyFriendRequestOrchestrator.h"
#include "ui/screens/lobby/LobbyPlayerSkinResolver.h"
#include "ui/screens/lobby/LobbySprites.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Visibility = LobbyToolkitVisibility;

namespace {

// One pointer shared by all slots, returned by reference so that the same function serves reading
// and setting. It is not owned: whoever sets it must keep the factory alive or set null first.
ILobbyCharacterPreviewFactory*& PreviewFactory() {
    static ILobbyCharacterPreviewFactory* factory = nullptr;
    return factory;
}

template <typename T>
T* AddPart(Doc::Element& parent, const std::string& className) {
    T* part = parent.AddNew<T>();
    part->AddToClassList(className);
    return part;
}

// Names and messages come from other players: shown as typed, never as markup.
Doc::Label* AddOutsideText(Doc::Element& parent, const std::string& className) {
    Doc::Label* label = AddPart<Doc::Label>(parent, className);
    label->SetRichText(false);
    return label;
}

}  // namespace

LobbyToolkitPlayerSlot* LobbyToolkitPlayerSlot::Create(Doc::Element& parent, Platform::Engine::GameObject* owner,
                                                        std::function<void()> inviteAction) {
    return parent.AddNew<LobbyToolkitPlayerSlot>(owner, std::move(inviteAction));
}

LobbyToolkitPlayerSlot::LobbyToolkitPlayerSlot(Platform::Engine::GameObject* owner, std::function<void()> inviteAction)
    : _owner(owner), _inviteAction(std::move(inviteAction)) {
    // Build comes first because the next two calls write to the parts it creates. _canInvite
    // starts false, so a new slot shows neither view until SetInviteAvailable(true).
    Build();
    RefreshLocale();
    SetInviteMode();
}

// Defined here, where ILobbyCharacterPreview is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
LobbyToolkitPlayerSlot::~LobbyToolkitPlayerSlot() = default;

void LobbyToolkitPlayerSlot::SetPreviewFactory(ILobbyCharacterPreviewFactory* factory) { PreviewFactory() = factory; }

void LobbyToolkitPlayerSlot::Build() {
    AddToClassList("player-slot");
    _playerView = AddPart<Doc::Element>(*this, "player-view");
    _message = AddOutsideText(*_playerView, "message-bubble");
    _portrait = AddPart<Doc::Image>(*_playerView, "portrait");
    _portrait->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    _name = AddOutsideText(*_playerView, "player-name");
    Doc::Element* badges = AddPart<Doc::Element>(*_playerView, "player-badges");
    _host = AddPart<Doc::Label>(*badges, "badge");
    _host->AddToClassList("host-badge");
    _ready = AddPart<Doc::Label>(*badges, "badge");
    _ready->AddToClassList("ready-check");
    _speaking = AddPart<Doc::Image>(*badges, "speaking-icon");
    _speaking->SetTint(SpeakingTint);
    Doc::Element* actions = AddPart<Doc::Element>(*_playerView, "player-actions");
    _kick = AddPart<Doc::Button>(*actions, "kick-button");
    _kick->Clicked.Subscribe([this] { OnKickPressed(); });
    _addFriend = AddPart<Doc::Button>(*actions, "add-friend-button");
    _addFriend->Clicked.Subscribe([this] { OnAddFriendPressed(); });
    _inviteView = AddPart<Doc::Element>(*this, "invite-view");
    _invite = AddPart<Doc::Button>(*_inviteView, "invite-button");
    _invite->Clicked.Subscribe([this] { OnInvitePressed(); });
    SetSpeaking(false);
    SetTeamColor(std::nullopt);
}

void LobbyToolkitPlayerSlot::RefreshLocale() {
    _host->SetText(Loc::Tr("Host"));
    _ready->SetText(Loc::Tr("READY"));
    _kick->SetText(Loc::Tr("Kick"));
    _addFriend->SetText(Loc::Tr("Add Friend"));
    _invite->SetText("+ " + Loc::Tr("Invite Friend"));
}

void LobbyToolkitPlayerSlot::SetInviteMode() {
    // The state is cleared before the chrome is refreshed, since RefreshAddFriendChrome reads
    // IsOccupied. _canInvite survives, so the invite view returns only if inviting is still
    // allowed.
    _animal.reset();
    _playerName.reset();
    _socialUid.clear();
    _boundUid.clear();
    StopMessageTimer();
    Visibility::SetActive(_message, false);
    Visibility::SetActive(_playerView, false);
    Visibility::SetActive(_inviteView, _canInvite);
    RefreshAddFriendChrome();
    ReleasePreview();
}

void LobbyToolkitPlayerSlot::SetPlayer(const std::string& name, const std::string& skinId, bool ready, bool isHost,
                                       const std::string& hatId, const std::string& glassesId) {
    // The name alone tells players apart here, so a change of skin or ready state leaves the
    // bubble up.
    if (!_playerName.has_value() || *_playerName != name) {
        Visibility::SetActive(_message, false);
        StopMessageTimer();
    }
    _playerName = name;
    // Worked out before _animal is overwritten. A slot without a preview tries again on every
    // fill, so a factory set later is picked up by the next SetPlayer.
    const bool newModel = !_animal.has_value() || *_animal != skinId || _preview == nullptr;
    _animal = skinId;
    GetStyle().backgroundImage = LobbyPlayerSkinResolver::CardBackgroundPath(skinId);
    MarkStyleWritten("background-image");
    Visibility::SetActive(_playerView, true);
    Visibility::SetActive(_inviteView, false);
    _name->SetText(name);
    _name->SetTooltip(name);
    Visibility::SetActive(_host, isHost);
    Visibility::SetActive(_ready, ready);
    // Each fill hides the kick button; SetKickChrome has to bring it back.
    Visibility::SetActive(_kick, false);
    RefreshAddFriendChrome();
    if (newModel) {
        ShowCharacter(skinId);
    }
    // Accessories go on at every fill, even when the model stays, because the hat or glasses may
    // have changed alone. The padding drops from the 1.15 given at Attach to 1.1.
    if (_preview != nullptr) {
        _preview->PreviewAccessories(hatId, glassesId);
        _preview->SetFramePadding(DressedFramePadding);
        _portrait->SetSource(_preview->TexturePath());
        _portrait->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
    }
}

void LobbyToolkitPlayerSlot::ShowCharacter(const std::string& skinId) {
    const std::string normalized = LobbyPlayerSkinResolver::NormalizeSkinId(skinId);
    ILobbyCharacterPreviewFactory* factory = PreviewFactory();
    if (factory != nullptr && factory->HasModel(normalized)) {
        // An existing preview is reused for a new skin; Attach runs only when there is none.
        if (_preview == nullptr) {
            _preview = factory->Attach(_owner, PreviewFramePadding);
        }
        if (_preview != nullptr) {
            _preview->ShowModel(normalized);
            _portrait->SetSource(_preview->TexturePath());
            return;
        }
    }
    // Reached without a factory, without a model, or when Attach gave nothing. Releasing also
    // clears the portrait's source, so the flat picture must be set afterwards.
    ReleasePreview();
    // The flat portrait: the character's picture, or nothing when it has none.
    const std::string animal = HNUIAssets::CharacterIconName(skinId);
    const bool hasPicture = !animal.empty() && LobbySprites::LoadCharacterIcon(skinId) != nullptr;
    _portrait->SetSource(hasPicture ? "UI/CharacterIcons/" + animal : std::string());
    _portrait->SetUvRect({0.0f, 0.0f, 1.0f, 1.0f});
}

void LobbyToolkitPlayerSlot::ReleasePreview() {
    // The portrait lets go of the preview's texture path before the preview is destroyed.
    _portrait->SetSource({});
    _preview.reset();
}

void LobbyToolkitPlayerSlot::SetInviteAvailable(bool available) {
    if (available == _canInvite) {
        return;
    }
    // Remembered even while a player is in the slot; SetInviteMode applies it once the slot
    // empties.
    _canInvite = available;
    Visibility::SetActive(_inviteView, available && !IsOccupied());
}

void LobbyToolkitPlayerSlot::SetKickChrome(bool localIsOwner, bool slotIsHost) {
    Visibility::SetActive(
        _kick, IsOccupied() && Hobnook::Net::Session::LobbyMatchPolicy::ShouldShowKickChrome(localIsOwner, slotIsHost));
}

void LobbyToolkitPlayerSlot::RefreshAddFriendChrome() {
    if (_disposed || !IsOccupied()) {
        Visibility::SetActive(_addFriend, false);
        _addFriend->SetEnabled(false);
        return;
    }
    // Asked afresh each time: a friendship that arrived through the social cache hides it.
    const LobbyFriendRequestOrchestrator& requests = LobbyFriendRequestOrchestrator::Shared();
    // CanSend decides whether the button shows, IsBusy only whether it can be pressed, so a
    // running request leaves it visible but greyed out.
    const bool can = requests.CanSend(_socialUid);
    Visibility::SetActive(_addFriend, can);
    _addFriend->SetEnabled(can && !requests.IsBusy(_socialUid));
}

void LobbyToolkitPlayerSlot::OnAddFriendPressed() {
    if (_disposed || !IsOccupied()) {
        return;
    }
    // A click handler cannot await, so the task runs detached and has to check for itself that the
    // slot still exists.
    Platform::Async::DetachedTask::Start("lobby slot friend request", SendFriendRequestAsync());
}

Platform::Async::Task<void> LobbyToolkitPlayerSlot::SendFriendRequestAsync() {
    if (_disposed || !IsOccupied()) {
        co_return;
    }
    // The uid is copied because the slot may be bound to somebody else during the wait.
    const std::string target = _socialUid;
    const std::weak_ptr<const bool> life = LifeToken();
    const Platform::Async::Task<LobbyFriendRequestResult> request =
        LobbyFriendRequestOrchestrator::Shared().SendAsync(target);
    RefreshAddFriendChrome();  // busy now: disabled until the answer
    const LobbyFriendRequestResult result = co_await request;
    // The life token is tested first: if the slot is gone, reading _disposed would touch freed
    // memory.
    if (life.expired() || _disposed) {
        co_return;
    }
    LobbyFriendRequestOrchestrator::Notify(result.Outcome, result.Error);
    // Refreshes for whoever is in the slot now. The button is then hidden on account of the answer
    // only if the social uid is still the one the request went to.
    RefreshAddFriendChrome();
    if (result.HideAction() && _socialUid == target) {
        Visibility::SetActive(_addFriend, false);
    }
}

void LobbyToolkitPlayerSlot::BindUid(const std::string& uid) {
    _boundUid = uid;
    RefreshAddFriendChrome();
}

void LobbyToolkitPlayerSlot::BindSocialUid(const std::string& uid) {
    _socialUid = uid;
    RefreshAddFriendChrome();
}

void LobbyToolkitPlayerSlot::SetSpeaking(bool speaking) {
    // The LobbySprites paths are relative to the UI sprite root, hence the prefix.
    _speaking->SetSource("UI/" + std::string(speaking ? LobbySprites::VolumeOn : LobbySprites::VolumeMute));
}

void LobbyToolkitPlayerSlot::SetVoiceChatVisible(bool visible) { Visibility::SetActive(_speaking, visible); }

void LobbyToolkitPlayerSlot::SetTeamColor(std::optional<Platform::Engine::Color> color) {
    _name->GetStyle().color = color.value_or(DefaultNameColor);
    _name->MarkStyleWritten("color");
}

void LobbyToolkitPlayerSlot::ShowMessage(const std::string& text) {
    _message->SetText(text);
    Visibility::SetActive(_message, true);
    // Without this the older timer would cut the new message short: messages at 0 s and 3 s would
    // hide at 5 s instead of 8 s.
    StopMessageTimer();
    // The callback captures just the label, not the slot.
    Doc::Label* bubble = _message;
    _messageTimer = Schedule([bubble] { Visibility::SetActive(bubble, false); });
    _messageTimer->StartingIn(MessageMilliseconds);
}

void LobbyToolkitPlayerSlot::Dispose() {
    // Set first, so that a friend request still waiting for its answer returns without touching
    // the interface.
    _disposed = true;
    StopMessageTimer();
    ReleasePreview();
}

void LobbyToolkitPlayerSlot::OnKickPressed() {
    // Until BindUid has supplied a uid there is nobody to name to the handler, and the press does
    // nothing.
    if (!_boundUid.empty() && _kickHandler) {
        _kickHandler(_boundUid);
    }
}

void LobbyToolkitPlayerSlot::OnInvitePressed() {
    // Checked again on the press itself, so a click raised while the invite view is hidden invites
    // nobody.
    if (_canInvite && !IsOccupied() && _inviteAction) {
        _inviteAction();
    }
}

void LobbyToolkitPlayerSlot::StopMessageTimer() {
    // Resetting the pointer makes repeated calls harmless, such as SetInviteMode followed by
    // Dispose.
    if (_messageTimer != nullptr) {
        _messageTimer->Pause();
        _messageTimer.reset();
    }
}

}  // namespace HN::UI::Screens
