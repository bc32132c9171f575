// Getting out of the lobby screen, and the smaller room actions: the Leave
// button, leaving because the room ended or the player was removed, a
// shrinking room, the owner's kick, the local chat echo, the info popup and
// the conversion of a lone room into a solo game.
#include <exception>

#include "backend/LambdaAPI.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/levels/LevelSession.h"
#include "net/lobby/LobbyAttributeSchema.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/document/TextField.h"
#include "shell/SceneRouter.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/lobby/LobbyChatRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/toolkit/ConfirmPopup.h"

namespace HN::UI::Screens {

using Hobnook::Core::LevelSession;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbySession;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

// Takes the player from the room back to the main menu and handles small actions on the room's
// slots. The exits hold each other off through flags on the screen: _leaveInFlight,
// _convertingToSolo and _destroyed. Work that waits on the session copies the shared _alive flag
// first and tests it before it touches the screen again, because the screen can be gone by then. A
// requested exit ends the map flow, leaves the session, applies the left state and only then
// navigates, while a forced one just tells the player and navigates.
constexpr const char* LogPrefix = "[LobbyScreen] ";
constexpr float DisconnectToastSeconds = 2.5f;
constexpr float ForcedOutToastSeconds = 3.0f;

// The owner drops the room's map agreement before it leaves, so a room that
// lives on never advertises a map nobody agreed to.
Task<void> ClearRoomMapAgreementAsync(ProductLobbySession& session) {
    // Only an owner who is still in the room writes; for anyone else this ends without a request.
    if (!session.IsInLobby() || !session.ResolveIsOwner()) {
        co_return;
    }
    using Schema = Hobnook::Net::Lobby::LobbyAttributeSchema;
    // Nothing is set here: the first list is empty and the second names the two map keys to drop.
    const Task<Hobnook::Net::Lobby::LobbyResult> clear = session.Lobby().UpdateRoomAttributesAsync(
        {}, {std::string(Schema::MapId), std::string(Schema::MapHash)});
    const Hobnook::Net::Lobby::LobbyResult result = co_await clear;
    Log::Info(std::string(LogPrefix) + "map agreement cleared" + (result.Ok ? "" : " (not written)"));
}

}  // namespace

// ---------------------------------------------------------------- leave

void LobbyScreen::OnLeaveRoomPressed() {
    // A second press, a start under way or a solo conversion turns the press into a no-op, so two
    // flows never give up the same room at once.
    if (_leaveInFlight || _startInFlight || _convertingToSolo) {
        return;
    }
    _leaveInFlight = true;
    std::shared_ptr<bool> alive = _alive;
    Task<void> core = OnLeaveRoomPressedCoreAsync();
    // The flag drops when the whole exit has finished, not when this method returns. The copied
    // alive flag keeps the callback from writing to a destroyed screen.
    core.OnCompleted([this, alive] {
        if (*alive) {
            _leaveInFlight = false;
        }
    });
}

// Stops connecting and listening first, then clears the agreement, then leaves. A leave that
// throws a standard exception is logged and the menu still opens, whereas
// LeaveAndReturnToMenuAsync stays on the screen.
Task<void> LobbyScreen::OnLeaveRoomPressedCoreAsync() {
    std::shared_ptr<bool> alive = _alive;
    ++_connectGeneration;
    ++_customStartGeneration;
    CancelProductLobbyConnect();
    // Unhooked before the leave, so the changes this exit causes are not handled here as a lost
    // room or a shrinking roster.
    UnhookProductLobbyEvents();
    TerminateLobbyMapFlowForExit(true);
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session != nullptr) {
        try {
            // Has to come before LeaveAsync: once out of the room, the helper returns without
            // writing.
            co_await ClearRoomMapAgreementAsync(*session);
        } catch (...) {
            // A room whose agreement cannot be cleared is left all the same.
        }
    }
    // The id and the ownership are read while the room is still joined, because the telemetry
    // below needs them after it is gone.
    const std::string leftId = ProductLobbySession::ShortId(session != nullptr ? session->LobbyId() : std::string());
    const bool wasOwner = session != nullptr && session->ResolveIsOwner();
    try {
        if (session != nullptr) {
            co_await session->LeaveAsync(true);
            Log::Info(std::string(LogPrefix) + "Product lobby left + voice unbound");
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "leave/unbind failed: " + error.what());
    }
    LobbySessionIntent::ApplyProductLeaveState();
    LevelSession::SelectCoopIndex(1);
    Hobnook::Telemetry::AnalyticsEvents::TrackLobbyLeft(leftId, wasOwner, 0);
    // The intent, level and telemetry steps above run even if the screen has gone; only the
    // navigation needs it.
    if (*alive && !_destroyed) {
        NavigateToMainMenu();
    }
}

