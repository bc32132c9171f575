// The lobby screen's side of the match start: the ready button, the solo
// start, the owner's begin gate, the co-load of the match scene and the
// reset of a room still showing a finished match.
#include <exception>

#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcRoomMapPolicy.h"
#include "net/lobby/RosterMember.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/TextField.h"
#include "shell/SceneRouter.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/lobby/LobbyBeginGate.h"
#include "ui/screens/lobby/LobbyCoLoadWindow.h"
#include "ui/screens/lobby/LobbyReadyRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"

namespace HN::UI::Screens {

using Hobnook::Core::LevelSession;
using Hobnook::Core::Loc;
using Hobnook::Core::SceneRouter;
using Hobnook::Core::Utils;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcRoomMapPolicy;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbyLevelSeed;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Session::PvpMatchStartPolicy;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

constexpr const char* LogPrefix = "[LobbyScreen] ";
constexpr float ReadyToastSeconds = 2.5f;
constexpr float TimeOutToastSeconds = 3.0f;

// The begin gate stamps _matchConnectStartedAt with this clock and the co-load loop measures
// against it again, so both ends of the connect window must keep reading the same source.
double Now() { return Platform::Engine::Time::RealtimeSinceStartup(); }

// Any one of three signs is enough: the local map flow, a map id in the room, or a content hash in
// the room. A room that has published an id but no hash yet therefore already counts as a custom
// map room, and the ready press and the begin gate both take the stricter path for it.
bool RoomHasCustomMap(const ProductLobbySession& session) {
    return MapFlowSession::IsCustomMapContext() || session.TryGetCustomMapId().has_value() ||
           session.TryGetCustomMapContentHash().has_value();
}

}  // namespace

// ---------------------------------------------------------------- controls

void LobbyScreen::ConnectMatchStartControls() {
    // Looks up the document's elements by name and stores them for the level picker and story
    // preview. A lookup may find nothing, which is why the pointers are tested before they are
    // dereferenced here.
    if (_toolkitRoot == nullptr) {
        return;
    }
    _levelScroll = _toolkitRoot->Q<Platform::UI::Document::ScrollView>("levels");
    LevelListContent = _levelScroll != nullptr ? _levelScroll->ContentContainer() : nullptr;
    _storyImage = _toolkitRoot->Q<Platform::UI::Document::Image>("story-image");
    _storyTitle = _toolkitRoot->Q<Platform::UI::Document::Label>("story-title");
    _storyStars = _toolkitRoot->Q<Platform::UI::Document::Label>("story-stars");
    _storyCondition = _toolkitRoot->Q<Platform::UI::Document::Label>("story-condition");
    _levelTitle = _toolkitRoot->Q("level-title");
    // Rich text is switched off so that markup characters in a title or condition show as plain
    // characters instead of being read as formatting.
    for (Platform::UI::Document::Label* label : {_storyTitle, _storyStars, _storyCondition}) {
        if (label != nullptr) {
            label->SetRichText(false);
        }
    }
    for (const char* name : {"message", "send", "message-placeholder"}) {
        LobbyToolkitVisibility::SetActive(_toolkitRoot->Q(name), true);
    }
    // The loop above has just shown the placeholder unconditionally. This corrects it, so that it
    // stays visible only while the message field is empty and never covers text already typed.
    if (MessageInput != nullptr && _toolkitRoot->Q("message-placeholder") != nullptr) {
        LobbyToolkitVisibility::SetActive(_toolkitRoot->Q("message-placeholder"), MessageInput->Value().empty());
    }
    LobbyToolkitVisibility::SetActive(LeaveRoomButton, true);
    LobbyToolkitVisibility::SetActive(InfoButton, true);
    LobbyToolkitVisibility::SetActive(StartGameButton, true);
    // The handler keeps a bare pointer to this screen, so a slot must not call it once the screen
    // is gone.
    for (LobbyToolkitPlayerSlot* slot : _playerSlots) {
        slot->SetKickHandler([this](const std::string& uid) { OnSlotKickRequested(uid); });
    }
    // The picker is rebuilt only after LevelListContent has been looked up. SetOwnerView then
    // reapplies the stored owner flag, because the flag may have been set before these elements
    // were connected, and it refreshes the story preview too.
    RebuildLevelPickerForCurrentMode();
    SetOwnerView(_isOwnerView);
}

// ---------------------------------------------------------------- ready button

