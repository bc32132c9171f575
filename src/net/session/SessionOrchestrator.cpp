/*
 * Brings up the networking of a match, solo or online, and keeps a guest's link to the host going.
 * At a scene's load, facts about the lobby, the intent and the transports go to
 * MatchConnectionPolicy, and the action it picks starts a server with its own client, or a client
 * alone. Two flags steer re-dialling: _stopping marks stops made here, so they are not taken for a
 * lost link, and _reconnecting keeps re-dials from overlapping. The re-dial and the voice roster
 * callback can outlive the object, so they share the _alive flag. Login, spawning, voice and room
 * calls build on the same session, voice and room pointers.
 */
#include "net/session/SessionOrchestrator.h"

#include <exception>
#include <vector>

#include "net/lobby/LobbyAttributeSchema.h"
#include "net/session/EosLoginSwitches.h"
#include "net/session/ISessionVoice.h"
#include "net/session/LocalPlayerIdentity.h"
#include "net/session/MatchRosterReplicator.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/ProductLogin.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/intent/SessionText.h"
#include "net/transports/eos_p2p/AuthData.h"
#include "net/transports/eos_p2p/EOS.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/Dispatcher.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/eos/ProductUserId.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Net::Session {

using Platform::Netcode::LocalConnectionState;

namespace {

constexpr const char* LogPrefix = "[Session] ";
constexpr const char* PauseReason = "pause";
constexpr const char* ResumeReason = "resume";
constexpr const char* RecoveredOutcome = "recovered";
constexpr const char* GaveUpOutcome = "gave_up";

// Time comes from the main dispatcher's clock, so the login deadline and the time spent in the
// background are measured on the same clock.
std::chrono::milliseconds Now() { return Platform::Async::Dispatcher::Main().Clock().Now(); }

}  // namespace

SessionOrchestrator::SessionOrchestrator(Platform::Netcode::NetworkManager& manager, ProductLobbySession* session)
    : _manager(manager), _session(session) {
    // PublishRoster later asks the manager for this template by name, so it has to be registered
    // before any online match starts.
    MatchRosterReplicator::RegisterTemplate(_manager);
    // Registered first, so the re-dial flag is set before anyone else hears
    // of a stopped client.
    _clientStateSubscription = _manager.OnClientConnectionState.Subscribe(
        [this](LocalConnectionState state) { OnClientState(static_cast<int>(state)); });
}

namespace {
SessionOrchestrator* g_orchestrator = nullptr;
}  // namespace

SessionOrchestrator* SessionOrchestrator::Instance() {
    return g_orchestrator;
}

void SessionOrchestrator::SetInstance(SessionOrchestrator* orchestrator) {
    g_orchestrator = orchestrator;
}

SessionOrchestrator::~SessionOrchestrator() {
    // Clears the global only if it still names this object, so destroying an old orchestrator does
    // not unset one that SetInstance put in its place.
    if (g_orchestrator == this) {
        g_orchestrator = nullptr;
    }
    *_alive = false;
    // _alive is already false at this point, so whatever the cancel wakes finds the flag down
    // before it would touch this object. Cancelling first would let a re-dial resume while the
    // flag still said alive.
    _lifetime.Cancel();
    _manager.OnClientConnectionState.Unsubscribe(_clientStateSubscription);
}

Platform::Netcode::TransportMultiplexer* SessionOrchestrator::Multiplexer() const {
    // The cast gives null both when the manager has no transport and when its transport is of
    // another kind; callers treat the two alike.
    return dynamic_cast<Platform::Netcode::TransportMultiplexer*>(_manager.GetTransport());
}

Transports::Quillnet* SessionOrchestrator::OnlineTransport() const {
    Platform::Netcode::TransportMultiplexer* multiplexer = Multiplexer();
    if (multiplexer == nullptr) {
        return nullptr;
    }
    // Null also when something other than the peer-to-peer transport sits at the online index,
    // which is how EnsureMatchConnectionForScene learns of a misplaced one.
    return dynamic_cast<Transports::Quillnet*>(multiplexer->GetTransport(MatchConnectionPolicy::OnlineTransportIndex));
}