// The exit that OnProductMemberCountDecreased starts. It shares _leaveInFlight with the Leave
// button, so whichever comes first does the leaving and the other returns at once.
Task<void> LobbyScreen::LeaveAndReturnToMenuAsync() {
    std::shared_ptr<bool> alive = _alive;
    if (_leaveInFlight || _destroyed) {
        co_return;
    }
    _leaveInFlight = true;
    TerminateLobbyMapFlowForExit(true);
    // Cleared here and on the session below, so this exit is not taken for a scene change that
    // keeps the room joined.
    _preserveLobbyForCoLoad = false;
    std::string failure;
    try {
        if (ProductLobbySession* session = ProductLobbySession::Instance(); session != nullptr) {
            session->PreserveLobbyForCoLoad = false;
            co_await session->LeaveAsync(true);
        }
    } catch (const std::exception& error) {
        // Kept in a local so that it can be handled after the alive check, once the screen is
        // known to exist.
        failure = error.what();
    }
    if (!*alive) {
        co_return;
    }
    // Reset before the failure return: if it stayed set, OnLeaveRoomPressed would ignore every
    // later press.
    _leaveInFlight = false;
    if (!failure.empty()) {
        // The screen stays; its Leave button still works.
        Log::Warning(std::string(LogPrefix) + "leave and return failed: " + failure);
        co_return;
    }
    LobbySessionIntent::ApplyProductLeaveState();
    LevelSession::SelectCoopIndex(1);
    if (!_destroyed) {
        NavigateToMainMenu();
    }
}

// Never calls LeaveAsync, unlike the other exits. An empty message becomes RemovedMessage, and
// during a solo conversion the call is ignored, since that flow gives up the room itself.
void LobbyScreen::OnForcedOutOfLobby(const std::string& message) {
    if (_destroyed || _convertingToSolo) {
        return;
    }
    const std::string text = message.empty() ? std::string(ProductLobbySession::RemovedMessage) : message;
    if (ProductLobbySession* session = ProductLobbySession::Instance()) {
        // The session also keeps the message for the next screen; it is
        // told here, once, so the lost room adds no second toast.
        session->ConsumePendingDisconnectToast([](const std::string&) {});
    }
    _wasInProductLobby = false;
    ShowLobbyToast(text);
    Utils::SpawnNotification(text, ForcedOutToastSeconds);
    NavigateToMainMenu();
}

