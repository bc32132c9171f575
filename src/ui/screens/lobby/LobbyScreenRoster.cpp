// The room as the lobby screen shows it: the room id line and its copy, the
// visible slots, who sits where, and the solo placeholder.
#include "core/Loc.h"
#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "platform/async/DetachedTask.h"
#include "platform/device/IClipboard.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"

namespace HN::UI::Screens {

using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Lobby::LobbyMemberSnapshot;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbySession;
using Platform::Engine::Log;
using Visibility = LobbyToolkitVisibility;

// Handles entering, changing and losing the room. Loss is recognised by comparing the session with
// _wasInProductLobby, the state remembered from the previous call.
void LobbyScreen::OnProductLobbyChanged() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (_destroyed || session == nullptr) {
        return;
    }
    const bool inLobby = session->IsInLobby();
    // Only an unexpected loss takes this branch. During a deliberate leave, a solo conversion or a
    // match load the room may vanish as planned, and the player must not be sent to the menu.
    if (_wasInProductLobby && !inLobby && !_leaveInFlight && !_preserveLobbyForCoLoad && !_matchLoadInFlight &&
        !_convertingToSolo) {
        std::string message;
        // The callback writes to a local by reference and the text is read right after the call,
        // so this relies on the callback running before the call returns. If no message is
        // pending, a general one is used.
        session->ConsumePendingDisconnectToast([&message](const std::string& text) { message = text; });
        if (message.empty()) {
            message = "Left the lobby";
        }
        ShowLobbyToast(message);
        Utils::SpawnNotification(message, LostRoomToastSeconds);
        // Cleared before navigating, so another change event during the way to the menu does not
        // repeat the notice.
        _wasInProductLobby = false;
        NavigateToMainMenu();
        return;
    }
    _wasInProductLobby = inLobby;
    if (!inLobby) {
        return;
    }
    const std::string code = session->CurrentRoomCode();
    // Without a short room code the lobby id is shown instead, so the player still has something
    // to copy.
    SetRoomId(code.empty() ? session->LobbyId() : code);
    SetOwnerView(session->ResolveIsOwner());
    FlushPendingDisconnectToast();
    Platform::Async::DetachedTask::Start("lobby map review", RefreshCustomMapReviewFromRoomAsync());
    if (session->TryGetCompleteCustomMapAgreement().has_value()) {
        Platform::Async::DetachedTask::Start("lobby map access check",
                                             EnsureLocalMapDownloadCapabilityAsync(session, true));
    }
}

void LobbyScreen::FlushPendingDisconnectToast() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    // Called from both the lobby and the member update, so whichever comes first shows the
    // message.
    if (session == nullptr) {
        return;
    }
    // Handing the message over consumes it: the next render does not show it again.
    session->ConsumePendingDisconnectToast([this](const std::string& message) {
        if (message.empty()) {
            return;
        }
        ShowLobbyToast(message);
        Utils::SpawnNotification(message, LostRoomToastSeconds);
    });
}

void LobbyScreen::OnProductMembersChanged() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (_destroyed || session == nullptr) {
        return;
    }
    // Must come before the roster is applied, because the slot count there is resolved from
    // ModeLabel, which this call may fill in.
    RestoreTwoVsTwoIntentFromRoom();
    const bool owner = session->ResolveIsOwner();
    const std::vector<LobbyMemberSnapshot> members = session->GetMembers();
    // An invalid local user is passed as an empty id instead of the text form of an invalid one.
    ApplyProductRoster(members, session->LocalUser().IsValid() ? session->LocalUser().ToString() : std::string(),
                       owner);
    RefreshReadyButtonLabel();
    FlushPendingDisconnectToast();
    Platform::Async::DetachedTask::Start("lobby map review", RefreshCustomMapReviewFromRoomAsync());
    // The room's map attributes arrive with a roster change: a member proves
    // the map as soon as the room names it (a stored answer is not asked again).
    if (session->TryGetCompleteCustomMapAgreement().has_value()) {
        Platform::Async::DetachedTask::Start("lobby map access check",
                                             EnsureLocalMapDownloadCapabilityAsync(session, true));
    }
    // Comes last, so the slots and the button already show the new roster before a start, reset or
    // conversion sets out from it.
    RunMatchStartHeartbeat(*session);
}

void LobbyScreen::RestoreTwoVsTwoIntentFromRoom() {
    if (!IsTwoVsTwoRoom()) {
        return;
    }
    LobbySessionIntent::IsPvpModeSelected = true;
    // An existing label is kept. Only an empty one is filled, so a mode chosen earlier is not
    // overwritten by the restore.
    if (LobbySessionIntent::ModeLabel.empty()) {
        LobbySessionIntent::ModeLabel = "TwoVsTwo";
    }
}

void LobbyScreen::ApplyProductRoster(const std::vector<LobbyMemberSnapshot>& members, const std::string& localId,
                                     bool localIsOwner) {
    // The slot count is settled first because the seating plan below is made for _visibleSlotCount
    // seats.
    RefreshVisibleSlotCountFromCapacity();
    // Old entries go before the new seats are placed. A member who moves from slot 2 to slot 1
    // would otherwise risk being looked up in the old place.
    _uidToSlot.clear();
    const ProductLobbySession* session = ProductLobbySession::Instance();
    std::string ownerId;
    if (session != nullptr && session->OwnerPuid().IsValid()) {
        ownerId = session->OwnerPuid().ToString();
    }
    const std::vector<LobbyRosterRules::Seat> seats =
        LobbyRosterRules::PlanProductRoster(members, _visibleSlotCount, localId, localIsOwner, ownerId);
    // Empty seats are passed on as well, so that the slot of a member who has left returns to its
    // invite state.
    for (std::size_t i = 0; i < seats.size(); ++i) {
        PutSeat(static_cast<int>(i), seats[i]);
    }
}

