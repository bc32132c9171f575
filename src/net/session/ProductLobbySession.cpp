/*
 * Takes the local player through the life of a lobby room: connect, stay, start matches, leave or
 * be removed. ConnectFromIntentAsync guards the entry and passes down to hosting or joining, and
 * OnConnectedAsync then sets up the epoch coordinator, voice and the roster poll. While in a room,
 * PollNow refreshes the cached lobby, compares it with the last poll and raises the signals.
 * BeginMatchAsync commits a roster and opens the next epoch. LeaveCoreAsync and HandleRemoval are
 * the two ways out, and both clear the room's state through ForgetMatchState. In-flight flags keep
 * connect, begin and leave from overlapping where they must not.
 */
#include "net/session/ProductLobbySession.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "net/lobby/LobbyAttributeSchema.h"
#include "net/lobby/LobbyErrorCode.h"
#include "net/lobby/MatchEpochTuple.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/session/ISessionVoice.h"
#include "net/session/LocalPlayerIdentity.h"
#include "net/session/ProductLogin.h"
#include "net/session/SessionTelemetryRules.h"
#include "net/session/intent/SessionText.h"
#include "net/session/WatchdogRace.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/WhenAny.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Net::Session {

using Lobby::LobbyErrorCode;
using Lobby::LobbyResult;
using Lobby::PlayerId;
using Platform::Async::CancellationToken;
using Platform::Async::Task;
using Schema = Lobby::LobbyAttributeSchema;

namespace {

constexpr const char* LogPrefix = "[ProductLobby] ";
constexpr const char* DefaultHostMode = "TwoPlayers";
constexpr const char* EpochOpenUnconfirmed = "epoch-open-unconfirmed";
constexpr const char* UnknownFailure = "unknown-match-start-failure";
// Saved as the last room id on every way out of a room, in place of the id stored by
// OnConnectedAsync.
constexpr const char* ForgottenRoomId = "null";

// Ok stays at its default, so callers must test Ok and read Error only when it is false.
LobbyResult Failure(std::string_view error) {
    LobbyResult result;
    result.Error = std::string(error);
    return result;
}

// Waits the interval, or less when the token fires; never throws.
Task<void> PauseAsync(std::chrono::milliseconds interval, CancellationToken token) {
    const Task<void> delay = Platform::Async::Delay(interval, token);
    const Task<void> cancelled = Platform::Async::WhenCanceled(token);
    const std::vector<Platform::Async::TaskHandle> race = {delay, cancelled};
    // Only the race is awaited; neither task's own result is read, so the caller cannot tell a
    // full wait from a cut one and has to check its token or state afterwards.
    co_await Platform::Async::WhenAny(race);
}

// Makes two id lists comparable whatever their order: {B, A, B} becomes {A, B}. It works on a
// copy, so a caller can still compare the result's size with the original to find duplicates.
std::vector<std::string> SortedUnique(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool SameTrimmedIgnoringCase(std::string_view a, std::string_view b) {
    return SessionText::EqualsIgnoringCase(SessionText::Trim(a), SessionText::Trim(b));
}

}  // namespace

// What a connect reports about itself, fixed when it starts.
struct ProductLobbySession::ConnectAttempt {
    bool Hosting = false;
    std::string Source;
    // Filled for a join by id or code only; empty for hosting and random joins.
    std::string TargetId;
    bool IsPublic = true;
    std::string Mode;
    std::string LevelId;
    int MaxMembers = 0;
};

ProductLobbySession::ProductLobbySession(Platform::Eos::PlatformInterface& platform, ProductLobbySessionHooks hooks,
                                         Lobby::LobbyOperationRegistry& registry)
    : _platform(platform), _hooks(std::move(hooks)), _lobby(platform, SessionOwnerName, registry) {
    // The handler captures this, so the subscription must not outlive the session; the destructor
    // removes it.
    _membershipEndedSubscription = _lobby.MembershipEnded().Subscribe(
        [this](Platform::Eos::LobbyMemberStatus status) { OnMembershipEnded(status); });
}

namespace {
// Not owned. The destructor clears it when it still points at the session being destroyed, so
// Instance() does not return a dead one.
ProductLobbySession* g_instance = nullptr;
}  // namespace

ProductLobbySession* ProductLobbySession::Instance() {
    return g_instance;
}

void ProductLobbySession::SetInstance(ProductLobbySession* session) {
    g_instance = session;
}

ProductLobbySession::~ProductLobbySession() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
    // Calls into the voice hook when a bind was started, so a voice service given in the hooks
    // must still exist at this point.
    UnbindVoice();
    *_alive = false;
    // Cancelling can wake the poll loop from its pause. The loop reads the alive flag before it
    // touches the session, which is why the flag is cleared first.
    _lifetime.Cancel();
    // Taken off before the lobby member is destroyed, so that an end of membership raised from
    // there cannot call into a session already going away.
    _lobby.MembershipEnded().Unsubscribe(_membershipEndedSubscription);
}

Lobby::LobbySignal<const std::string&>& ProductLobbySession::GlobalForcedOutOfLobby() {
    // Created on first use and shared by all sessions, so a subscriber keeps hearing of removals
    // when one session is replaced by another. It has to unsubscribe itself before it goes.
    static Lobby::LobbySignal<const std::string&> signal;
    return signal;
}

// Ids of up to eight characters are returned whole and longer ones are cut: "abcdefghij" gives
// "abcdefgh". An empty id gives "?", so a log line or fallback name is not blank.
std::string ProductLobbySession::ShortId(const std::string& id) {
    if (id.empty()) {
        return "?";
    }
    return id.size() <= 8 ? id : id.substr(0, 8);
}

// The lobby's own answer wins as soon as it names a valid owner, so a change of owner is followed.
// Until then the role taken at connect stands in: right after hosting, with no owner id yet, this
// is already true.
bool ProductLobbySession::ResolveIsOwner() const {
    if (!IsInLobby()) {
        return false;
    }
    const PlayerId owner = _lobby.OwnerId();
    if (owner.IsValid()) {
        return owner == _localUser;
    }
    return _ownerAtConnect.value_or(false);
}

std::string ProductLobbySession::CurrentRoomCode() const {
    const std::optional<std::string> code = _lobby.TryGetRoomAttribute(Schema::RoomCode);
    // A value that is not a well-formed code is treated like a missing one, so callers get a
    // usable code or an empty string.
    return code && Schema::IsRoomCode(*code) ? *code : std::string();
}

int ProductLobbySession::ConfiguredMaxMembers() const {
    const int max = _lobby.MaxMembers();
    return max > 0 ? max : 4;
}

// An empty string means that no failure is pending. A pending failure with a blank reason is
// therefore given a name, or it would read as none.
std::string ProductLobbySession::TerminalMatchStartFailureReason() const {
    if (!_terminalFailure) {
        return {};
    }
    return SessionText::IsBlank(*_terminalFailure) ? std::string(UnknownFailure) : *_terminalFailure;
}

// Without a handler the message is kept for a later call.
void ProductLobbySession::ConsumePendingDisconnectToast(const std::function<void(const std::string&)>& handler) {
    if (_pendingToast.empty() || !handler) {
        return;
    }
    // The message is taken out before the handler runs, so a handler that throws or calls back in
    // here does not get it a second time. Its exceptions are logged and go no further.
    const std::string message = std::move(_pendingToast);
    _pendingToast.clear();
    try {
        handler(message);
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "pending toast consumer: " + error.what());
    } catch (...) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "pending toast consumer: unknown error");
    }
}