void LobbyScreen::OnProductMemberCountDecreased(int previous, int current) {
    if (_destroyed || _convertingToSolo) {
        return;
    }
    ProductLobbySession* session = ProductLobbySession::Instance();
    const bool midMatch = session != nullptr && session->IsMatchStartedAuthoritative();
    const bool owner = session != nullptr && session->ResolveIsOwner();
    // The policy depends on the match state, the ownership and the members left; the previous
    // count serves only the log line below.
    const Hobnook::Net::Session::DisconnectPolicy policy = LobbyMatchPolicy::ResolveDisconnect(midMatch, owner, current);
    if (!policy.Message.empty()) {
        ShowLobbyToast(policy.Message);
        Utils::SpawnNotification(policy.Message, DisconnectToastSeconds);
    }
    // This branch only logs. The navigation check after it still runs and alone decides whether
    // the screen leaves.
    if (LobbyMatchPolicy::ShouldStayInLobbyAfterRosterShrink(LobbySessionIntent::ResolveIsSingleplay(), current)) {
        Log::Info(std::string(LogPrefix) + "room shrank " + std::to_string(previous) + " \u2192 " +
                  std::to_string(current) + " \u2014 staying in the lobby");
    }
    if (LobbyMatchPolicy::ShouldNavigateAwayFromLobby(policy, _convertingToSolo)) {
        Log::Info(std::string(LogPrefix) + "disconnect policy navigate away abort=" +
                  (policy.AbortMatch ? "True" : "False"));
        // Started detached because this handler cannot await. The coroutine does its own checks
        // for a leave in flight and a vanished screen.
        Platform::Async::DetachedTask::Start("lobby leave and return", LeaveAndReturnToMenuAsync());
    }
}

// ---------------------------------------------------------------- solo conversion

Task<void> LobbyScreen::ConvertLoneRoomToSoloAsync(ProductLobbySession* session) {
    std::shared_ptr<bool> alive = _alive;
    if (session == nullptr || _convertingToSolo || _destroyed) {
        co_return;
    }
    // Held until the end of the conversion. Meanwhile the Leave button, the forced exit and the
    // member count handler all return early, so the room's loss cannot send the player to the
    // menu.
    _convertingToSolo = true;
    RefreshStartButtonInteractable();
    Log::Info(std::string(LogPrefix) + "lone-member room \u2192 solo start (leave EOS, local host)");
    // The room goes on purpose: its loss is not reported as "Left the lobby".
    _wasInProductLobby = false;
    std::string failure;
    try {
        co_await session->LeaveAsync(true);
        // The wait may outlast the screen or see another session installed; in either case nothing
        // is switched to solo.
        if (*alive && !_destroyed && ProductLobbySession::Instance() == session) {
            // The session is asked rather than assumed to be out: a leave can return without
            // throwing and the room still be joined. The screen then stays in multiplayer and the
            // player can try again.
            if (session->IsInLobby()) {
                ShowLobbyToast("Could not start \u2014 try again");
            } else {
                LobbySessionIntent::SetSolo("Singleplay");
                _soloMode = true;
                SetVoiceChatEnabled(false);
                // This hook may be unset, so it is tested before the call.
                if (LobbySessionIntent::SetVoiceVersusMode) {
                    LobbySessionIntent::SetVoiceVersusMode(false);
                }
                co_await SoloReadyOrStartAsync();
            }
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!*alive) {
        co_return;
    }
    if (!failure.empty()) {
        Log::Warning(std::string(LogPrefix) + "solo conversion failed: " + failure);
    }
    // Reached after success and after a caught failure alike, so the actions blocked by the flag
    // work again and the start button is refreshed to match.
    _convertingToSolo = false;
    if (!_destroyed) {
        RefreshStartButtonInteractable();
    }
}

// ---------------------------------------------------------------- kick

void LobbyScreen::OnSlotKickRequested(const std::string& uid) { KickPlayerByUid(uid); }

// Refusals differ in how they show: an empty uid or the owner's own is dropped silently, while a
// caller who is not the owner, or is in no room, and an invalid id each get a toast.
void LobbyScreen::KickPlayerByUid(const std::string& uid) {
    if (uid.empty() || _destroyed) {
        return;
    }
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr || !session->ResolveIsOwner() || !session->IsInLobby()) {
        ShowLobbyToast("Only host can kick");
        return;
    }
    if (session->LocalUser().IsValid() && uid == session->LocalUser().ToString()) {
        return;
    }
    const Hobnook::Net::Lobby::PlayerId target = Hobnook::Net::Lobby::PlayerId(uid);
    if (!target.IsValid()) {
        ShowLobbyToast("Kick failed");
        return;
    }
    ShowLobbyToast("Removing player\u2026");
    std::shared_ptr<bool> alive = _alive;
    Task<bool> kick = session->KickMemberAsync(target);
    // The callback captures the task so it can read the outcome. IsSucceeded is tested first
    // because a task that threw has no result to read; a throw and a false result both end in the
    // same toast.
    kick.OnCompleted([this, alive, kick] {
        if (!*alive || _destroyed) {
            return;
        }
        if (kick.IsSucceeded() && kick.Result()) {
            ShowLobbyToast("Player removed");
            OnProductMembersChanged();
        } else {
            ShowLobbyToast("Kick failed");
        }
    });
}