bool SessionOrchestrator::IsProductShellActive(const ProductLobbySession* session) {
    if (session != nullptr && (session->IsInLobby() || session->IsConnectInFlight())) {
        return true;
    }
    // Without a session in use, the static intent decides. An empty label counts for nothing, and
    // a label that IsSingleplayLabel accepts does not count by itself either: single play is
    // reported through IsSingleplay.
    const std::string& label = LobbySessionIntent::ModeLabel;
    return LobbySessionIntent::IsSingleplay || LobbySessionIntent::Intent != LobbyConnectIntent::None ||
           (!label.empty() && !LobbySessionIntent::IsSingleplayLabel(label));
}

// ---------------------------------------------------------------- login

Platform::Async::Task<bool> SessionOrchestrator::InitEosAsync() {
    const Transports::EosServices services = _eosServices.value_or(Transports::EOS::Services());
    if (services.Platform == nullptr) {
        Platform::Engine::Log::Error(std::string(LogPrefix) + "online services not available; no login");
        co_return false;
    }
    // A user who is already logged in ends the call here, so calling this again does not start a
    // second login.
    if (ProductLogin::LoggedInUser(*services.Platform).IsValid()) {
        co_return true;
    }
    const EosLoginPlan plan =
        EosLoginSwitches::FromArguments(Platform::Engine::CommandLine::Arguments(), _developerLoginAllowed);
    // Switches the plan did not take up are logged one by one, so a developer can see why a
    // command-line login was not used.
    for (const std::string& ignored : plan.Ignored) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + ignored);
    }
    Platform::Engine::Log::Info(std::string(LogPrefix) + "online login: " + EosLoginSwitches::Describe(plan));

    Transports::AuthData auth;
    auth.displayName = _loginDisplayName ? _loginDisplayName() : LocalPlayerIdentity::ResolveName("", "", "");
    // Only a developer plan sets the credential types, id and token; otherwise the display name is
    // the only field set here and the rest keep the defaults of AuthData.
    if (plan.Developer) {
        auth.loginCredentialType = Platform::Eos::LoginCredentialType::Developer;
        auth.externalCredentialType = Platform::Eos::ExternalCredentialType::Epic;
        auth.id = plan.DeveloperHost;
        auth.token = plan.Credential;
    }
    const std::shared_ptr<Transports::AuthDataLogin> login = auth.Connect(services);
    // The login's steps time out one by one; this bounds the whole road.
    const std::chrono::milliseconds deadline = Now() + LoginWatchdog;
    // Polls once per frame rather than waiting on the login itself, so that the deadline can end
    // the wait even if the login never reports back.
    while (!login->IsDone() && Now() < deadline) {
        co_await Platform::Async::NextFrame();
    }
    // The result may be read only after this check: on a timeout there is no finished answer to
    // look at. LoginWatchdog is 45000 ms, so the log names 45s.
    if (!login->IsDone()) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "eos-login-no-answer-in-" +
                                       std::to_string(LoginWatchdog.count() / 1000) + "s");
        co_return false;
    }
    const Platform::Eos::Result result = login->loginCallbackInfo->ResultCode;
    // A success code alone is not enough: the platform must also report a valid product user,
    // since the rest of the session identifies players by that id.
    const bool loggedIn =
        result == Platform::Eos::Result::Success && ProductLogin::LoggedInUser(*services.Platform).IsValid();
    if (!loggedIn) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "online login failed: " +
                                       std::string(Platform::Eos::ToString(result)));
    }
    co_return loggedIn;
}

// ---------------------------------------------------------------- networking

bool SessionOrchestrator::StartLocalHost() {
    Platform::Netcode::TransportMultiplexer* multiplexer = Multiplexer();
    if (multiplexer == nullptr) {
        Platform::Engine::Log::Error(std::string(LogPrefix) + "no transport multiplexer; solo host not started");
        return false;
    }
    // The client's transport is chosen before anything starts, since StartClient dials through
    // whichever one is set. The server comes first, and if it fails the && skips the client; true
    // therefore means that both starts were accepted.
    multiplexer->SetClientTransport(MatchConnectionPolicy::LoopbackTransportIndex);
    return _manager.StartServer() && _manager.StartClient();
}