// ---------------------------------------------------------------- connect

Task<LobbyResult> ProductLobbySession::ConnectFromIntentAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                              std::string bucket, int maxMembers,
                                                              CancellationToken token) {
    if (token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    // There is no co_await from this check to the line that sets the flag, so a second connect
    // cannot slip in between the two.
    if (_connectInFlight) {
        co_return Failure(LobbyErrorCode::Busy);
    }
    // A pending terminal failure is named before the leave its teardown runs.
    if (_terminalFailure) {
        co_return Failure(LobbyErrorCode::FatalMatchStartRecovery);
    }
    if (IsLeaveInFlight()) {
        co_return Failure(LobbyErrorCode::LeaveInFlight);
    }
    if (_hooks.OrchestratorOwnsLobby && _hooks.OrchestratorOwnsLobby()) {
        co_return Failure(LobbyErrorCode::SessionOrchestratorOwnsLobby);
    }
    _connectInFlight = true;
    LobbyResult result;
    try {
        const Task<LobbyResult> connect =
            ConnectCoreAsync(intent, std::move(joinLobbyId), std::move(bucket), maxMembers, token);
        result = co_await connect;
    } catch (const std::exception& error) {
        Platform::Engine::Log::Error(std::string(LogPrefix) + "connect failed: " + error.what());
        result = Failure(LobbyErrorCode::Cancelled);
    }
    // Reached after a normal result and after a caught exception alike; left set, it would answer
    // every later connect with Busy.
    _connectInFlight = false;
    co_return result;
}

Task<LobbyResult> ProductLobbySession::ConnectCoreAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                        std::string bucket, int maxMembers,
                                                        CancellationToken token) {
    // Staying in the room returns before any attempt is described, so it sends no connect reports.
    // A failed unready write does not change the answer: the stay still counts as Ok.
    if (intent == LobbyConnectIntent::None && IsInLobby()) {
        // Back from a match: stay, and start the next round unready.
        const Task<bool> unready = SetReadyAsync(false);
        co_await unready;
        LobbyResult stayed;
        stayed.Ok = true;
        stayed.LobbyId = LobbyId();
        stayed.Owner = OwnerPuid();
        co_return stayed;
    }
    // No intent and no room means host a new one.
    if (intent == LobbyConnectIntent::None) {
        intent = LobbyConnectIntent::Host;
    }
    // Must come before joinLobbyId is moved into the connect below, since the description reads
    // it.
    const ConnectAttempt attempt = DescribeAttempt(intent, joinLobbyId, maxMembers);
    ReportAttemptStarted(attempt);
    const Task<LobbyResult> connect =
        ConnectToRoomAsync(intent, std::move(joinLobbyId), std::move(bucket), maxMembers, token);
    const LobbyResult result = co_await connect;
    ReportAttemptOutcome(attempt, result);
    co_return result;
}

Task<LobbyResult> ProductLobbySession::ConnectToRoomAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                          std::string bucket, int maxMembers,
                                                          CancellationToken token) {
    const std::string target(SessionText::Trim(joinLobbyId));
    // Only a join naming the held lobby's id keeps it. Hosting, a random join or a typed room code
    // leaves the held room first.
    const bool keepsHeldLobby = intent == LobbyConnectIntent::JoinById && target == LobbyId();
    if (_lobby.HasLobby() && !keepsHeldLobby) {
        try {
            // False keeps what the menus asked for, such as mode and visibility, which hosting and
            // searching still read further down. The leave throws when the lobby refuses it; that
            // is swallowed here because HasLobby below decides whether the connect may go on.
            const Task<void> leave = LeaveCoreAsync(false);
            co_await leave;
        } catch (const std::exception&) {
        }
        if (_lobby.HasLobby()) {
            co_return Failure(LobbyErrorCode::LeavePreviousFailed);
        }
    }
    // The user id is kept from one connect to the next, so a login runs only when there is none
    // yet.
    if (!_localUser.IsValid()) {
        const Task<PlayerId> login = ProductLogin::LoginAsync(_platform);
        _localUser = co_await login;
        if (!_localUser.IsValid()) {
            co_return Failure(LobbyErrorCode::EosConnectFailed);
        }
        _lobby.SetLocalUser(_localUser);
    }
    if (bucket.empty()) {
        bucket = std::string(Schema::DefaultBucket);
    }

    // The arguments are copied, not moved, because the retry after a new login needs them again.
    const Task<LobbyResult> first = HostOrJoinAsync(intent, joinLobbyId, bucket, maxMembers, token);
    LobbyResult result = co_await first;
    // Only an authentication error earns a second try, and just one. Both tries have their own
    // watchdog, so the whole connect can last about twice that time plus the login.
    if (!result.Ok && LobbyMatchPolicy::IsEosAuthError(result.Error)) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "authentication refused; logging in again");
        const Task<PlayerId> login = ProductLogin::LoginAsync(_platform);
        _localUser = co_await login;
        _lobby.SetLocalUser(_localUser);
        if (!_localUser.IsValid()) {
            co_return Failure(LobbyErrorCode::EosConnectFailed);
        }
        const Task<LobbyResult> retry = HostOrJoinAsync(intent, joinLobbyId, bucket, maxMembers, token);
        result = co_await retry;
    }
    if (!result.Ok) {
        co_return result;
    }
    // Being in the lobby is not enough: the connect succeeds only if the session still holds the
    // room once its set-up is done.
    const Task<bool> connected = OnConnectedAsync(intent == LobbyConnectIntent::Host);
    if (!co_await connected) {
        // Rolled back: the room is left again.
        try {
            const Task<void> leave = LeaveCoreAsync(false);
            co_await leave;
        } catch (const std::exception&) {
        }
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    co_return result;
}

// Hosts or joins under the watchdog; on expiry the attempt is cancelled, so
// a lobby that still arrives is given back by the lobby service.
Task<LobbyResult> ProductLobbySession::HostOrJoinAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                       std::string bucket, int maxMembers, CancellationToken token) {
    // A source for this one try: cancelling it on expiry stops the host or join work without
    // touching the caller's token.
    Platform::Async::CancellationSource attempt({token});
    Task<LobbyResult> work;
    if (intent == LobbyConnectIntent::JoinById) {
        work = JoinByIdOrCodeAsync(joinLobbyId, bucket, attempt.Token());
    } else if (intent == LobbyConnectIntent::JoinRandom) {
        work = JoinRandomAsync(bucket, attempt.Token());
    } else {
        work = HostAsync(bucket, maxMembers, attempt.Token());
    }
    const std::optional<LobbyResult> result = co_await RaceWithWatchdogAsync(work, ConnectWatchdog);
    if (result) {
        co_return *result;
    }
    // Read before the cancel below, which may itself complete the work and hide that it was still
    // running. Work still running gives Timeout, unless the caller cancelled; anything else gives
    // Cancelled.
    const bool timedOut = !work.IsCompleted();
    attempt.Cancel();
    co_return Failure(timedOut && !token.IsCancellationRequested() ? LobbyErrorCode::Timeout
                                                                   : LobbyErrorCode::Cancelled);
}