namespace {

// Collects the screen's flags and the live session state into one value, so that the label and the
// enabled state are both decided by LobbyReadyRules from the same kind of input. It changes
// nothing.
LobbyReadyRules::Input ReadInput(bool solo, bool showingCustomMap, bool localReadySolo, int selectedLevel,
                                 bool busy, bool twoVsTwo) {
    LobbyReadyRules::Input input;
    input.solo = solo;
    input.showingCustomMap = showingCustomMap;
    input.localReadySolo = localReadySolo;
    input.selectedLevel = selectedLevel;
    input.busy = busy;
    input.twoVsTwo = twoVsTwo;
    // Outside a lobby the member count is forced to 0 and the local ready flag to false, so
    // leftover session data cannot make the button look ready. The slot count is then resolved
    // with a configured size of 0 instead of the session's figure.
    const ProductLobbySession* session = ProductLobbySession::Instance();
    input.hasSession = session != nullptr;
    if (session != nullptr) {
        input.inLobby = session->IsInLobby();
        input.connecting = session->IsConnectInFlight();
        input.memberCount = input.inLobby ? static_cast<int>(session->GetMembers().size()) : 0;
        input.localReady = input.inLobby && session->LocalReady();
        input.maxMembers = input.inLobby ? LobbyMatchPolicy::ResolveVisibleSlotCount(
                                               LobbySessionIntent::ModeLabel, session->ConfiguredMaxMembers(), 4, true)
                                         : LobbyMatchPolicy::ResolveVisibleSlotCount(LobbySessionIntent::ModeLabel,
                                                                                     0, 4, false);
    } else {
        input.maxMembers = LobbyMatchPolicy::ResolveVisibleSlotCount(LobbySessionIntent::ModeLabel, 0, 4, false);
    }
    return input;
}

}  // namespace

// Recomputes the label and then the enabled state. Code that changes one of the in-flight flags or
// the solo ready flag has to call this, or the button keeps showing the earlier state.
void LobbyScreen::RefreshReadyButtonLabel() {
    const bool busy = _convertingToSolo || _startInFlight || _leaveInFlight || _matchLoadInFlight || _hostBeginInFlight;
    const LobbyReadyRules::Input input =
        ReadInput(_soloMode, _showingCustomMap, _localReadySolo, _selectedLevel, busy, !_soloMode && IsTwoVsTwoRoom());
    const LobbyReadyRules::Label label = LobbyReadyRules::ResolveLabel(input);
    // A label with a level number is bound as a function, so the text can be looked up again
    // later. Key and level are captured by value because the resolved label is a local that ends
    // with this method.
    if (label.levelArgument.has_value() && ReadyLabel != nullptr) {
        const std::string key = label.key;
        const int level = *label.levelArgument;
        BindToolkitDynamic(ReadyLabel, [key, level] { return Loc::Tr(key, {level}); });
    } else {
        SetReadyButtonText(label.key);
    }
    RefreshStartButtonInteractable();
}

void LobbyScreen::RefreshStartButtonInteractable() {
    if (StartGameButton == nullptr) {
        return;
    }
    // One flag is enough to make the screen busy. The list must match the one in
    // RefreshReadyButtonLabel, otherwise the text and the enabled state could describe different
    // situations.
    const bool busy = _convertingToSolo || _startInFlight || _leaveInFlight || _matchLoadInFlight || _hostBeginInFlight;
    StartGameButton->SetEnabled(
        LobbyReadyRules::IsStartEnabled(ReadInput(_soloMode, _showingCustomMap, _localReadySolo, _selectedLevel, busy,
                                                  false)));
}

void LobbyScreen::OnStartGamePressed() {
    // A press is dropped while an earlier press, a leave, a load or a solo conversion is still
    // running, since each of them may change or end the room this press would act on.
    if (_leaveInFlight || _startInFlight || _destroyed || _matchLoadInFlight || _convertingToSolo) {
        return;
    }
    // Set before the coroutine is created, so a second press that arrives while the first one
    // awaits is turned away by the guard above.
    _startInFlight = true;
    RefreshStartButtonInteractable();
    // This copy shares ownership of the flag, so it can still be read after the screen has been
    // destroyed. The other coroutines here do the same and test it before they touch a member.
    std::shared_ptr<bool> alive = _alive;
    Task<void> core = OnStartGamePressedCoreAsync();
    // The completion handler runs for each way the core can end, whether by early return, success
    // or exception, so _startInFlight is cleared in this one place and the core need not reset it.
    core.OnCompleted([this, alive, core] {
        if (core.IsFaulted()) {
            Log::Warning(std::string(LogPrefix) + "ready press failed");
        }
        if (!*alive) {
            return;
        }
        _startInFlight = false;
        if (_destroyed) {
            return;
        }
        RefreshStartButtonInteractable();
        ProductLobbySession* session = ProductLobbySession::Instance();
        if (!_convertingToSolo && session != nullptr && session->IsInLobby() && session->ResolveIsOwner()) {
            // The owner's own press is evaluated at once, not at the next poll.
            Platform::Async::DetachedTask::Start("lobby host begin", TryHostBeginMatchIfReadyAsync(session));
        }
    });
}