MatchConnectionAction SessionOrchestrator::EnsureMatchConnectionForScene() {
    // The facts are collected afresh on each call and the choice itself is left to the policy. The
    // session may be null, which reads as not in a lobby and not the owner.
    MatchConnectionFacts facts;
    facts.NetworkingRunning = _manager.IsServerStarted() || _manager.IsClientStarted();
    facts.InProductLobby = _session != nullptr && _session->IsInLobby();
    facts.Singleplay = LobbySessionIntent::ResolveIsSingleplay();
    facts.Owner = _session != nullptr && _session->ResolveIsOwner();
    facts.OnlineTransportAtIndex1 = OnlineTransport() != nullptr;
    const MatchConnectionAction action = MatchConnectionPolicy::Decide(facts);
    switch (action) {
        case MatchConnectionAction::StartOnlineHost:
            StartOnlineHost();
            // When the server came up, StartOnlineHost has already published the roster, so the
            // voice step can find the replicated rows.
            StartMatchVoiceStep();
            break;
        case MatchConnectionAction::StartOnlineClient:
            StartOnlineClient();
            StartMatchVoiceStep();
            break;
        case MatchConnectionAction::StartLocalHost:
            StartLocalHost();
            break;
        case MatchConnectionAction::RefuseMisplaced:
            Platform::Engine::Log::Error(std::string(LogPrefix) +
                                         "the online transport is not at multiplexer index 1; nothing started");
            break;
        case MatchConnectionAction::Nothing:
            break;
    }
    // The action tells the caller what was chosen, not whether the start succeeded.
    return action;
}

// The microphone is made sure to be muted as the match starts, and in a
// versus match the other team is receive-muted, so the speaker toggle then
// mutes that team rather than everyone. The roster is the replicated one; a
// guest whose copy has not arrived yet reads the room's committed roster,
// which the host's copy is made from.
void SessionOrchestrator::StartMatchVoiceStep() {
    // Voice is optional to a match: without a voice, a session or a valid local user the step is
    // skipped silently and the networking goes on.
    if (_voice == nullptr || _session == nullptr || !_session->LocalUser().IsValid()) {
        return;
    }
    const SessionOrchestrator* self = this;
    const std::shared_ptr<bool> alive = _alive;
    // The roster is handed over as a callback, so it is read when the voice asks, not now. The
    // voice may keep it longer than this object lives; the captured shared flag stays readable
    // then, and a false value gives an empty roster instead of a read through self.
    ISessionVoice::RosterProvider roster = [self, alive]() -> std::vector<Lobby::RosterMember> {
        if (!*alive) {
            return {};
        }
        std::vector<Lobby::RosterMember> rows = self->Roster();
        if (rows.empty() && self->_session != nullptr) {
            rows = self->_session->BuildCommittedRoster();
        }
        return rows;
    };
    Platform::Async::DetachedTask::Start("session match voice",
                                         MatchVoiceStepAsync(_voice, _session->LocalUser(), std::move(roster)));
}

// Static, with its arguments held by value in the coroutine, so it does not need the orchestrator
// while it waits. An exception from the voice ends here as a warning and cannot disturb the match
// start.
Platform::Async::Task<void> SessionOrchestrator::MatchVoiceStepAsync(ISessionVoice* voice, Lobby::PlayerId localUser,
                                                                      ISessionVoice::RosterProvider roster) {
    std::string failure;
    try {
        const Platform::Async::Task<bool> step = voice->BeginMatchAsync(std::move(localUser), std::move(roster));
        co_await step;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "[Voice] PvP team mute failed: " + failure);
    }
}