// The room is created with the closed-epoch attributes plus mode, code and level, so searchers can
// filter on them from the start. Mode and level fall back to defaults when nothing was chosen.
Task<LobbyResult> ProductLobbySession::HostAsync(std::string bucket, int maxMembers, CancellationToken token) {
    Lobby::CreateLobbyRequest request;
    request.BucketId = bucket;
    request.MaxMembers = ResolveHostMaxMembers(maxMembers);
    request.IsPublic = LobbySessionIntent::IsPublicRoom;
    request.Voice = RoomEntryVoice();
    const std::string mode = HostModeLabel();
    const int level = HostSeedLevel();
    request.RoomAttributes = Lobby::MatchEpochTuple::InitialAttributes();
    request.RoomAttributes.push_back({std::string(Schema::Mode), mode});
    request.RoomAttributes.push_back({std::string(Schema::RoomCode), NextRoomCode()});
    request.RoomAttributes.push_back({std::string(Schema::Level), Schema::FormatInvariantInt(level)});
    const Task<LobbyResult> create = _lobby.CreateAsync(request, token);
    const LobbyResult created = co_await create;
    // The code can be compared with other rooms only once this room exists. The outcome of that
    // check does not change the result: a created room stays created.
    if (created.Ok) {
        const Task<void> unique = EnsureUniqueRoomCodeAsync(bucket);
        co_await unique;
    }
    co_return created;
}

// Another room may have drawn the same code: draw again, a few times.
Task<void> ProductLobbySession::EnsureUniqueRoomCodeAsync(std::string bucket) {
    const CancellationToken none;
    bool unique = false;
    for (int attempt = 0; attempt < RoomCodeAttempts && !unique && _lobby.HasLobby(); ++attempt) {
        const std::vector<Lobby::LobbyAttributeEntry> filter = {{std::string(Schema::RoomCode), CurrentRoomCode()}};
        const Task<Lobby::LobbySearchResult> search = _lobby.SearchAsync(bucket, filter, 4, none);
        const Lobby::LobbySearchResult found = co_await search;
        unique = found.Ok && std::all_of(found.Lobbies.begin(), found.Lobbies.end(),
                                         [&](const Lobby::LobbySearchEntry& entry) { return entry.LobbyId == LobbyId(); });
        if (!unique && found.Ok) {
            const std::vector<Lobby::LobbyAttributeEntry> code = {{std::string(Schema::RoomCode), NextRoomCode()}};
            const Task<LobbyResult> write = _lobby.UpdateRoomAttributesAsync(code, {}, none);
            co_await write;
        }
    }
}

Task<LobbyResult> ProductLobbySession::JoinByIdOrCodeAsync(std::string joinLobbyId, std::string bucket,
                                                           CancellationToken token) {
    const std::string target(SessionText::Trim(joinLobbyId));
    if (target.empty()) {
        co_return Failure(LobbyErrorCode::MissingLobbyId);
    }
    // Length alone tells a code from an id: a text of exactly RoomCodeLength characters is looked
    // up as a code, and any other length is joined directly as a lobby id.
    if (target.size() != Schema::RoomCodeLength) {
        const Task<LobbyResult> join = _lobby.JoinAsync(target, RoomEntryVoice(), token);
        co_return co_await join;
    }
    const std::optional<std::string> code = Schema::NormalizeRoomCode(target);
    // A text of the right length that cannot be a code is answered with NotFound without a search.
    if (!code) {
        co_return Failure(LobbyErrorCode::NotFound);
    }
    const std::vector<Lobby::LobbyAttributeEntry> filter = {{std::string(Schema::RoomCode), *code}};
    const Task<Lobby::LobbySearchResult> search = _lobby.SearchAsync(bucket, filter, 1, token);
    const Lobby::LobbySearchResult found = co_await search;
    if (!found.Ok) {
        co_return Failure(found.Error);
    }
    if (found.Lobbies.empty()) {
        co_return Failure(LobbyErrorCode::NotFound);
    }
    const Task<LobbyResult> join = _lobby.JoinAsync(found.Lobbies.front().LobbyId, RoomEntryVoice(), token);
    co_return co_await join;
}

// Public rooms of the same mode still in the lobby phase with a free seat;
// searched again every second until one is joined or the token fires.
Task<LobbyResult> ProductLobbySession::JoinRandomAsync(std::string bucket, CancellationToken token) {
    // The same label that hosting writes into the room, default included, so a player who chose no
    // mode finds rooms hosted the same way.
    const std::string mode = HostModeLabel();
    const std::vector<Lobby::LobbyAttributeEntry> filters = {
        {std::string(Schema::Mode), mode}, {std::string(Schema::MatchPhase), std::string(Schema::PhaseLobby)}};
    LobbyResult result = Failure(LobbyErrorCode::Timeout);
    // There is no limit on the rounds. The loop ends by joining or by its token, which
    // HostOrJoinAsync cancels when the watchdog expires.
    while (!result.Ok && !token.IsCancellationRequested()) {
        const Task<Lobby::LobbySearchResult> search = _lobby.SearchAsync(bucket, filters, 8, token);
        const Lobby::LobbySearchResult found = co_await search;
        if (found.Ok && !found.Lobbies.empty()) {
            const Task<LobbyResult> join = _lobby.JoinAsync(found.Lobbies.front().LobbyId, RoomEntryVoice(), token);
            // A refused join, for example when the seat was just taken, is not final: after the
            // pause the search starts afresh and may offer another room.
            result = co_await join;
        }
        if (!result.Ok) {
            const Task<void> pause = PauseAsync(RandomSearchInterval, token);
            co_await pause;
        }
    }
    // Once the token has fired, the error of the last refused join gives way to Timeout.
    if (!result.Ok && token.IsCancellationRequested()) {
        result = Failure(LobbyErrorCode::Timeout);
    }
    co_return result;
}

// Sets up everything that lives as long as the stay. The order matters: the epoch coordinator
// exists before the first poll can lead to a match start, and the remembered lobby id is cleared
// so that this poll sees a new lobby.
Task<bool> ProductLobbySession::OnConnectedAsync(bool owner) {
    if (!_lobby.HasLobby()) {
        co_return false;
    }
    _ownerAtConnect = owner;
    _epoch = std::make_unique<Lobby::EpochPhaseCoordinator>(_lobby);
    Lobby::LocalMemberProfile profile = LocalProfile();
    // A player enters unready whatever the profile hook returned, so a ready flag from an earlier
    // room is not carried in.
    profile.IsReady = false;
    const Task<LobbyResult> write = _lobby.UpdateMemberAttributesAsync(Schema::ProfileAttributes(profile), {});
    const Lobby::LobbyResult written = co_await write;
    if (!written.Ok) {
        // The screens show their fallbacks until a later write succeeds.
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "member attributes not written: " + written.Error);
    }
    _localReady = false;
    SaveLastRoomId(LobbyId());
    RecordVoiceRoomEntry();
    BindVoice();
    _polledLobbyId.clear();
    StartPoll();
    PollNow();
    LobbyChanged.Raise();
    // Asked again at the end: the write above takes time and the first poll may find that the room
    // no longer lists us. False makes the caller roll the connect back.
    co_return _lobby.HasLobby();
}

