// Connecting the lobby screen to a room from the menus' intent, and what a
// failed connect shows.
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/maps/MapFlowSession.h"
#include "net/voice/VoiceChat.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "shell/SceneRouter.h"
#include "ui/screens/lobby/LobbyConnectFailRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

using Hobnook::Core::Utils;
using Hobnook::Net::Lobby::LobbyResult;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Session::SessionOrchestrator;
using Platform::Engine::Log;

namespace {
constexpr const char* LogPrefix = "[LobbyScreen] ";
}

// Starts a connect attempt as a detached task, unless the orchestrator already has a lobby. Also
// serves as the retry path, so it must cope with an earlier attempt that is still suspended.
void LobbyScreen::BeginProductLobbyConnect() {
    if (const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
        orchestrator != nullptr && orchestrator->HasActiveLobby()) {
        // The orchestrator's own room flow drives this scene.
        ShowLobbyToast("Using session lobby");
        SyncVoiceUiFromService();
        return;
    }
    // The old source is cancelled before it is replaced, and the generation goes up before the new
    // task takes its copy. If attempt 3 is still waiting when this runs, the field becomes 4, so
    // attempt 3 finds 3 != 4 when it resumes and stops without touching the screen.
    CancelProductLobbyConnect();
    _lobbyConnectCts = std::make_unique<Platform::Async::CancellationSource>();
    ++_connectGeneration;
    Platform::Async::DetachedTask::Start(
        "lobby connect", ConnectProductLobbyAsync(this, _alive, _connectGeneration, _lobbyConnectCts->Token()));
}

// Does nothing when no attempt was started or it was already cancelled. It leaves the generation
// alone, so an attempt cancelled here without a successor is recognised by its token, not by its
// number.
void LobbyScreen::CancelProductLobbyConnect() {
    if (_lobbyConnectCts == nullptr) {
        return;
    }
    try {
        _lobbyConnectCts->Cancel();
    } catch (...) {
        // A source that cannot cancel any more has nothing left to stop.
    }
    _lobbyConnectCts.reset();
}

// Any earlier hook is dropped first, so reconnecting never delivers an event twice. The callbacks
// capture the raw screen pointer, so they must be unhooked before the screen goes away.
void LobbyScreen::HookProductLobbyEvents(ProductLobbySession& session) {
    UnhookProductLobbyEvents();
    _hookedSession = &session;
    // The order of this list is a contract: UnhookProductLobbyEvents returns each entry to its
    // event by index and expects exactly four. Adding or moving an event here means changing the
    // indices and the count there.
    _sessionSubscriptions = {
        session.LobbyChanged.Subscribe([this] { OnProductLobbyChanged(); }),
        session.MembersChanged.Subscribe([this] { OnProductMembersChanged(); }),
        session.MemberCountDecreased.Subscribe(
            [this](int previous, int current) { OnProductMemberCountDecreased(previous, current); }),
        session.ForcedOutOfLobby.Subscribe([this](const std::string& message) { OnForcedOutOfLobby(message); }),
    };
}

void LobbyScreen::UnhookProductLobbyEvents() {
    // The stored pointer is compared with the current instance before it is used, because the
    // session may have been replaced since hooking. In that case the events are left alone and
    // only the local state is cleared.
    if (_hookedSession != nullptr && _hookedSession == ProductLobbySession::Instance() &&
        _sessionSubscriptions.size() == 4) {
        _hookedSession->LobbyChanged.Unsubscribe(_sessionSubscriptions[0]);
        _hookedSession->MembersChanged.Unsubscribe(_sessionSubscriptions[1]);
        _hookedSession->MemberCountDecreased.Unsubscribe(_sessionSubscriptions[2]);
        _hookedSession->ForcedOutOfLobby.Unsubscribe(_sessionSubscriptions[3]);
    }
    _hookedSession = nullptr;
    _sessionSubscriptions.clear();
}

bool LobbyScreen::IsCurrentConnect(const std::shared_ptr<bool>& alive, int generation,
                                   const Platform::Async::CancellationToken& token) const {
    // The shared alive flag is tested first, so the short circuit keeps the screen's fields from
    // being read once the screen has gone. The rest rejects a screen being torn down, a newer
    // attempt and a cancelled token.
    return *alive && !_destroyed && generation == _connectGeneration && !token.IsCancellationRequested();
}