// Works through the press in order: solo start, room present, roster settled, press valid, map
// proven, lone room converted, and at last the ready toggle. Each step may end the press, and the
// caller's completion handler tidies up.
Task<void> LobbyScreen::OnStartGamePressedCoreAsync() {
    std::shared_ptr<bool> alive = _alive;
    AnalyticsEvents::TrackPageView("lobby_start_game", "");
    const bool solo = _soloMode || LobbySessionIntent::ResolveIsSingleplay();
    // Solo intent or a failed multiplayer connect is put to the policy here. If it allows a local
    // start, the room checks below are skipped, as a solo start needs no session.
    if (LobbyMatchPolicy::MayFallbackToLocalSoloStart(solo, _multiplayerConnectFailed)) {
        co_await SoloReadyOrStartAsync();
        co_return;
    }
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr || !session->IsInLobby()) {
        ShowLobbyToast("Not in a room \u2014 join or create first");
        Utils::SpawnNotification("Connect to a lobby first", ReadyToastSeconds);
        co_return;
    }
    const int count = static_cast<int>(session->GetMembers().size());
    // While the connection is still settling the member count may not be final, and the checks
    // below depend on it: a count of 1 read too early could turn a shared room into a solo game.
    if (LobbyMatchPolicy::ShouldIgnoreReadyUntilRosterSettled(true, session->IsConnectInFlight(), count)) {
        ShowLobbyToast("Waiting for room\u2026");
        co_return;
    }
    const bool pvp = IsTwoVsTwoRoom();
    const Hobnook::Net::Session::ReadyValidation validation = LobbyMatchPolicy::ValidateReadyPress(count, pvp);
    // The notification and log text are handled apart from Allowed, so a press that is let through
    // can still carry a message for the player.
    if (!validation.Notification.empty()) {
        Utils::SpawnNotification(validation.Notification, ReadyToastSeconds);
    }
    if (!validation.Log.empty()) {
        Log::Info(std::string(LogPrefix) + validation.Log);
    }
    if (!validation.Allowed) {
        co_return;
    }
    // Only a member about to become ready has to prove the map. Taking ready back skips this
    // block, so a player is not held in the ready state by a map check that fails.
    if (!session->LocalReady() && RoomHasCustomMap(*session)) {
        // A user-made map: the owner agrees on it first, then every member
        // proves it holds exactly that map before it may be ready.
        if (session->ResolveIsOwner()) {
            const Task<bool> agreement = EnsureHostCustomMapAgreementAsync(session);
            const bool agreed = co_await agreement;
            // The order of these tests matters: *alive comes first, because _destroyed is a member
            // and must not be read once the screen is gone.
            if (!agreed || !*alive || _destroyed) {
                co_return;
            }
        } else if (session->TryGetCustomMapId().has_value() && !session->TryGetCustomMapContentHash().has_value()) {
            ShowLobbyToast("Waiting for host map sync\u2026");
            co_return;
        }
        // The room may have been left or replaced during the await. Comparing the pointer with the
        // current instance does not dereference it, so this test must come before the next use of
        // session.
        if (ProductLobbySession::Instance() != session) {
            co_return;
        }
        if (!session->TryGetCompleteCustomMapAgreement().has_value()) {
            ShowLobbyToast("Waiting for host map sync\u2026");
            co_return;
        }
        // Any answer but Allowed ends the press, Unknown included, so a probe that could not
        // decide does not let the member become ready.
        const Task<CapabilityStatus> probe = EnsureLocalMapDownloadCapabilityAsync(session, true);
        const CapabilityStatus status = co_await probe;
        if (!*alive || _destroyed || status != CapabilityStatus::Allowed || ProductLobbySession::Instance() != session) {
            co_return;
        }
    }
    // A lone player in a room that may not start alone would wait without end, so the policy can
    // move that player to a solo game instead of toggling ready.
    if (LobbyMatchPolicy::ShouldConvertLoneReadyToSolo(count, pvp, LobbySessionIntent::ResolveIsSingleplay())) {
        co_await ConvertLoneRoomToSoloAsync(session);
        co_return;
    }
    LobbySessionIntent::LastMatchWasSolo = LobbyMatchPolicy::ResolveLastMatchWasSoloAfterReadyStart(
        Hobnook::Net::Session::ReadyMatchStartKind::ProductMultipath);
    const Task<bool> toggle = session->ToggleReadyAsync();
    const bool ok = co_await toggle;
    if (!*alive || _destroyed) {
        co_return;
    }
    if (ok) {
        // The roster refresh ends in the match start heartbeat, so a successful toggle can lead
        // straight to a begin attempt. _startInFlight is still true at that point and counts as
        // busy for the heartbeat's lone room check.
        RefreshReadyButtonLabel();
        OnProductMembersChanged();
    } else {
        ShowLobbyToast("Could not update ready");
    }
}