Lobby::LocalMemberProfile ProductLobbySession::LocalProfile() const {
    // The hook's profile is used whole; the fallbacks below apply only when there is no hook, not
    // field by field.
    if (_hooks.Profile) {
        return _hooks.Profile(_localUser);
    }
    Lobby::LocalMemberProfile profile;
    profile.Name = LocalPlayerIdentity::ResolveName("", "", _localUser.Value);
    profile.CharacterId = LocalPlayerIdentity::ResolveCharacterId("");
    profile.Gender = LocalPlayerIdentity::ResolveGender();
    return profile;
}

std::string ProductLobbySession::NextRoomCode() const {
    // Without a RandomBits hook the bits come from one sequence per process, shared by all
    // sessions and starting from the same value each run. Rooms that draw the same code are then
    // told apart by EnsureUniqueRoomCodeAsync. The unsigned arithmetic wraps by design.
    static std::uint64_t fallback = 0x9E3779B97F4A7C15ull;
    const std::uint64_t bits = _hooks.RandomBits ? _hooks.RandomBits() : (fallback = fallback * 6364136223846793005ull + 1442695040888963407ull);
    return Schema::RoomCodeFromRandom(bits);
}

void ProductLobbySession::SaveLastRoomId(const std::string& id) const {
    if (_hooks.SaveLastRoomId) {
        _hooks.SaveLastRoomId(id);
    }
}

// ---------------------------------------------------------------- connect reports and voice

int ProductLobbySession::ResolveHostMaxMembers(int maxMembers) {
    return maxMembers > 0 ? maxMembers : LobbyMatchPolicy::ResolveHostMaxMembers(LobbySessionIntent::ModeLabel);
}

std::string ProductLobbySession::HostModeLabel() const {
    return SessionText::IsBlank(LobbySessionIntent::ModeLabel) ? std::string(DefaultHostMode)
                                                               : LobbySessionIntent::ModeLabel;
}

int ProductLobbySession::HostSeedLevel() const { return ProductLobbyLevelSeed::SelectedCoopIndex1Based(); }

// Gathers the report's values once, so the started and outcome reports of one connect agree even
// if the menus change their choices meanwhile.
ProductLobbySession::ConnectAttempt ProductLobbySession::DescribeAttempt(LobbyConnectIntent intent,
                                                                         const std::string& joinLobbyId,
                                                                         int maxMembers) const {
    ConnectAttempt attempt;
    attempt.Hosting = intent == LobbyConnectIntent::Host;
    attempt.Source = std::string(SessionTelemetryRules::JoinSource(intent, joinLobbyId));
    attempt.TargetId =
        intent == LobbyConnectIntent::JoinById ? SessionTelemetryRules::ReportedId(joinLobbyId) : std::string();
    attempt.IsPublic = LobbySessionIntent::IsPublicRoom;
    attempt.Mode = HostModeLabel();
    attempt.LevelId = Schema::FormatInvariantInt(HostSeedLevel());
    attempt.MaxMembers = ResolveHostMaxMembers(maxMembers);
    return attempt;
}

void ProductLobbySession::ReportAttemptStarted(const ConnectAttempt& attempt) const {
    if (attempt.Hosting) {
        Telemetry::AnalyticsEvents::TrackLobbyCreateStarted(attempt.IsPublic, attempt.Mode, attempt.LevelId,
                                                            attempt.MaxMembers);
    } else {
        Telemetry::AnalyticsEvents::TrackLobbyJoinAttempt(attempt.TargetId, attempt.Source);
    }
}

// Exactly one outcome is sent per described attempt. Host results use the values described at the
// start, while a successful join reports the lobby's id and member count as they stand now.
void ProductLobbySession::ReportAttemptOutcome(const ConnectAttempt& attempt, const LobbyResult& result) const {
    if (attempt.Hosting && result.Ok) {
        Telemetry::AnalyticsEvents::TrackLobbyCreated(SessionTelemetryRules::ReportedId(result.LobbyId),
                                                      attempt.IsPublic, attempt.Mode, attempt.LevelId,
                                                      attempt.MaxMembers);
    } else if (attempt.Hosting) {
        Telemetry::AnalyticsEvents::TrackEosLobbyCreateFailed(SessionTelemetryRules::CreateFailureStage(result.Error),
                                                              attempt.Mode, attempt.LevelId, attempt.IsPublic);
    } else if (result.Ok) {
        Telemetry::AnalyticsEvents::TrackLobbyJoinSuccess(SessionTelemetryRules::ReportedId(result.LobbyId),
                                                          static_cast<int>(_lobby.GetMembers().size()));
    } else {
        Telemetry::AnalyticsEvents::TrackLobbyJoinFailed(attempt.TargetId, result.Error);
    }
}

// Decided at each create or join (the permission may have changed since the
// last one) and kept for the commit's entry record.
Lobby::LobbyVoiceOptions ProductLobbySession::RoomEntryVoice() {
    // The answer is stored as well as returned, so that RecordVoiceRoomEntry reports the audio
    // input choice the room was really entered with. Without a voice service the defaults apply.
    _entryVoice = _hooks.Voice != nullptr ? _hooks.Voice->RoomEntryOptions() : Lobby::LobbyVoiceOptions{};
    return _entryVoice;
}

void ProductLobbySession::RecordVoiceRoomEntry() {
    if (_hooks.Voice != nullptr && IsInLobby()) {
        _hooks.Voice->RecordRoomEntry(_localUser, LobbyId(), _entryVoice.UseManualAudioInput);
    }
}

// Binding runs on by itself: the room is usable meanwhile, and the voice
// service keeps the microphone closed until its binding is confirmed.
void ProductLobbySession::BindVoice() {
    ISessionVoice* voice = _hooks.Voice;
    if (voice == nullptr || !voice->IsFeatureEnabled() || !IsInLobby()) {
        return;
    }
    // Noted before the bind starts: UnbindVoice goes by this id, so a leave during a bind that is
    // still running unbinds it too.
    _voiceLobbyId = LobbyId();
    const Task<bool> bind = voice->BindAsync(_localUser, _voiceLobbyId);
    Platform::Async::DetachedTask::Start("product lobby voice bind", bind);
}

void ProductLobbySession::UnbindVoice() {
    // An empty id means that no bind was started or that it was already undone, so leave, removal
    // and destructor can all call this without unbinding twice.
    if (_hooks.Voice == nullptr || _voiceLobbyId.empty()) {
        return;
    }
    _voiceLobbyId.clear();
    _hooks.Voice->Unbind();
}

bool ProductLobbySession::ShouldForwardOverlayToVoice() const {
    ISessionVoice* voice = _hooks.Voice;
    // A running connect counts as well as a held room. The suspended case is needed on the way
    // back, when voice may report itself suspended instead of ready and must still receive the
    // resume.
    return voice != nullptr && (IsInLobby() || _connectInFlight) && (voice->IsReady() || voice->IsOverlaySuspended());
}

// Returns whether the event was passed on, not whether voice finished suspending: the work runs on
// detached.
bool ProductLobbySession::OnApplicationBackground() {
    if (!ShouldForwardOverlayToVoice()) {
        return false;
    }
    Platform::Async::DetachedTask::Start("product lobby voice suspend",
                                         _hooks.Voice->SuspendForOverlayAsync(std::string(AppBackgroundReason)));
    return true;
}