bool LobbyScreen::IsStickyJoin() const {
    return LobbyConnectFailRules::IsStickyJoin(LobbySessionIntent::Intent, LobbySessionIntent::JoinLobbyId);
}

// Runs one attempt from intent to joined room. It is static and takes the alive flag, generation
// and token by value, because the screen can vanish or start another attempt during any co_await.
// After each wait the code must check that it is still current before it touches self.
Platform::Async::Task<void> LobbyScreen::ConnectProductLobbyAsync(LobbyScreen* self, std::shared_ptr<bool> alive,
                                                                  int generation,
                                                                  Platform::Async::CancellationToken token) {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        Log::Error(std::string(LogPrefix) + "product lobby connect threw: no room session");
        self->OnConnectFailed("", true, false);
        co_return;
    }
    self->HookProductLobbyEvents(*session);
    self->_usingProductLobby = true;
    self->_multiplayerConnectFailed = false;

    const Intent intent = LobbySessionIntent::ResolveConnectIntent();
    // Solo play needs no room, so the attempt ends here with a placeholder roster. An intent of
    // None without solo play carries on and is shown as hosting.
    if (intent == Intent::None && LobbySessionIntent::ResolveIsSingleplay()) {
        self->ApplySoloPlaceholderRoster();
        co_return;
    }
    // Kept on the screen because the failure toast, the retry button text and the retry itself
    // need it after this attempt has ended.
    self->_lastAttemptedIntent = LobbyConnectFailRules::AttemptedIntent(intent);
    // The flag is read and cleared before the first wait, so it counts for one attempt only. The
    // local copy carries it to the failure handling, and a later retry is treated as an ordinary
    // connect.
    const bool wasRejoin = LobbySessionIntent::IsRejoinAttempt;
    LobbySessionIntent::IsRejoinAttempt = false;
    self->ShowLobbyToast(LobbyConnectFailRules::ConnectingStatus(intent));
    self->ShowLocalPlayerPending(intent == Intent::None || intent == Intent::Host);
    self->RefreshReadyButtonLabel();

    LobbyResult result;
    std::string thrown;
    bool threw = false;
    try {
        result = co_await session->ConnectFromIntentAsync(intent, LobbySessionIntent::JoinLobbyId, std::string(),
                                                          LobbyMatchPolicy::ResolveHostMaxMembers(
                                                              LobbySessionIntent::ModeLabel),
                                                          token);
    } catch (const std::exception& error) {
        threw = true;
        thrown = error.what();
    } catch (...) {
        threw = true;
        thrown = "unknown error";
    }
    // A stale result (the screen went, or a newer connect took over) changes
    // nothing and leaves the intent as it is.
    if (!*alive || self->_destroyed || generation != self->_connectGeneration) {
        co_return;
    }
    // The exception was only recorded in the catch blocks, so that the stale check above runs
    // before anything is reported on the screen.
    if (threw) {
        Log::Error(std::string(LogPrefix) + "product lobby connect threw: " + thrown);
        self->OnConnectFailed(thrown, true, wasRejoin);
        co_return;
    }
    // Catches a cancel that was not followed by a new connect: the generation still matches then,
    // so the check above lets it through. Leaving here also keeps the intent unconsumed.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // Must come before OnConnectFailed, whose retry decision reads the stored intent through
    // IsStickyJoin and so sees the state left by this call.
    LobbySessionIntent::ConsumeConnectIntentOnResult(result.Ok);
    if (!result.Ok) {
        self->OnConnectFailed(result.Error, false, wasRejoin);
        co_return;
    }

    self->_multiplayerConnectFailed = false;
    if (session->LocalReady()) {
        // Every join starts not ready.
        try {
            (void)co_await session->SetReadyAsync(false);
        } catch (const std::exception& error) {
            Log::Warning(std::string(LogPrefix) + "un-ready after join: " + error.what());
        }
        // Un-readying waited on the session, so the attempt may have been overtaken meanwhile.
        if (!self->IsCurrentConnect(alive, generation, token)) {
            co_return;
        }
    }
    // Stays true for guests and for ordinary maps, which need no agreement. A failed agreement
    // does not undo the join; it only changes the toast shown by OnConnectJoined.
    bool mapOk = true;
    if (session->ResolveIsOwner() && Hobnook::Gameplay::Maps::MapFlowSession::IsCustomMapContext()) {
        try {
            mapOk = co_await self->EnsureHostCustomMapAgreementAsync(session);
        } catch (const std::exception& error) {
            Log::Warning(std::string(LogPrefix) + "map agreement after join: " + error.what());
            mapOk = false;
        }
        if (!self->IsCurrentConnect(alive, generation, token)) {
            co_return;
        }
    }
    self->OnConnectJoined(result.LobbyId, mapOk);
}