// One press both marks the solo player ready and starts the level. The shared start policy is
// still asked, with a made-up roster of one, so solo and room starts follow the same rule.
Task<void> LobbyScreen::SoloReadyOrStartAsync() {
    std::shared_ptr<bool> alive = _alive;
    if (!LobbyMatchPolicy::MayFallbackToLocalSoloStart(true, _multiplayerConnectFailed)) {
        ShowLobbyToast("Multiplayer connect failed \u2014 retry join");
        co_return;
    }
    // The flag is set before the placeholder roster is drawn, because the seat and the button
    // label are built from it.
    if (!_localReadySolo) {
        _localReadySolo = true;
        ApplySoloPlaceholderRoster();
    }
    // The id in this roster must equal the one in the expected list below. With differing ids the
    // only expected player would be missing from the roster.
    const std::vector<Hobnook::Net::Lobby::RosterMember> roster = {
        Hobnook::Net::Lobby::RosterMember("local-solo", "You", "0", "M", true, 0)};
    const std::vector<std::string> expected = {"local-solo"};
    if (!LobbyMatchPolicy::ShouldHostBeginCoLoad(true, &roster, 1, expected, true)) {
        co_return;
    }
    AnalyticsEvents::TrackAllPlayersReady("solo", 1);
    LobbySessionIntent::LastMatchWasSolo = true;
    // The level is written both to the level session and to the lobby seed, so that code reading
    // either one finds the same selection when the scene loads.
    LevelSession::SelectCoopIndex(_selectedLevel);
    ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(_selectedLevel);
    // The hook is optional and is skipped when nothing has been assigned to it.
    if (LobbySessionIntent::SetVoiceVersusMode) {
        LobbySessionIntent::SetVoiceVersusMode(false);
    }
    // Versus intent and the preserve flag may be left over from an earlier room. They are cleared
    // before loading, so the solo level does not start as a versus match or with a room held open.
    LobbySessionIntent::IsPvpModeSelected = false;
    _preserveLobbyForCoLoad = false;
    // Only a custom map that already has its source JSON raises the load flag here. If that load
    // fails the flag is lowered again below, and on success it stays up so nothing else starts
    // meanwhile.
    const bool pending = MapFlowSession::IsCustomMapContext() && MapFlowSession::HasSourceJson();
    if (pending) {
        _matchLoadInFlight = true;
    }
    const Task<bool> load = LoadCampaignSceneOrToastAsync();
    const bool loaded = co_await load;
    if (*alive && !loaded && pending) {
        _matchLoadInFlight = false;
    }
}

// ---------------------------------------------------------------- owner's begin gate

void LobbyScreen::LogBeginGateOnce(const std::string& state) {
    // The gate is evaluated again with the roster heartbeats, so without this filter an unchanged
    // state would fill the log with the same line.
    if (!_lastBeginGate.Changed(state)) {
        return;
    }
    Log::Info(std::string(LogPrefix) + "host-begin gate: " + state);
}