bool ProductLobbySession::OnApplicationForeground() {
    if (!ShouldForwardOverlayToVoice()) {
        return false;
    }
    Platform::Async::DetachedTask::Start("product lobby voice resume", _hooks.Voice->ResumeAfterOverlayAsync());
    return true;
}

bool ProductLobbySession::OnAudioDeviceChanged() {
    // Unlike the overlay calls this does not ask whether voice is ready, so a device change
    // reaches it during start-up as well.
    if (_hooks.Voice == nullptr || !(IsInLobby() || _connectInFlight)) {
        return false;
    }
    Platform::Async::DetachedTask::Start("product lobby voice device change",
                                         _hooks.Voice->OnAudioDeviceChangedAsync());
    return true;
}

// ---------------------------------------------------------------- poll

void ProductLobbySession::StartPoll() {
    // A new generation retires any loop still running: the old one finds a different number after
    // its pause and ends, so one loop at most keeps polling.
    const std::uint64_t generation = ++_pollGeneration;
    Platform::Async::DetachedTask::Start("product lobby roster poll", PollLoopAsync(this, _alive, generation, _lifetime.Token()));
}

Task<void> ProductLobbySession::PollLoopAsync(ProductLobbySession* self, std::shared_ptr<bool> alive,
                                              std::uint64_t generation, CancellationToken lifetime) {
    bool polling = true;
    while (polling) {
        const Task<void> pause = PauseAsync(PollInterval, lifetime);
        co_await pause;
        // The order of these tests matters. The loop is static and can outlive the session, so the
        // shared alive flag comes first and self is read only when it is true.
        polling = *alive && self->_pollGeneration == generation && self->_lobby.HasLobby();
        if (polling) {
            self->PollNow();
        }
    }
}

// Flattens members and room attributes into one string, so that one comparison finds any change
// among them. The separators keep neighbouring fields apart: "AB" then "C" differs from "A" then
// "BC". Room attributes are included, so a new level or map also raises MembersChanged.
std::string ProductLobbySession::MemberSignature() const {
    std::string signature;
    for (const Lobby::LobbyMemberSnapshot& row : _lobby.GetMembers()) {
        for (const std::string* field : {&row.Member.Value, &row.Uid, &row.Name, &row.CharacterId, &row.HatId,
                                         &row.GlassesId, &row.Gender, &row.MapDownloadCapability}) {
            signature += *field;
            signature += '\x1f';
        }
        signature += row.IsReady ? '1' : '0';
        signature += std::to_string(row.LoadEpoch);
        signature += '\x1e';
    }
    for (const auto& [key, value] : _lobby.RoomAttributes()) {
        signature += key + "=" + value + '\x1e';
    }
    return signature;
}

void ProductLobbySession::PollNow() {
    if (!IsInLobby()) {
        return;
    }
    _lobby.RefreshCache();
    if (!_lobby.HasLobby()) {
        return;  // the end of the membership was handled as it happened
    }
    // The lobby is still held here but its member list lacks the local player, which is treated as
    // a removal that was not announced.
    if (!_lobby.FindMember(_localUser)) {
        HandleRemoval(RemovalReason::Removed);
        return;
    }
    // Counts successful refreshes, not changes: it grows even when the roster is the same as
    // before.
    ++_rosterSnapshotVersion;
    const std::vector<Lobby::LobbyMemberSnapshot> members = _lobby.GetMembers();
    if (const std::optional<Lobby::LobbyMemberSnapshot> self = _lobby.FindMember(_localUser)) {
        // The lobby's row has the last word, so a ready flag that differs from it is corrected at
        // the next poll.
        _localReady = self->IsReady;
    }
    const bool lobbyChanged = _polledLobbyId != LobbyId() || _polledOwner != OwnerPuid() ||
                              _polledMaxMembers != _lobby.MaxMembers();
    // Counts are compared within one lobby only. Going from 3 members to 2 in the same room raises
    // (3, 2); entering another room starts from 0 and raises no decrease.
    const int previousCount = _polledLobbyId == LobbyId() ? _polledMemberCount : 0;
    const int count = static_cast<int>(members.size());
    const std::string signature = MemberSignature();
    const bool membersChanged = signature != _polledSignature;
    // The new state is stored before any signal goes out. A handler that polls again then compares
    // with the current values and does not raise the same change twice.
    _polledLobbyId = LobbyId();
    _polledOwner = OwnerPuid();
    _polledMaxMembers = _lobby.MaxMembers();
    _polledMemberCount = count;
    _polledSignature = signature;
    if (lobbyChanged) {
        LobbyChanged.Raise();
    }
    if (count < previousCount) {
        MemberCountDecreased.Raise(previousCount, count);
    }
    if (membersChanged) {
        MembersChanged.Raise();
    }
}

// ---------------------------------------------------------------- ready and level

Task<bool> ProductLobbySession::SetReadyAsync(bool ready) {
    if (!IsInLobby()) {
        co_return false;
    }
    const std::vector<Lobby::LobbyAttributeEntry> sets = {
        {std::string(Schema::ReadyStatus), Schema::FormatFlag(ready)}};
    const Task<LobbyResult> write = _lobby.UpdateMemberAttributesAsync(sets, {});
    const LobbyResult written = co_await write;
    // The local flag follows the lobby, not the request: after a refused write it keeps its old
    // value.
    if (written.Ok) {
        _localReady = ready;
    }
    co_return written.Ok;
}

Task<bool> ProductLobbySession::SetSelectedLevelAsync(int level1Based) {
    // Only the owner may write the room's level, and levels count from 1; anything else returns
    // false without a write.
    if (!ResolveIsOwner() || level1Based < 1) {
        co_return false;
    }
    const std::vector<Lobby::LobbyAttributeEntry> sets = {
        {std::string(Schema::Level), Schema::FormatInvariantInt(level1Based)}};
    const Task<LobbyResult> write = _lobby.UpdateRoomAttributesAsync(sets, {}, {});
    const LobbyResult written = co_await write;
    co_return written.Ok;
}

std::optional<int> ProductLobbySession::TryGetSelectedLevel() const {
    return Schema::ReadLevel(_lobby.TryGetRoomAttribute(Schema::Level));
}

std::optional<std::string> ProductLobbySession::TryGetRoomMode() const {
    std::optional<std::string> mode = _lobby.TryGetRoomAttribute(Schema::Mode);
    // An empty mode is reported like a missing one.
    if (!mode || mode->empty()) {
        return std::nullopt;
    }
    return mode;
}

// ---------------------------------------------------------------- match start

Task<bool> ProductLobbySession::ConfirmAsync(std::function<bool()> check) {
    bool confirmed = false;
    for (int attempt = 0; attempt < ConfirmAttempts && !confirmed; ++attempt) {
        _lobby.RefreshCache();
        confirmed = check();
        if (!confirmed) {
            const Task<void> pause = PauseAsync(ConfirmInterval, {});
            co_await pause;
        }
    }
    co_return confirmed;
}