void LobbyScreen::OnConnectJoined(const std::string& lobbyId, bool mapOk) {
    SetRetryJoinVisible(false);
    ShowLobbyToast(mapOk ? "" : "Map sync failed \u2014 press Ready to retry");
    // The handlers are called directly so the screen draws the room as it stands now, without
    // waiting for the next session event.
    OnProductLobbyChanged();
    OnProductMembersChanged();
    SyncVoiceUiFromService();
    BindTalkingEvents();
    StartRoutine(ResolveHeldRevealAfterJoin());
    Log::Info(std::string(LogPrefix) + "product lobby ok id=" + ProductLobbySession::ShortId(lobbyId) + " " +
              "voiceReady=" + (Hobnook::Net::Voice::VoiceChat::IsReady() ? "True" : "False"));
}

// Ends a failed attempt in one of two ways. A failed rejoin goes back to the menu, since its room
// is gone. Other failures stay on this screen, with either an emptied roster and a retry button or
// the offline roster. The threw flag selects a generic toast over one mapped from the error text.
void LobbyScreen::OnConnectFailed(const std::string& error, bool threw, bool wasRejoin) {
    if (wasRejoin) {
        Log::Info(std::string(LogPrefix) + "rejoin failed (" + error + ") \u2014 room gone, back to menu");
        ReportRejoinRoomGoneAndReturnToMenu();
        return;
    }
    Hobnook::Core::SceneRouter::NotifyLobbyRouteResolved(threw ? "connect threw" : "connect failed");
    _multiplayerConnectFailed = true;
    if (threw) {
        ShowLobbyToast("Lobby connect failed");
    } else {
        Log::Warning(std::string(LogPrefix) + "product lobby failed: " + error);
        const std::string message = MapConnectFailToast(error, _lastAttemptedIntent);
        ShowConnectFailStatus(message, error);
        Utils::SpawnNotification(message, ToastSeconds);
    }
    // The text of an exception is not a session error code, so it is withheld and the decision
    // rests on the intent alone.
    const bool retry = CanRetryConnect(threw ? std::string() : error);
    if (retry) {
        ApplyRetriableJoinFailRoster();
    } else {
        ApplyOfflinePlaceholderRoster();
    }
    SetRetryJoinVisible(retry);
}

// Compares the message with prefix plus error to see whether the error was mapped to a known text.
// With error "E42", a message equal to the prefix followed by "E42" means it was not, and the
// label is bound so that only the prefix is translated. A mapped message, or a missing label,
// takes the plain toast.
void LobbyScreen::ShowConnectFailStatus(const std::string& message, const std::string& error) {
    const std::string raw = LobbyConnectFailRules::RawErrorPrefix + error;
    if (message != raw || _lobbyStatusLabel == nullptr) {
        ShowLobbyToast(message);
        return;
    }
    // The error text comes from the session or the server: only our prefix
    // is translated, the error is shown as it came.
    BindToolkitDynamic(_lobbyStatusLabel,
                       [error] { return Hobnook::Core::Loc::Tr(LobbyConnectFailRules::RawErrorPrefix) + error; });
    Log::Info(std::string(LogPrefix) + message);
}

// Polls once per frame after a join. If no match load begins within the grace period, it reports
// the route as resolved; if one does, it ends silently and leaves the route to that load.
Platform::Engine::Routine LobbyScreen::ResolveHeldRevealAfterJoin() {
    const double deadline = Platform::Engine::Time::RealtimeSinceStartup() + RejoinRevealGraceSeconds;
    for (;;) {
        if (Platform::Engine::Time::RealtimeSinceStartup() >= deadline) {
            Hobnook::Core::SceneRouter::NotifyLobbyRouteResolved("no match seen within grace");
            break;
        }
        if (_destroyed || _matchLoadInFlight) {
            // A co-load took over the route.
            break;
        }
        co_await Platform::Engine::NextFrame{};
    }
}