// Needs a session and an online transport, neither of which is checked here; the policy gets both
// as facts before this is chosen. The admission rule is set before the server starts, so no
// connection is taken in without it.
bool SessionOrchestrator::StartOnlineHost() {
    Transports::Quillnet* online = OnlineTransport();
    ProductLobbySession* session = _session;
    // Only the room's members get into the match: anyone else who dials
    // the host's id is refused by the transport.
    online->SetAdmissionPredicate([session](const Platform::Eos::ProductUserId& player) {
        return session->IsRoomMember(player.ToString());
    });
    Multiplexer()->SetClientTransport(MatchConnectionPolicy::OnlineTransportIndex);
    if (!_manager.StartServer()) {
        return false;
    }
    // Spawning the roster needs a running server, and doing it before StartClient means the roster
    // is already there when the host's own client connects.
    PublishRoster();
    return _manager.StartClient();
}

void SessionOrchestrator::PublishRoster() {
    Platform::Netcode::NetworkObject* roster =
        _manager.InstantiatePooled(MatchRosterReplicator::TemplateName, {}, Platform::Engine::Quaternion::Identity());
    // A failed spawn is logged but does not stop the host: StartOnlineHost still goes on to start
    // its client.
    if (roster == nullptr || !_manager.Spawn(roster, nullptr)) {
        Platform::Engine::Log::Error(std::string(LogPrefix) + "the match roster could not be spawned");
        return;
    }
    // The rows are filled in after the spawn, from the roster the room has committed at this
    // moment.
    roster->GetGameObject().GetComponent<MatchRosterReplicator>()->Publish(_session->BuildCommittedRoster());
}

std::vector<Lobby::RosterMember> SessionOrchestrator::Roster() const {
    const MatchRosterReplicator* replicator = MatchRosterReplicator::Find(_manager);
    // No replicator, as in solo play or on a guest whose copy has not arrived, gives an empty list
    // rather than an error.
    return replicator != nullptr ? replicator->Rows() : std::vector<Lobby::RosterMember>{};
}

bool SessionOrchestrator::StartOnlineClient() {
    // The owner is read again on each call, so every re-dial goes to whoever owns the room at that
    // time. The id and the transport must both be set before StartClient uses them.
    OnlineTransport()->SetRemoteProductUserId(_session->OwnerPuid().Value);
    Multiplexer()->SetClientTransport(MatchConnectionPolicy::OnlineTransportIndex);
    return _manager.StartClient();
}

Platform::Async::Task<bool> SessionOrchestrator::MarkMatchLoaded() {
    if (_session == nullptr || !_session->IsInLobby()) {
        return Platform::Async::FromResult(false);
    }
    // The epoch is taken at the time of the call, so the mark belongs to the match that is current
    // now.
    return _session->MarkLocalMatchLoaded(_session->CurrentMatchEpoch());
}

void SessionOrchestrator::StopAll() {
    // The flag covers both stops, so a Stopped state raised during them does not start a re-dial.
    // Clearing _reconnecting makes a re-dial that is already waiting end at its next tick, without
    // a report or a give-up signal.
    _stopping = true;
    _reconnecting = false;
    _manager.StopClient();
    _manager.StopServer();
    _stopping = false;
}

bool SessionOrchestrator::IsLocalHost() const { return _manager.IsServerStarted(); }

std::optional<std::string> SessionOrchestrator::TryGetClientPuid(int clientId) const {
    Platform::Netcode::Transport* transport = _manager.GetTransport();
    if (transport == nullptr) {
        return std::nullopt;
    }
    std::string puid;
    const Platform::Netcode::NetworkConnection* connection = _manager.FindConnection(clientId);
    // The host's own client is looked up through the session instead of the transport. Without a
    // session its id stays empty, and an empty id from either source becomes nullopt below, so
    // callers never get an empty string as a player.
    if (_manager.IsServerStarted() && connection != nullptr && connection->IsLocalClient()) {
        puid = _session != nullptr ? _session->LocalUser().Value : std::string();
    } else {
        puid = transport->GetConnectionAddress(clientId);
    }
    if (puid.empty()) {
        return std::nullopt;
    }
    return puid;
}