// Commits a roster and opens the next epoch in two confirmed steps: first join order and member
// ledger are written and read back, then the epoch is opened and read back. A failure before the
// open is asked for just returns false and leaves the room usable. A failure from there on is
// terminal, because the epoch may or may not have opened, and the room is then left.
Task<bool> ProductLobbySession::BeginMatchAsync(std::vector<std::string> memberIds) {
    if (_beginInFlight) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "match begin already in flight");
        co_return false;
    }
    if (_terminalFailure || !ResolveIsOwner() || _epoch == nullptr) {
        co_return false;
    }
    _beginInFlight = true;

    // The membership as it stands now is what the match commits to.
    const std::vector<Lobby::LobbyMemberSnapshot> members = _lobby.GetMembers();
    // The local player comes first and the others follow in the lobby's order: members B, A, C
    // with A local give A, B, C. BuildCommittedRoster later reads each position as the join order.
    std::vector<std::string> joinOrder = {_localUser.Value};
    std::vector<std::string> captured;
    for (const Lobby::LobbyMemberSnapshot& row : members) {
        if (!row.Member.IsValid()) {
            continue;
        }
        captured.push_back(row.Member.Value);
        if (row.Member != _localUser) {
            joinOrder.push_back(row.Member.Value);
        }
    }
    const std::vector<std::string> committed = SortedUnique(memberIds);
    const std::string lobbyId = LobbyId();
    const std::optional<std::int32_t> next =
        Lobby::MatchEpochTuple::NextEpoch(_lobby.TryGetRoomAttribute(Schema::MatchEpoch));
    bool begun = false;
    // The caller's list must name the room's present members, in any order, with no duplicates:
    // {A, A, B} shrinks to two ids, which no longer equals the three given, and is refused. A next
    // epoch must exist too.
    if (committed == SortedUnique(captured) && committed.size() == memberIds.size() && next) {
        const std::string mapping = Schema::FormatIdList(joinOrder);
        const std::string ledger = Schema::FormatFormerMembers(*next, committed);
        const std::vector<Lobby::LobbyAttributeEntry> handOff = {{std::string(Schema::JoinOrderMapping), mapping},
                                                                  {std::string(Schema::FormerMembers), ledger}};
        const Task<LobbyResult> write = _lobby.UpdateRoomAttributesAsync(handOff, {}, {});
        const std::optional<LobbyResult> answered = co_await RaceWithWatchdogAsync(write, BeginWriteWatchdog);
        // No answer within the watchdog is turned into a failed result, so the code below has one
        // case to handle.
        const LobbyResult written = answered.value_or(Failure(LobbyErrorCode::Timeout));
        const std::function<bool()> handOffReadBack = [this, mapping, ledger] {
            return _lobby.TryGetRoomAttribute(Schema::JoinOrderMapping) == mapping &&
                   _lobby.TryGetRoomAttribute(Schema::FormerMembers) == ledger;
        };
        bool handedOff = false;
        if (written.Ok) {
            const Task<bool> confirm = ConfirmAsync(handOffReadBack);
            handedOff = co_await confirm;
        }
        // Checked again because of the waits above. A leave waits for the begin to finish, but a
        // removal does not and may have reset the coordinator meanwhile.
        if (handedOff && LobbyId() == lobbyId && _epoch != nullptr) {
            // An open that never answers is as unconfirmed as one refused.
            const Task<Lobby::EpochOpenResult> open = _epoch->OpenNextEpochAsync({});
            const std::optional<Lobby::EpochOpenResult> answeredOpen =
                co_await RaceWithWatchdogAsync(open, BeginWriteWatchdog);
            Lobby::EpochOpenResult opened;
            // Set in advance, so the log below names a timeout when the open gave no answer.
            opened.Error = std::string(LobbyErrorCode::Timeout);
            if (answeredOpen) {
                opened = *answeredOpen;
            }
            const std::int32_t epoch = *next;
            const std::function<bool()> openReadBack = [this, lobbyId, epoch] {
                return LobbyId() == lobbyId && _epoch != nullptr && _epoch->IsOpen() &&
                       _epoch->GetCurrentMatchEpoch() == epoch;
            };
            bool confirmedOpen = false;
            // The open has to report the very epoch written into the ledger. With ledger epoch 4,
            // an open that reports 5 is unconfirmed, since ledger and epoch would not belong
            // together.
            if (opened.Ok && opened.Epoch == epoch) {
                const Task<bool> confirm = ConfirmAsync(openReadBack);
                confirmedOpen = co_await confirm;
            }
            if (confirmedOpen) {
                // Recorded only after confirmation, under lobby and epoch, so
                // TryPinCommittedMatchRoster answers on the host without reading the ledger.
                _handOffs[{lobbyId, epoch}] = committed;
                begun = true;
            } else {
                Platform::Engine::Log::Error(std::string(LogPrefix) + "match epoch " + std::to_string(epoch) +
                                             " was not confirmed open: " + opened.Error);
                _terminalFailure = EpochOpenUnconfirmed;
            }
        }
    } else {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "match begin refused: the room's members changed");
    }
    // Has to be cleared before the teardown starts: its leave waits frame by frame while this flag
    // is set.
    _beginInFlight = false;
    if (_terminalFailure) {
        // Detached, so the caller gets its false at once while the room is being left. Until then
        // the pending failure makes new connects answer FatalMatchStartRecovery.
        Platform::Async::DetachedTask::Start("product lobby terminal teardown", TerminalTeardownAsync());
    }
    co_return begun;
}

Task<void> ProductLobbySession::TerminalTeardownAsync() {
    // Set before the leave, whose LobbyChanged signal may bring a screen that already asks for the
    // message.
    _pendingToast = RecoveryMessage;
    try {
        const Task<void> leave = LeaveCoreAsync(true);
        co_await leave;
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "teardown leave failed: " + error.what());
    }
    _terminalFailure.reset();
}

// ---------------------------------------------------------------- epochs

std::optional<std::vector<std::string>> ProductLobbySession::TryPinCommittedMatchRoster() {
    if (!IsInLobby() || _epoch == nullptr) {
        return std::nullopt;
    }
    const std::int32_t epoch = _epoch->GetCurrentMatchEpoch();
    const std::pair<std::string, std::int32_t> key{LobbyId(), epoch};
    if (const auto found = _handOffs.find(key); found != _handOffs.end()) {
        return found->second;
    }
    const std::optional<Lobby::FormerMembersLedger> ledger =
        Schema::ParseFormerMembers(_lobby.TryGetRoomAttribute(Schema::FormerMembers).value_or(""));
    // The ledger must belong to the current epoch: at epoch 3, a ledger still written for 2 gives
    // nothing, and nothing is stored, so a later call can succeed.
    if (epoch < 1 || !ledger || ledger->Epoch != epoch) {
        return std::nullopt;
    }
    _handOffs[key] = ledger->Ids;
    return ledger->Ids;
}