// Runs for the owner from both the roster heartbeat and the owner's own ready press, so calls can
// overlap. The in-flight flags decide which call goes on: the gate judges a snapshot, a custom map
// is checked if required, then the level is published, the match begun and the scene loaded.
Task<void> LobbyScreen::TryHostBeginMatchIfReadyAsync(ProductLobbySession* session) {
    std::shared_ptr<bool> alive = _alive;
    if (session == nullptr || _destroyed || !session->ResolveIsOwner()) {
        co_return;
    }
    if (_hostMapCheckInFlight) {
        co_return;  // one map check at a time; the next roster event tries again
    }
    // A member's replicated refusal of the map stops the start early, but only while nothing else
    // is under way. With a terminal failure or a running load, the gate below must report that
    // state instead.
    if (!session->HasTerminalMatchStartFailure() && !_matchLoadInFlight && !_hostBeginInFlight && !_convertingToSolo &&
        BlockHostOnReplicatedMapDenial(session)) {
        co_return;
    }
    LobbyBeginGate::Input input;
    input.owner = true;
    input.terminalFailure = session->HasTerminalMatchStartFailure();
    input.terminalReason = session->TerminalMatchStartFailureReason();
    input.matchLoadInFlight = _matchLoadInFlight;
    input.hostBeginInFlight = _hostBeginInFlight;
    input.convertingToSolo = _convertingToSolo;
    // Members and committed roster are copied into the input, so the gate judges one fixed picture
    // of the room even if the roster changes during the awaits that follow.
    input.members = session->GetMembers();
    input.committedRoster = session->BuildCommittedRoster();
    input.configuredMaxMembers = session->ConfiguredMaxMembers();
    const bool twoVsTwo = IsTwoVsTwoRoom();
    input.twoVsTwo = twoVsTwo;
    input.singleplay = LobbySessionIntent::ResolveIsSingleplay();
    input.roomHasCustomMap = RoomHasCustomMap(*session);
    // A two-versus-two room takes its answer from the PvP level policy. Other rooms depend on
    // whether the level is playable with the levels the local player owns.
    input.levelPublishable = twoVsTwo ? PvpMatchStartPolicy::MayPublishPvpLevel(true, _selectedLevel)
                                      : CanPlayLevel(_selectedLevel, CollectOwnedLevels());
    const LobbyBeginGate::Result gate = LobbyBeginGate::Evaluate(input);
    if (!gate.logState.empty()) {
        LogBeginGateOnce(gate.logState);
    }
    if (!gate.status.empty()) {
        ShowLobbyToast(gate.status);
    }
    if (!gate.begin) {
        co_return;
    }
    if (gate.mapAgreementRequired) {
        // Raised before the await so that roster events arriving during the check return early
        // instead of starting a second one. It is lowered as soon as the check ends, before any of
        // the exits below, or later attempts would stay blocked.
        _hostMapCheckInFlight = true;
        const bool mapReady = co_await HostCustomMapReadyForBeginAsync(session);
        if (!*alive) {
            co_return;
        }
        _hostMapCheckInFlight = false;
        if (!mapReady || _destroyed || ProductLobbySession::Instance() != session) {
            co_return;
        }
        // The gate can answer begin for a custom map room whose level is not publishable, so the
        // level is tested once more after the map check.
        if (!input.levelPublishable) {
            ShowLobbyToast(LobbyBeginGate::LevelLockedStatus);
            co_return;
        }
        if (_matchLoadInFlight || _hostBeginInFlight || _convertingToSolo) {
            co_return;  // another begin took over while the map was checked
        }
    }

    // Raised before the first await, so a heartbeat during the level sync passes hostBeginInFlight
    // as true to the gate.
    _hostBeginInFlight = true;
    // The connect time counts from here and not from the scene load. If the level sync and the
    // begin call take 3 seconds, the recorded start is already 3 seconds old when the co-load
    // passes it to ResolveStart.
    _matchConnectStartedAt = Now();
    std::string failure;
    // Failures set this flag instead of returning, so that control still reaches the lines at the
    // end that lower _hostBeginInFlight.
    bool stopped = false;
    try {
        ShowLobbyToast("Starting match\u2026");
        AnalyticsEvents::TrackAllPlayersReady(ProductLobbySession::ShortId(session->LobbyId()),
                                              static_cast<int>(input.committedRoster.size()));
        ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(_selectedLevel);
        // The level goes to the session before the match begins, because members who see the
        // started match take their level from the session. In the other order they could load with
        // an older selection.
        const Task<bool> level = session->SetSelectedLevelAsync(_selectedLevel);
        const bool levelOk = co_await level;
        if (!*alive || _destroyed) {
            stopped = true;
        } else if (!levelOk) {
            ShowLobbyToast("Could not sync level");
            stopped = true;
        }
        if (!stopped && ProductLobbySession::Instance() != session) {
            stopped = true;
        }
        if (!stopped) {
            // The ids are the ones the gate approved, not a fresh reading of the roster, so
            // somebody who joined during the level sync is not added to this start.
            const Task<bool> begin = session->BeginMatchAsync(gate.gatedIds);
            const bool begun = co_await begin;
            if (!*alive || _destroyed) {
                stopped = true;
            } else if (!begun) {
                ShowLobbyToast("Could not start match");
                stopped = true;
            }
        }
        if (!stopped && ProductLobbySession::Instance() == session) {
            co_await CoLoadMatchAsync(session);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!*alive) {
        co_return;
    }
    if (!failure.empty() && !_destroyed) {
        Log::Warning(std::string(LogPrefix) + "host begin match: " + failure);
        // The pointer comparison stands first, so a session that was replaced in the meantime is
        // not dereferenced when asking for its terminal state.
        const bool terminal = ProductLobbySession::Instance() == session && session->HasTerminalMatchStartFailure();
        ShowLobbyToast(terminal ? LobbyBeginGate::RecoveryStatus : "Start failed");
    }
    _hostBeginInFlight = false;
    // After a successful co-load _matchLoadInFlight is still true and the start time is kept. In
    // the other cases -1.0 marks that no connect window is open.
    if (!_matchLoadInFlight) {
        _matchConnectStartedAt = -1.0;
    }
}

// Answers true only when the agreement exists, the session is still the current one, the local
// probe says Allowed and the members' replicated capabilities pass the gate. Exceptions derived
// from std::exception are logged and count as a refusal.
Task<bool> LobbyScreen::HostCustomMapReadyForBeginAsync(ProductLobbySession* session) {
    std::shared_ptr<bool> alive = _alive;
    bool agreed = false;
    try {
        const Task<bool> agreement = EnsureHostCustomMapAgreementAsync(session);
        agreed = co_await agreement;
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "host map agreement: " + error.what());
    }
    if (!*alive || _destroyed) {
        co_return false;
    }
    if (!agreed) {
        ShowLobbyToast(LobbyBeginGate::MapSyncFailedStatus);
        co_return false;
    }
    if (ProductLobbySession::Instance() != session) {
        co_return false;
    }
    // The pair is a copy held across the probe, so the members' capabilities are compared with the
    // map that was agreed on before the probe began.
    const std::optional<std::pair<std::string, std::string>> agreement = session->TryGetCompleteCustomMapAgreement();
    if (!agreement.has_value()) {
        ShowLobbyToast("Waiting for complete map access agreement");
        co_return false;
    }
    // Starting from Unknown means that a probe that throws leaves a value other than Allowed, and
    // the test below then refuses the start.
    CapabilityStatus status = CapabilityStatus::Unknown;
    try {
        const Task<CapabilityStatus> probe = EnsureLocalMapDownloadCapabilityAsync(session, true);
        status = co_await probe;
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "host map access check: " + error.what());
    }
    if (!*alive || _destroyed || status != CapabilityStatus::Allowed || ProductLobbySession::Instance() != session) {
        co_return false;
    }
    co_return GateHostOnReplicatedMapCapabilities(session, agreement->first, agreement->second);
}