// ---------------------------------------------------------------- chat and info

void LobbyScreen::OnMessageSubmitted(const std::string& text) {
    // Text that normalizes to nothing returns before the field is cleared, so what was typed stays
    // in place.
    const std::optional<std::string> line = LobbyChatRules::Normalize(text);
    if (!line.has_value()) {
        return;
    }
    if (MessageInput != nullptr) {
        MessageInput->SetValue(std::string());
    }
    EchoLobbyChatLocal(*line);
}

// Shows the line on this screen only and sends nothing to the room. If the rules find no slot for
// the local player, the line is dropped.
void LobbyScreen::EchoLobbyChatLocal(const std::string& text) {
    if (text.empty()) {
        return;
    }
    // Built in slot order, so entry 2 tells whether _playerSlots[2] is taken and the index that
    // comes back can be used directly.
    std::vector<bool> occupied;
    for (const LobbyToolkitPlayerSlot* slot : _playerSlots) {
        occupied.push_back(slot->IsOccupied());
    }
    if (const std::optional<int> slot = LobbyChatRules::ResolveEchoSlot(ResolveLocalUidForChat(), _uidToSlot, occupied)) {
        ShowPlayerMessage(*slot, text);
    }
}

// Prefers the session's user id, falls back to the backend's uid, and returns an empty string when
// neither can be had or a lookup throws.
std::string LobbyScreen::ResolveLocalUidForChat() {
    try {
        if (const ProductLobbySession* session = ProductLobbySession::Instance();
            session != nullptr && session->LocalUser().IsValid()) {
            return session->LocalUser().ToString();
        }
        if (const Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance()) {
            const std::string backend = api->GetCurrentUid();
            if (!backend.empty()) {
                return backend;
            }
        }
    } catch (...) {
        // An id that cannot be read shows the line on the first slot.
    }
    return {};
}

void LobbyScreen::ShowPlayerMessage(int index, const std::string& message) {
    // An index outside the slots is ignored: with four slots, 0 to 3 pass while -1 and 4 return.
    // The size is cast to int so that the comparison stays signed.
    if (index < 0 || index >= static_cast<int>(_playerSlots.size())) {
        return;
    }
    _playerSlots[static_cast<std::size_t>(index)]->ShowMessage(message);
}

void LobbyScreen::OnInfoPressed() {
    ConfirmPopup* popup =
        ConfirmPopup::Show(Loc::Tr("Info"), Loc::Tr("Game smoothness depends on the host\u2019s Wi\u2011Fi and your "
                                                    "Wi\u2011Fi. For best performance, both should be strong and "
                                                    "stable."));
    if (popup == nullptr) {
        return;
    }
    // The popup only informs, so there is nothing to cancel. The button's parent is hidden rather
    // than the button, which takes everything under that parent with it; if either is missing, the
    // popup stays as it was shown.
    if (Platform::UI::Canvas::Button* cancel = popup->CancelButton.Get()) {
        if (Platform::Engine::Transform* parent = cancel->GetGameObject().GetTransform().Parent()) {
            parent->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace HN::UI::Screens