// Lists who is in the room now, each with the position the last hand-off gave them. With the
// mapping A, B, C, member C gets 2 and a newcomer D gets -1; without a readable mapping everyone
// gets -1.
std::vector<Lobby::RosterMember> ProductLobbySession::BuildCommittedRoster() const {
    const std::optional<std::vector<std::string>> mapping =
        Schema::ParseIdList(_lobby.TryGetRoomAttribute(Schema::JoinOrderMapping).value_or(""));
    std::vector<Lobby::RosterMember> roster;
    for (const Lobby::LobbyMemberSnapshot& row : _lobby.GetMembers()) {
        std::int32_t joinOrder = -1;
        if (mapping) {
            const auto found = std::find(mapping->begin(), mapping->end(), row.Member.Value);
            if (found != mapping->end()) {
                joinOrder = static_cast<std::int32_t>(found - mapping->begin());
            }
        }
        roster.emplace_back(row.Member.Value, row.Name, row.CharacterId, row.Gender, row.IsReady, joinOrder,
                            row.HatId, row.GlassesId);
    }
    return roster;
}

bool ProductLobbySession::IsCurrentEpochFinishedLocally() const {
    const std::int32_t epoch = CurrentMatchEpoch();
    // Zero stands for nothing finished yet, so the lower bound keeps it from matching a room
    // without an epoch.
    return epoch >= 1 && epoch == _finishedEpoch;
}

void ProductLobbySession::MarkLocalMatchFinished() {
    if (_loadedEpoch > 0) {
        // The loaded epoch is taken, not the room's current one, as the room may have moved on:
        // having loaded 2 while the room is at 3 marks 2, and 3 stays unfinished.
        _finishedEpoch = _loadedEpoch;
    }
}

Task<bool> ProductLobbySession::MarkLocalMatchLoaded(std::int32_t epoch) {
    if (epoch < 1 || !IsInLobby()) {
        co_return false;
    }
    // Already reported, so no second write is sent. After a failed write the stored epoch is
    // unchanged and the next call tries again.
    if (epoch == _loadedEpoch) {
        co_return true;
    }
    const std::vector<Lobby::LobbyAttributeEntry> sets = {
        {std::string(Schema::LoadEpoch), Schema::FormatInvariantInt(epoch)}};
    const Task<LobbyResult> write = _lobby.UpdateMemberAttributesAsync(sets, {});
    const LobbyResult written = co_await write;
    if (written.Ok) {
        _loadedEpoch = epoch;
    }
    co_return written.Ok;
}

// True for any epoch loaded so far, while HasMemberLoadedEpoch wants the exact one: a member
// showing epoch 2 passes here but not there for epoch 3. The local player is answered from the
// session's own record, which does not wait for the lobby cache.
bool ProductLobbySession::IsMemberLoaded(const PlayerId& member) const {
    if (member.IsValid() && member == _localUser) {
        return _loadedEpoch >= 1;
    }
    const std::optional<Lobby::LobbyMemberSnapshot> row = _lobby.FindMember(member);
    return row.has_value() && row->LoadEpoch >= 1;
}

bool ProductLobbySession::HasMemberLoadedEpoch(const PlayerId& member, std::int32_t epoch) const {
    if (epoch < 1 || !member.IsValid()) {
        return false;
    }
    if (member == _localUser) {
        return _loadedEpoch == epoch;
    }
    const std::optional<Lobby::LobbyMemberSnapshot> row = _lobby.FindMember(member);
    return row.has_value() && row->LoadEpoch == epoch;
}

bool ProductLobbySession::IsRoomMember(const std::string& productUserId) const {
    // The empty id is ruled out before the lookup, so a caller without an id gets false.
    return IsInLobby() && !productUserId.empty() && _lobby.FindMember(PlayerId(productUserId)).has_value();
}

// Closes the running epoch and keeps the room and its members. Only the owner can do it, and only
// with an epoch of at least 1.
Task<bool> ProductLobbySession::ReturnToLobbyAsync() {
    if (!IsInLobby() || !ResolveIsOwner() || _epoch == nullptr || _epoch->GetCurrentMatchEpoch() < 1) {
        co_return false;
    }
    const Task<LobbyResult> close = _epoch->CloseEpochAsync({});
    const LobbyResult closed = co_await close;
    co_return closed.Ok;
}

// ---------------------------------------------------------------- leave, kick, removal

void ProductLobbySession::ForgetMatchState() {
    // Retires the poll loop, which sees the changed number after its current pause.
    ++_pollGeneration;
    _epoch.reset();
    _handOffs.clear();
    _ownerAtConnect.reset();
    _localReady = false;
    _loadedEpoch = 0;
    _finishedEpoch = 0;
    _polledLobbyId.clear();
    _polledOwner = PlayerId();
    _polledMaxMembers = 0;
    _polledMemberCount = 0;
    _polledSignature.clear();
}

Task<void> ProductLobbySession::LeaveAsync(bool clearIntent) { return LeaveCoreAsync(clearIntent); }

Task<void> ProductLobbySession::LeaveCoreAsync(bool clearIntent) {
    // Set before the first wait, so that connects are refused with LeaveInFlight from the moment a
    // leave begins.
    _leaveInFlight = true;
    // A match begin still needs the lobby and the epoch coordinator for its read-backs, so the
    // leave lets it finish first.
    while (_beginInFlight) {
        co_await Platform::Async::NextFrame();
    }
    UnbindVoice();
    SaveLastRoomId(ForgottenRoomId);
    // Voice's versus mode and team mute end with every leave; a leave that
    // clears the intent also forgets what the menus asked for.
    if (clearIntent) {
        LobbySessionIntent::ApplyProductLeaveState();
    } else {
        LobbySessionIntent::ApplyMatchOverVoiceState();
    }
    std::string failure;
    if (_lobby.HasLobby()) {
        const Task<LobbyResult> leave = _lobby.LeaveAsync();
        const std::optional<LobbyResult> left = co_await RaceWithWatchdogAsync(leave, LeaveWatchdog);
        // No answer in time: the membership is given up locally, so the player is not held in a
        // room by a silent service.
        if (!left) {
            _lobby.AbandonMembership();
        } else if (!left->Ok) {
            // Only remembered here. The session's own state is cleared in any case, and the
            // exception follows at the very end.
            failure = left->Error;
        }
    }
    ForgetMatchState();
    _terminalFailure.reset();
    // Cleared before the signal, so a handler that connects again at once is not refused by this
    // leave.
    _leaveInFlight = false;
    LobbyChanged.Raise();
    if (!failure.empty()) {
        // Thrown last, after clean-up and signal. ConnectToRoomAsync and TerminalTeardownAsync
        // catch it; callers of LeaveAsync have to expect it as well.
        throw std::runtime_error("leave failed: " + failure);
    }
}

Task<bool> ProductLobbySession::KickMemberAsync(PlayerId target) {
    // The owner cannot kick themselves; going out is what LeaveAsync is for.
    if (!ResolveIsOwner() || !target.IsValid() || target == _localUser) {
        co_return false;
    }
    const Task<LobbyResult> kick = _lobby.KickAsync(target, {});
    const LobbyResult kicked = co_await kick;
    Platform::Engine::Log::Info(std::string(LogPrefix) + "kick " + ShortId(target.Value) +
                                (kicked.Ok ? " done" : " failed: " + kicked.Error));
    // Sent for failed kicks too, with the result as the last value.
    Telemetry::AnalyticsEvents::TrackLobbyPlayerKicked(SessionTelemetryRules::ReportedId(target.Value),
                                                       SessionTelemetryRules::ReportedId(LobbyId()), kicked.Ok);
    co_return kicked.Ok;
}