// ---------------------------------------------------------------- co-load

bool LobbyScreen::MapProofSettledForLoad(ProductLobbySession& session) {
    // A room without a complete agreement has no map to prove, so it does not hold up the load.
    const std::optional<std::pair<std::string, std::string>> agreement = session.TryGetCompleteCustomMapAgreement();
    if (!agreement.has_value()) {
        return true;
    }
    // The stored answer counts only if both map id and hash match the room. An answer for the same
    // id with another hash belongs to different content and has to be asked for again.
    const bool forRoom = UgcRoomMapPolicy::Equal(_localCapabilityMapId, agreement->first, true) &&
                         UgcRoomMapPolicy::Equal(_localCapabilityHash, agreement->second, true);
    if (forRoom && _localCapabilityStatus != CapabilityStatus::Unknown) {
        return true;  // verified, or refused: the start decides (and fails closed)
    }
    // The co-load loop can ask this once per frame, so without the flag it would launch a new
    // probe each time while the first is still running.
    if (!_mapCapabilityProbeInFlight) {
        Platform::Async::DetachedTask::Start("lobby map access check before load",
                                             EnsureLocalMapDownloadCapabilityAsync(&session, true));
    }
    // The match waits (within its connect window) for this member's proof of the map.
    return false;
}

void LobbyScreen::TryCoLoadIfMatchStarted(ProductLobbySession* session) {
    // The non-owner's way into the match, though the owner's heartbeat passes here too. Calls
    // repeat with each roster change, so a load already running ends it at once.
    if (session == nullptr || _matchLoadInFlight || _destroyed) {
        return;
    }
    // An epoch already finished on this device is passed to the policy, so that a room still
    // marked as started does not pull the player back into the match just played.
    if (!LobbyMatchPolicy::ShouldCoLoadScene(session->IsMatchStartedAuthoritative(), _matchLoadInFlight,
                                             session->IsCurrentEpochFinishedLocally()) ||
        !session->IsMatchStartedAuthoritative()) {
        return;
    }
    // The room's level replaces the local selection before the load starts, because the co-load
    // works from _selectedLevel.
    if (const std::optional<int> level = session->TryGetSelectedLevel()) {
        (void)ApplyLobbyPickerSelection(*level);
        SetSelectedLevel(*level);
    }
    Platform::Async::DetachedTask::Start("lobby co-load", CoLoadMatchAsync(session));
}