void LobbyScreen::ReportRejoinRoomGoneAndReturnToMenu() {
    Utils::SpawnNotification("That game has already ended", ToastSeconds);
    Platform::Async::DetachedTask::Start("lobby rejoin gone", LeaveAndReturnToMenuAsync());
}

void LobbyScreen::NavigateToMainMenu() {
    if (_destroyed) {
        return;
    }
    // The map flow is ended while this screen still exists, before either path below replaces it.
    TerminateLobbyMapFlowForExit(true);
    if (Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance()) {
        router->LoadMainMenu();
    } else if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
        (void)manager->ShowMainMenu();
    }
}

// Fills the first seat from the local identity, so the player sees themselves while the connect is
// still waiting.
void LobbyScreen::ShowLocalPlayerPending(bool isHost) {
    const LocalIdentity local = CurrentLocalIdentity();
    PutSeat(0, LobbyRosterRules::PendingSeat(local.name, local.characterId, isHost));
}

void LobbyScreen::ApplyOfflinePlaceholderRoster() {
    // The slot count is refreshed first because the loop below depends on it. With 4 visible
    // slots, seat 0 gets the offline player and seats 1 to 3 are cleared.
    RefreshVisibleSlotCountFromCapacity();
    SetRoomId("OFFLINE");
    PutSeat(0, LobbyRosterRules::OfflineSeat());
    for (int i = 1; i < _visibleSlotCount; ++i) {
        ClearPlayerSlot(i);
    }
}

void LobbyScreen::ApplyRetriableJoinFailRoster() {
    RefreshVisibleSlotCountFromCapacity();
    // Shows the room the player tried to join, or an ellipsis when there is no id, as with a
    // random join.
    SetRoomId(LobbySessionIntent::JoinLobbyId.empty() ? std::string("\u2026") : LobbySessionIntent::JoinLobbyId);
    for (int i = 0; i < _visibleSlotCount; ++i) {
        ClearPlayerSlot(i);
    }
}

std::string LobbyScreen::MapConnectFailToast(const std::string& error, Intent intent) {
    return LobbyConnectFailRules::MapConnectFailToast(error, intent);
}

std::string LobbyScreen::MapJoinFailToast(const std::string& error) {
    return LobbyConnectFailRules::MapJoinFailToast(error);
}

bool LobbyScreen::CanRetryConnect(const std::string& error) const {
    return LobbyConnectFailRules::CanRetryConnect(error, _lastAttemptedIntent, IsStickyJoin());
}

void LobbyScreen::SetRetryJoinVisible(bool visible) {
    LobbyToolkitVisibility::SetActive(_retryJoinButton, visible);
    // The text depends on the last attempted intent, so that field must be set before the button
    // is shown.
    if (visible) {
        BindToolkit(_retryJoinButton, LobbyConnectFailRules::RetryButtonText(_lastAttemptedIntent));
    }
}

void LobbyScreen::OnRetryJoinPressed() {
    // A press is ignored while the screen is leaving, starting a match or turning solo, since a
    // new connect would compete with that.
    if (_leaveInFlight || _startInFlight || _convertingToSolo || _destroyed) {
        return;
    }
    // BeginProductLobbyConnect takes its goal from the stored intent, so that must be valid again
    // before the call. A sticky join still holds its target, while random and host intents are set
    // anew with the same mode label.
    switch (LobbyConnectFailRules::ResolveRetryRearm(_lastAttemptedIntent, IsStickyJoin())) {
        case LobbyConnectFailRules::RetryRearm::KeepSticky:
            break;
        case LobbyConnectFailRules::RetryRearm::RearmJoinRandom:
            LobbySessionIntent::SetJoinRandom(LobbySessionIntent::ModeLabel, false);
            break;
        case LobbyConnectFailRules::RetryRearm::RearmHost:
            LobbySessionIntent::SetHost(LobbySessionIntent::ModeLabel, false, true);
            break;
        case LobbyConnectFailRules::RetryRearm::NothingToRetry:
            SetRetryJoinVisible(false);
            ShowLobbyToast("Nothing to retry");
            return;
    }
    SetRetryJoinVisible(false);
    ShowLobbyToast(LobbyConnectFailRules::RetryingStatus(_lastAttemptedIntent));
    BeginProductLobbyConnect();
}

}  // namespace HN::UI::Screens