ProductLobbySession::RemovalReason ProductLobbySession::RemovalReasonFor(Platform::Eos::LobbyMemberStatus status) {
    switch (status) {
        case Platform::Eos::LobbyMemberStatus::Kicked:
            return RemovalReason::Kicked;
        case Platform::Eos::LobbyMemberStatus::Closed:
            return RemovalReason::Closed;
        default:
            // Left, disconnected or anything else the service ends a stay with.
            return RemovalReason::Removed;
    }
}

void ProductLobbySession::OnMembershipEnded(Platform::Eos::LobbyMemberStatus status) {
    HandleRemoval(RemovalReasonFor(status));
}

// The lobby ended our stay: kicked, removed, or the room was closed.
void ProductLobbySession::HandleRemoval(RemovalReason reason) {
    // Read first, because ForgetMatchState sets it to 0 and the signal below needs the old count.
    const int previousCount = _polledMemberCount;
    UnbindVoice();
    ForgetMatchState();
    SaveLastRoomId(ForgottenRoomId);
    if (_lobby.HasLobby()) {
        // Still listed here although the lobby no longer lists us.
        _lobby.AbandonMembership();
    }
    if (TellsThePlayer(reason)) {
        // Stored as well as raised: a screen that is not listening now can fetch it later through
        // ConsumePendingDisconnectToast.
        _pendingToast = RemovedMessage;
        ForcedOutOfLobby.Raise(RemovedMessage);
        GlobalForcedOutOfLobby().Raise(RemovedMessage);
    } else {
        MemberCountDecreased.Raise(previousCount, 0);
    }
    LobbyChanged.Raise();
}

// ---------------------------------------------------------------- custom map agreement

std::optional<std::string> ProductLobbySession::TryGetCustomMapId() const {
    const std::string id = Schema::ReadTrimmed(_lobby.TryGetRoomAttribute(Schema::MapId));
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

std::optional<std::string> ProductLobbySession::TryGetCustomMapContentHash() const {
    const std::string hash = Schema::ReadTrimmed(_lobby.TryGetRoomAttribute(Schema::MapHash));
    return hash.empty() ? std::nullopt : std::optional<std::string>(hash);
}

std::optional<std::pair<std::string, std::string>> ProductLobbySession::TryGetCompleteCustomMapAgreement() const {
    const std::optional<std::string> id = TryGetCustomMapId();
    const std::optional<std::string> hash = TryGetCustomMapContentHash();
    // An id without a hash, or a hash without an id, is not an agreement.
    if (!id || !hash) {
        return std::nullopt;
    }
    return std::make_pair(*id, *hash);
}

bool ProductLobbySession::IsCurrentCustomMapAgreement(const std::string& mapId, const std::string& hash) const {
    const auto agreement = TryGetCompleteCustomMapAgreement();
    // Spaces around the values and letter case do not matter, so " AB12" agrees with "ab12".
    // Without a complete agreement nothing matches.
    return agreement && SameTrimmedIgnoringCase(agreement->first, mapId) &&
           SameTrimmedIgnoringCase(agreement->second, hash);
}

// Only the owner publishes. Success means that id and hash were written and then read back from
// the room, and that the caller had not cancelled by the end. Cancelling after the write does not
// take the values out of the room again.
Task<bool> ProductLobbySession::PublishAndConfirmCustomMapAgreementAsync(std::string mapId, std::string hash,
                                                                         std::function<bool()> cancelled) {
    const std::string id(SessionText::Trim(mapId));
    const std::string contentHash(SessionText::Trim(hash));
    const bool isCancelled = cancelled && cancelled();
    if (id.empty() || contentHash.empty() || isCancelled || !ResolveIsOwner()) {
        co_return false;
    }
    const std::vector<Lobby::LobbyAttributeEntry> sets = {{std::string(Schema::MapId), id},
                                                          {std::string(Schema::MapHash), contentHash}};
    const Task<LobbyResult> write = _lobby.UpdateRoomAttributesAsync(sets, {}, {});
    const LobbyResult written = co_await write;
    if (!written.Ok) {
        co_return false;
    }
    const std::function<bool()> readBack = [this, id, contentHash, cancelled] {
        // Cancellation counts as confirmed here only to end the retries early; the return below
        // turns it back into false.
        return (cancelled && cancelled()) ||
               (TryGetCustomMapId() == id && TryGetCustomMapContentHash() == contentHash);
    };
    const Task<bool> confirm = ConfirmAsync(readBack);
    const bool confirmed = co_await confirm;
    co_return confirmed && !(cancelled && cancelled());
}

Task<bool> ProductLobbySession::SetLocalMapDownloadCapabilityAsync(std::string mapId, std::string hash,
                                                                   Lobby::RoomMapDownloadCapabilityStatus status) {
    const std::string id(SessionText::Trim(mapId));
    const std::string contentHash(SessionText::Trim(hash));
    if (!IsInLobby() || id.empty() || contentHash.empty() ||
        status == Lobby::RoomMapDownloadCapabilityStatus::Unknown) {
        co_return false;
    }
    const bool allowed = status == Lobby::RoomMapDownloadCapabilityStatus::Allowed;
    const std::vector<Lobby::LobbyAttributeEntry> sets = {
        {std::string(Schema::MapDownloadCapability), Lobby::MapDownloadCapability::Format(allowed, contentHash, id)}};
    const Task<LobbyResult> write = _lobby.UpdateMemberAttributesAsync(sets, {});
    const LobbyResult written = co_await write;
    if (!written.Ok) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "set map download capability failed: " +
                                       written.Error);
    }
    co_return written.Ok;
}

// Puts each member in exactly one group, so Pending, Denied and Allowed add up to Total. Of four
// members, two allowing this map, one denying it and one still showing another map give Allowed 2,
// Denied 1, Pending 1. The names kept are the first of their group in lobby order.
Lobby::RoomMapCapabilityQuorum ProductLobbySession::EvaluateMapDownloadCapabilityQuorum(
    const std::string& mapId, const std::string& hash) const {
    Lobby::RoomMapCapabilityQuorum quorum;
    for (const Lobby::LobbyMemberSnapshot& row : _lobby.GetMembers()) {
        ++quorum.Total;
        // A member whose name is blank goes by the short id, so a pending or denied player can
        // still be named.
        const std::string name = SessionText::IsBlank(row.Name) ? ShortId(row.Member.Value) : row.Name;
        const std::optional<Lobby::MapDownloadCapability> capability =
            Lobby::MapDownloadCapability::Parse(row.MapDownloadCapability);
        const bool matches = capability && SameTrimmedIgnoringCase(capability->MapId, mapId) &&
                             SameTrimmedIgnoringCase(capability->Hash, hash);
        // No readable answer and an answer for another map or hash are the same: this member has
        // not yet decided on this map.
        if (!matches) {
            ++quorum.Pending;
            if (quorum.FirstPendingName.empty()) {
                quorum.FirstPendingName = name;
            }
        } else if (capability->Status == Lobby::RoomMapDownloadCapabilityStatus::Denied) {
            ++quorum.Denied;
            if (quorum.FirstDeniedName.empty()) {
                quorum.FirstDeniedName = name;
            }
        } else {
            ++quorum.Allowed;
        }
    }
    return quorum;
}

}  // namespace Hobnook::Net::Session