// Waits frame by frame until the match is started, the roster pinned and the map proof settled,
// then commits the level and loads the scene. It is reached from the owner's begin and from the
// heartbeat, and the first one in wins.
Task<void> LobbyScreen::CoLoadMatchAsync(ProductLobbySession* session) {
    std::shared_ptr<bool> alive = _alive;
    if (_matchLoadInFlight || _destroyed) {
        co_return;
    }
    _matchLoadInFlight = true;
    // Both the screen and the session are told to keep the room. OnProductLobbyChanged reads the
    // screen's flag and would otherwise treat a room change during the load as a lost connection
    // and go to the main menu.
    _preserveLobbyForCoLoad = true;
    if (session != nullptr) {
        session->PreserveLobbyForCoLoad = true;
    }
    bool loadIssued = false;
    std::string failure;
    try {
        ShowLobbyToast("Connecting\u2026");
        const double start = LobbyCoLoadWindow::ResolveStart(_matchConnectStartedAt, Now());
        bool waiting = true;
        bool timedOut = false;
        std::string shownStatus;
        while (waiting && *alive && !_destroyed) {
            // The session may go while the screen waits (the app shuts down).
            if (session != nullptr && ProductLobbySession::Instance() != session) {
                session = nullptr;
            }
            const bool started = session != nullptr && session->IsMatchStartedAuthoritative();
            // The order saves work: the roster is pinned only once the match has started, and a
            // map probe is started only once the roster is pinned. If the session has gone, both
            // values are false.
            const bool pinned = started && session->TryPinCommittedMatchRoster().has_value() &&
                                MapProofSettledForLoad(*session);
            const LobbyCoLoadWindow::Answer answer = LobbyCoLoadWindow::Evaluate(start, Now(), started, pinned,
                                                                                 _selectedLevel);
            if (answer.step == LobbyCoLoadWindow::Step::TimedOut) {
                ShowLobbyToast("Match connect timed out");
                Utils::SpawnNotification("Could not connect \u2014 try again", TimeOutToastSeconds);
                timedOut = true;
                waiting = false;
            } else if (answer.step == LobbyCoLoadWindow::Step::Ready) {
                waiting = false;
            } else {
                // Once per second left, not once per frame.
                const std::string status = "Connecting\u2026 " + std::to_string(answer.secondsLeft) + "s";
                if (status != shownStatus) {
                    ShowLobbyToast(status);
                    shownStatus = status;
                }
                // Gives control back until the next frame. Without it the loop would block the
                // very thread that has to deliver the session's progress.
                co_await Platform::Async::NextFrame();
            }
        }
        // The level commit is last in the chain because it acts as well as answers: it must not
        // run after a timeout or on a screen that is going away.
        if (!timedOut && *alive && !_destroyed && TryCommitLobbyLevelForLoad()) {
            ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(_selectedLevel);
            if (LobbySessionIntent::SetVoiceVersusMode) {
                LobbySessionIntent::SetVoiceVersusMode(LobbySessionIntent::ResolveIsPvpMatch(
                    LobbySessionIntent::IsPvpModeSelected, LevelSession::SelectedLevelId));
            }
            const Task<bool> load = LoadCampaignSceneOrToastAsync();
            loadIssued = co_await load;
        }
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!*alive) {
        co_return;
    }
    if (!failure.empty()) {
        Log::Warning(std::string(LogPrefix) + "co-load failed: " + failure);
        ShowLobbyToast("Match load failed");
        loadIssued = false;
    }
    // Covers a timeout, a refused level commit, a load that was not issued and an exception. On
    // success nothing is reset, so the raised flags keep later roster events from starting a
    // second load.
    if (!loadIssued) {
        // Back in the lobby: the next roster event that still sees the open
        // match starts a fresh window.
        _matchLoadInFlight = false;
        _preserveLobbyForCoLoad = false;
        // The instance is fetched again, because the session passed in may have been replaced or
        // set to null during the wait.
        if (ProductLobbySession* current = ProductLobbySession::Instance(); current != nullptr) {
            current->PreserveLobbyForCoLoad = false;
        }
        _matchConnectStartedAt = -1.0;
        SceneRouter::NotifyLobbyRouteResolved("co-load failed");
        if (!_destroyed) {
            RefreshReadyButtonLabel();
        }
    }
}