bool SessionOrchestrator::HasClientLoadedCurrentMatch(int clientId) const {
    const std::optional<std::string> puid = TryGetClientPuid(clientId);
    if (!puid || _session == nullptr) {
        return false;
    }
    const std::int32_t epoch = _session->CurrentMatchEpoch();
    const Lobby::PlayerId member(*puid);
    // Epochs count from 1. With epoch 3 the member must have loaded epoch 3; with epoch 0 there is
    // no match number to compare, so the plain loaded mark decides.
    return epoch >= 1 ? _session->HasMemberLoadedEpoch(member, epoch) : _session->IsMemberLoaded(member);
}

void SessionOrchestrator::ConfigureSpawning(PlayerSpawnService& spawner, int soloCharacterCount) const {
    const bool online = _session != nullptr && _session->IsInLobby() && !LobbySessionIntent::ResolveIsSingleplay();
    spawner.SetSoloPlay(!online, soloCharacterCount);
    // Solo play clears both callbacks, so a spawner that was set up for an online match earlier
    // does not go on waiting for load marks or join orders.
    if (!online) {
        spawner.SetLoadedPredicate({});
        spawner.SetJoinOrderResolver({});
        return;
    }
    // Both callbacks read this orchestrator each time they are called, so it must outlive the
    // spawner's use of them.
    const SessionOrchestrator* self = this;
    spawner.SetLoadedPredicate([self](const Platform::Netcode::NetworkConnection& connection) {
        return self->HasClientLoadedCurrentMatch(connection.ClientId());
    });
    spawner.SetJoinOrderResolver([self](const Platform::Netcode::NetworkConnection& connection) -> std::optional<int> {
        const std::optional<std::string> puid = self->TryGetClientPuid(connection.ClientId());
        if (!puid || self->_session == nullptr) {
            return std::nullopt;
        }
        // The roster is built anew for each connection, so the order follows the room's committed
        // state at the time of the spawn. A connection with no known id gets no order at all.
        const std::vector<Lobby::RosterMember> roster = self->_session->BuildCommittedRoster();
        return PvpMatchStartPolicy::TryJoinOrderFromRoster(*puid, &roster);
    });
}

// The one test for whether a re-dial makes sense: used before starting one and again after each
// tick. Its transport check is what lets StartOnlineClient use the online transport without
// checking it.
bool SessionOrchestrator::IsGuestInOpenMatch() const {
    return _session != nullptr && _session->IsInLobby() && !_session->ResolveIsOwner() &&
           _session->IsMatchStartedAuthoritative() && OnlineTransport() != nullptr;
}

bool SessionOrchestrator::IsSessionOwner() const { return _session != nullptr && _session->ResolveIsOwner(); }

void SessionOrchestrator::OnApplicationPaused() {
    _backgroundedAt = Now();
    Telemetry::AnalyticsEvents::TrackAppBackgrounded(PauseReason);
    // True means the session has passed the change on itself. The voice is then left alone here,
    // so it is not suspended twice; resume and device changes follow the same pattern.
    const bool forwarded = _session != nullptr && _session->OnApplicationBackground();
    if (!forwarded && _voice != nullptr && _voice->IsReady()) {
        Platform::Async::DetachedTask::Start(
            "session voice suspend", _voice->SuspendForOverlayAsync(ProductLobbySession::AppBackgroundReason));
    }
}

void SessionOrchestrator::OnApplicationResumed() {
    // A resume with no pause before it counts as 0 away. The division drops the fraction, so 2900
    // ms is reported as 2 seconds.
    const std::chrono::milliseconds away = _backgroundedAt ? Now() - *_backgroundedAt : std::chrono::milliseconds(0);
    _backgroundedAt.reset();
    Telemetry::AnalyticsEvents::TrackAppForegrounded(ResumeReason, static_cast<int>(away.count() / 1000), false);
    const bool forwarded = _session != nullptr && _session->OnApplicationForeground();
    // A suspended voice may not count as ready, so either state is enough to resume it.
    if (!forwarded && _voice != nullptr && (_voice->IsReady() || _voice->IsOverlaySuspended())) {
        Platform::Async::DetachedTask::Start("session voice resume", _voice->ResumeAfterOverlayAsync());
    }
    // Covers a link found dead on return. If the stopped client has already set off a re-dial,
    // StartRedial returns without starting another.
    if (IsGuestInOpenMatch() && !_manager.IsClientConnected()) {
        StartRedial(ResumeReason);
    }
}