void LobbyScreen::PutSeat(int index, const LobbyRosterRules::Seat& seat) {
    if (!seat.occupied) {
        ClearPlayerSlot(index);
        return;
    }
    SetPlayerOutfitSlot(index, seat.name, seat.characterId, seat.ready, seat.host, seat.uid, seat.socialUid,
                        seat.hatId, seat.glassesId);
    // The array is indexed directly here, so the range is checked even though the seats come from
    // a plan.
    if (index >= 0 && index < static_cast<int>(_playerSlots.size())) {
        _playerSlots[static_cast<std::size_t>(index)]->SetKickChrome(
            seat.showKick, seat.host);
    }
}

void LobbyScreen::RefreshVisibleSlotCountFromCapacity() {
    // The room's size is read while connecting too, but it counts as authoritative only once the
    // lobby is joined. Without a session it stays 0 and the rules choose the count.
    int configured = 0;
    bool authoritative = false;
    if (const ProductLobbySession* session = ProductLobbySession::Instance()) {
        if (session->IsInLobby() || session->IsConnectInFlight()) {
            configured = session->ConfiguredMaxMembers();
        }
        authoritative = session->IsInLobby();
    }
    const bool solo = _soloMode || LobbySessionIntent::ResolveIsSingleplay();
    SetVisibleSlotCount(
        LobbyRosterRules::ResolveVisibleSlotCount(solo, LobbySessionIntent::ModeLabel, configured, authoritative));
}

void LobbyScreen::SetVisibleSlotCount(int count) {
    _visibleSlotCount = LobbyRosterRules::ClampVisibleSlotCount(count);
    // Walks all slots, not just the visible ones. With four slots and a count of 2, slots 0 and 1
    // are shown, while 2 and 3 are hidden and also cleared, so no member stays mapped to a slot
    // nobody can see.
    for (int i = 0; i < static_cast<int>(_playerSlots.size()); ++i) {
        const bool shown = i < _visibleSlotCount;
        Visibility::SetActive(_playerSlots[static_cast<std::size_t>(i)], shown);
        if (!shown) {
            ClearPlayerSlot(i);
        }
    }
}

void LobbyScreen::ClearPlayerSlot(int index) {
    if (index < 0 || index >= static_cast<int>(_playerSlots.size())) {
        return;
    }
    _playerSlots[static_cast<std::size_t>(index)]->SetInviteMode();
    // The map is keyed by uid, so the slot's entry has to be searched for by value. The loop must
    // stop after the erase, because the iterator is no longer valid then.
    for (auto it = _uidToSlot.begin(); it != _uidToSlot.end(); ++it) {
        if (it->second == index) {
            _uidToSlot.erase(it);
            break;
        }
    }
    // The speaking mark belongs to the player who sat here and would otherwise carry over to an
    // empty slot.
    SetPlayerSpeaking(index, false);
}

void LobbyScreen::SetPlayerSlot(int index, const std::string& name, const std::string& character, bool ready,
                                bool host, const std::string& uid, const std::string& socialUid) {
    SetPlayerOutfitSlot(index, name, character, ready, host, uid, socialUid, std::string(), std::string());
}

void LobbyScreen::SetOwnerView(bool owner) {
    // Stored first, because ConnectMatchStartControls passes this value back in when the document
    // is connected.
    _isOwnerView = owner;
    // The map card takes the level views' place while it shows.
    Visibility::SetActive(OwnerLevelView, owner && !_showingCustomMap);
    Visibility::SetActive(ClientLevelView, !owner && !_showingCustomMap);
    // Refreshed for both roles, so the preview follows the current level after the views have been
    // switched.
    RefreshStoryPreview(_selectedLevel);
}

void LobbyScreen::SetRoomId(const std::string& id) {
    if (RoomIdLabel != nullptr) {
        if (id.empty()) {
            BindToolkit(RoomIdLabel, "Room ID:");
        } else {
            // The code comes from the room: shown as it is, never looked up as a key.
            BindToolkitDynamic(RoomIdLabel, [id] { return Loc::Tr("Room ID:") + " " + id; });
        }
    }
    // Set apart from the label, so the copy button follows the id even when the document has no
    // label for it.
    Visibility::SetActive(CopyRoomIdButton, LobbyRosterRules::ShowsCopyButton(id));
}

void LobbyScreen::OnCopyRoomIdPressed() {
    const std::string id = CurrentRoomId();
    if (id.empty()) {
        ShowLobbyToast("No room code yet");
        return;
    }
    if (_clipboardDevice != nullptr) {
        _clipboardDevice->SetText(id);
    }
    ShowLobbyToast("Room code copied");
    Utils::SpawnNotification("Room code copied", CopyToastSeconds);
    // Only the shortened id goes into the log, not the full code that would let a reader join the
    // room.
    Log::Info("[LobbyScreen] Room code copied: " + ProductLobbySession::ShortId(id) + "\u2026");
}

void LobbyScreen::ApplySoloPlaceholderRoster() {
    // Cutting the view to one slot also clears the others, which removes members left over from an
    // earlier room before the local player is seated.
    SetVisibleSlotCount(1);
    SetRoomId("SOLO");
    const LocalIdentity local = CurrentLocalIdentity();
    PutSeat(0, LobbyRosterRules::SoloSeat(local.name, local.characterId, _localReadySolo));
    // A solo player has no owner to wait for and gets the owner's view, with the level picker.
    SetOwnerView(true);
    RefreshReadyButtonLabel();
}

}  // namespace HN::UI::Screens