// ---------------------------------------------------------------- stale match reset

Task<void> LobbyScreen::ResetStaleMatchStateAsync(ProductLobbySession* session) {
    std::shared_ptr<bool> alive = _alive;
    // Several roster events may arrive while the reset is on its way, and this flag keeps them
    // from sending it more than once.
    if (_staleResetInFlight || _destroyed || session == nullptr) {
        co_return;
    }
    _staleResetInFlight = true;
    Log::Info(std::string(LogPrefix) +
              "room still IN_MATCH for a finished epoch (host left mid-match) \u2014 resetting room to lobby phase");
    bool ok = false;
    try {
        const Task<bool> reset = session->ReturnToLobbyAsync();
        ok = co_await reset;
    } catch (const std::exception& error) {
        Log::Warning(std::string(LogPrefix) + "stale match reset: " + error.what());
    }
    // An exception leaves ok at false, so this line is logged after the more specific warning as
    // well.
    if (!ok) {
        Log::Warning(std::string(LogPrefix) + "stale match reset failed (not owner or left room)");
    }
    if (*alive) {
        _staleResetInFlight = false;
    }
}

// ---------------------------------------------------------------- roster heartbeat

void LobbyScreen::RunMatchStartHeartbeat(ProductLobbySession& session) {
    // Runs after each roster update and picks at most one main course: reset a finished match, or
    // try the co-load and then either convert a lone room or attempt the owner's begin.
    if (_destroyed) {
        return;
    }
    // The guest's level is synced before the co-load attempt, so a load that starts in this pass
    // begins from the room's selection.
    SyncLevelFromRoomIfGuest(&session);
    const bool owner = session.ResolveIsOwner();
    // The room still says started, but this device has already finished that epoch. The owner
    // returns it to the lobby phase and stops here, as a begin attempt on a room still in the old
    // match would be judged on outdated state.
    if (owner && !_matchLoadInFlight && !_hostBeginInFlight && session.IsMatchStartedAuthoritative() &&
        session.IsCurrentEpochFinishedLocally()) {
        Platform::Async::DetachedTask::Start("lobby stale reset", ResetStaleMatchStateAsync(&session));
        return;
    }
    TryCoLoadIfMatchStarted(&session);
    const int count = static_cast<int>(session.GetMembers().size());
    // Read after the co-load attempt, so a load that has just raised its flag already counts as
    // busy and the room is not converted to solo underneath it.
    const bool busy = _convertingToSolo || _matchLoadInFlight || _hostBeginInFlight || _startInFlight;
    if (LobbyMatchPolicy::ShouldRecoverLoneReadyToSolo(owner, session.LocalReady(), count, IsTwoVsTwoRoom(),
                                                       LobbySessionIntent::ResolveIsSingleplay(), busy)) {
        Platform::Async::DetachedTask::Start("lobby lone solo", ConvertLoneRoomToSoloAsync(&session));
        return;
    }
    if (owner && session.IsInLobby() && !_convertingToSolo) {
        Platform::Async::DetachedTask::Start("lobby host begin", TryHostBeginMatchIfReadyAsync(&session));
    }
}

}  // namespace HN::UI::Screens