void SessionOrchestrator::OnAudioDeviceChanged() {
    const bool forwarded = _session != nullptr && _session->OnAudioDeviceChanged();
    if (!forwarded && _voice != nullptr) {
        Platform::Async::DetachedTask::Start("session voice device change", _voice->OnAudioDeviceChangedAsync());
    }
}

void SessionOrchestrator::OnClientState(int state) {
    if (static_cast<LocalConnectionState>(state) != LocalConnectionState::Stopped) {
        return;
    }
    // Three kinds of stop are no lost link: one made by this class, one on a host, whose server
    // still runs, and one outside an open match, where there is no host to go back to.
    if (_stopping || _manager.IsServerStarted() || !IsGuestInOpenMatch()) {
        return;
    }
    StartRedial("client_stopped");
}

void SessionOrchestrator::StartRedial(const std::string& reason) {
    if (_reconnecting) {
        return;
    }
    // Set before the task starts, since a failed dial reports Stopped again and would otherwise
    // start a second loop through OnClientState.
    _reconnecting = true;
    Platform::Async::DetachedTask::Start("session client re-dial", RedialAsync(this, _alive, reason, _lifetime.Token()));
}

// Dials the owner again every liveness tick until the client is connected,
// the match is over for us, or the give-up time has passed.
Platform::Async::Task<void> SessionOrchestrator::RedialAsync(SessionOrchestrator* self,
                                                             std::shared_ptr<bool> alive, std::string reason,
                                                             Platform::Async::CancellationToken lifetime) {
    std::chrono::milliseconds waited{0};
    bool recovered = false;
    bool matchGoesOn = true;
    bool going = true;
    while (going) {
        // A dial still under way from an earlier tick is left to finish; a new one is made only
        // once the client has stopped.
        if (!self->_manager.IsClientStarted()) {
            Platform::Engine::Log::Info(std::string(LogPrefix) +
                                        "eos_gameplay_reconnect_attempt reason=" + reason);
            Telemetry::AnalyticsEvents::TrackEosGameplayReconnectAttempt(reason, self->IsSessionOwner(),
                                                                         !self->_manager.IsClientConnected());
            self->StartOnlineClient();
        }
        // Ends cancelled (and so ends this dial) when the orchestrator goes.
        const Platform::Async::Task<void> tick = Platform::Async::Delay(RedialInterval, lifetime);
        co_await tick;
        // Counts ticks of 4000 ms rather than reading the clock. After 22 ticks it stands at
        // 88000, still under 90000, so the loop ends with the 23rd, at 92000.
        waited += RedialInterval;
        // *alive must come first: the object may have gone during the wait, and the && then keeps
        // self from being touched, here and in the next line.
        matchGoesOn = *alive && self->_reconnecting && self->IsGuestInOpenMatch();
        recovered = matchGoesOn && self->_manager.IsClientConnected();
        going = matchGoesOn && !recovered && waited < RedialGiveUp;
    }
    if (!*alive) {
        co_return;
    }
    if (!self->_reconnecting) {
        // Stopped on purpose (StopAll, an exit): nothing to report.
        co_return;
    }
    // A match that ended meanwhile is also reported as gave_up, since recovered needs both a live
    // match and a connected client.
    const char* outcome = recovered ? RecoveredOutcome : GaveUpOutcome;
    if (!matchGoesOn) {
        // The room closed, or its match epoch did, while the host was out of
        // reach: no host is left to dial, and nothing else will tell this
        // guest, which still sits in the match.
        Platform::Engine::Log::Info(std::string(LogPrefix) + "re-dial ended: the room or its match is gone");
    }
    if (!recovered) {
        self->EndDial();
    }
    // Cleared only after EndDial, and before the signal, so that listeners already see
    // IsClientReconnecting as false and a later drop can start a new re-dial.
    self->_reconnecting = false;
    Platform::Engine::Log::Info(std::string(LogPrefix) + "match_link_recovered resume_reason=" + reason +
                                " outcome=" + outcome);
    Telemetry::AnalyticsEvents::TrackMatchLinkRecovered(reason, outcome, self->IsSessionOwner());
    if (!recovered) {
        self->ClientReconnectGaveUp.Raise();
    }
}

// Stops a dial still pending, while the re-dial flag stands, so that neither
// this orchestrator nor the leave notice reads the stop as a new drop.
void SessionOrchestrator::EndDial() {
    _stopping = true;
    _manager.StopClient();
    _stopping = false;
}

void SessionOrchestrator::UseRoom(std::unique_ptr<RoomIntentCoordinator> room) {
    // Replaces and destroys the coordinator held before, so pointers taken from Room() earlier are
    // no longer valid. This is the one place that sets _room; while it is null, the room calls
    // below answer false or empty, or do nothing.
    _room = std::move(room);
}

bool SessionOrchestrator::HasActiveLobby() const {
    return _room != nullptr && _room->HasActiveLobby();
}

bool SessionOrchestrator::IsInRoom() const {
    return _room != nullptr && !_room->RoomId().empty();
}

std::string SessionOrchestrator::CurrentRoomCode() const {
    return _room != nullptr ? _room->RoomCode() : std::string();
}

bool SessionOrchestrator::IsLocalReady() const {
    return _room != nullptr && _room->IsLocalReady();
}

bool SessionOrchestrator::IsSingleplay() const {
    return _room != nullptr && _room->IsSingleplay();
}

void SessionOrchestrator::LeaveRoom() {
    if (_room == nullptr) {
        return;
    }
    Platform::Engine::Log::Info("[Session] Leaving the room flow's room");
    _room->Leave();
}

namespace {

// Turns an empty attribute into none, so callers have one case for no map. It is also what makes
// the empty values from ClearCustomMapAgreementAsync read as cleared.
std::optional<std::string> NonEmpty(std::string value) {
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

// Turns a write's Task<bool> into a Task<void> by dropping the result. The task is taken by value,
// so it lives in this coroutine for as long as it is awaited.
Platform::Async::Task<void> AwaitWrite(Platform::Async::Task<bool> write) {
    co_await write;
}

}  // namespace

std::optional<std::string> SessionOrchestrator::TryGetCustomMapId() const {
    return _room != nullptr ? NonEmpty(_room->Attribute(std::string(Lobby::LobbyAttributeSchema::MapId)))
                            : std::nullopt;
}

std::optional<std::string> SessionOrchestrator::TryGetCustomMapContentHash() const {
    return _room != nullptr ? NonEmpty(_room->Attribute(std::string(Lobby::LobbyAttributeSchema::MapHash)))
                            : std::nullopt;
}

Platform::Async::Task<bool> SessionOrchestrator::SetCustomMapAgreementAsync(std::string_view mapId,
                                                                            std::string_view contentHash) {
    if (_room == nullptr || !_room->HasActiveLobby()) {
        return Platform::Async::FromResult(false);
    }
    // Id and hash go into one write, so they change as a pair. This is not a coroutine, and the
    // views are copied into strings before it returns, so the caller's text need not outlive the
    // call.
    return _room->WriteAttributesAsync({
        {std::string(Lobby::LobbyAttributeSchema::MapId), std::string(SessionText::Trim(mapId))},
        {std::string(Lobby::LobbyAttributeSchema::MapHash), std::string(SessionText::Trim(contentHash))},
    });
}

Platform::Async::Task<void> SessionOrchestrator::ClearCustomMapAgreementAsync() {
    if (_room == nullptr || !_room->HasActiveLobby()) {
        return Platform::Async::CompletedTask();
    }
    // The attributes are overwritten with empty text rather than removed, and whether the write
    // succeeded is not passed on to the caller.
    return AwaitWrite(_room->WriteAttributesAsync({
        {std::string(Lobby::LobbyAttributeSchema::MapId), std::string()},
        {std::string(Lobby::LobbyAttributeSchema::MapHash), std::string()},
    }));
}

void SessionOrchestrator::OnReenteredLobby() {
    if (_room == nullptr) {
        return;
    }
    _room->ReenterLobby();
}

}  // namespace Hobnook::Net::Session
