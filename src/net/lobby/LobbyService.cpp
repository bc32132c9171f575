/*
 * Holds at most one lobby membership per service and mirrors that lobby in a cache. The public
 * methods forward to coroutines that own a share of the state rather than the service, so a call
 * in flight can outlast the service. Create, join and leave take a ticket and wait for their turn;
 * a create or join commits its lobby to the cache only if nothing newer overtook it. Notifications
 * refresh the same cache and raise signals. A valid local user must be set before a create, join
 * or search.
 */
#include "net/lobby/LobbyService.h"

#include <functional>
#include <utility>

#include "net/lobby/LobbyErrorCode.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTasks.h"
#include "platform/eos/LobbyInterface.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::Net::Lobby {

using Platform::Async::CancellationToken;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using Platform::Eos::LobbyCallbackInfo;
using Platform::Eos::LobbyMemberStatus;
using Platform::Eos::ProductUserId;
using Platform::Eos::Result;

// Shared by the service and its running coroutines, while the notification callbacks hold it
// weakly. It has no lock of its own, so calls, coroutines and notifications must not touch it at
// the same time.
struct LobbyService::State {
    State(Platform::Eos::PlatformInterface& platform, std::string ownerName, LobbyOperationRegistry& registry)
        : Platform(platform), OwnerName(std::move(ownerName)), Registry(registry) {}

    Platform::Eos::LobbyInterface& Lobbies() { return Platform.GetLobbyInterface(); }
    ProductUserId LocalProductUser() const { return ProductUserId::FromString(LocalUser.Value); }
    // Without a lobby Owner is blank, so the validity check keeps a blank local user from counting
    // as its owner.
    bool IsLocalOwner() const { return LocalUser.IsValid() && Owner == LocalUser; }

    Platform::Eos::PlatformInterface& Platform;
    const std::string OwnerName;
    LobbyOperationRegistry& Registry;
    // Set by the destructor. Coroutines that outlast the service test it before they change the
    // cache or raise a signal.
    bool Detached = false;

    PlayerId LocalUser;
    std::string LobbyId;
    std::string LeavingLobbyId;  // set while our own leave or destroy of it is in flight
    PlayerId Owner;
    int MaxMembers = 0;
    std::map<std::string, std::string> RoomAttributes;
    std::vector<LobbyMemberSnapshot> Members;

    // Handles from the registration calls, kept so that the destructor can remove the
    // notifications.
    std::uint64_t LobbyUpdateNotify = 0;
    std::uint64_t MemberUpdateNotify = 0;
    std::uint64_t MemberStatusNotify = 0;

    // Signals are raised after the cache has been changed, so a handler that reads the service
    // sees the new values.
    LobbySignal<> LobbyChanged;
    LobbySignal<> RoomUpdated;
    LobbySignal<const PlayerId&> MemberUpdated;
    LobbySignal<const PlayerId&, LobbyMemberStatus> MemberStatusChanged;
    LobbySignal<LobbyMemberStatus> MembershipEnded;
};

namespace {

using StatePtr = std::shared_ptr<LobbyService::State>;
using Platform::Eos::EosTasks;

constexpr const char* LogPrefix = "[Lobby] ";

LobbyResult Failure(std::string_view error) {
    LobbyResult result;
    result.Error = std::string(error);
    return result;
}

// Reports what the cache holds now. With no lobby held, the result is still Ok and its lobby id is
// empty.
LobbyResult Success(const LobbyService::State& state) {
    LobbyResult result;
    result.Ok = true;
    result.LobbyId = state.LobbyId;
    result.Owner = state.Owner;
    return result;
}

// Starts a leave, or a destroy when we own the lobby.
Task<LobbyCallbackInfo> StartLeave(LobbyService::State& state, const std::string& lobbyId, bool destroy) {
    // The target member stays blank, because a leave or destroy concerns the local user;
    // KickCoreAsync fills it in.
    const Platform::Eos::LobbyMemberOptions options{lobbyId, state.LocalProductUser(), {}};
    return destroy ? EosTasks::DestroyLobby(state.Lobbies(), options) : EosTasks::LeaveLobby(state.Lobbies(), options);
}

// True when the call answered first, false when the token fired first.
template <typename Info>
Task<bool> AnsweredBeforeCancelAsync(Task<Info> call, CancellationToken token) {
    // Both callbacks share this completion, and the first to set it decides the race. The Try form
    // lets the later one fail quietly.
    TaskCompletionSource<bool> first;
    call.OnCompleted([first] { first.TrySetResult(true); });
    // Held in a named local so that the registration lives across the wait below.
    Platform::Async::CancellationRegistration registration =
        token.Register([first] { first.TrySetResult(false); });
    const bool answered = co_await first.Task();
    co_return answered;
}

// Copies the lobby into the cache; false when the online services no longer
// list it for the local user.
bool CopyLobby(LobbyService::State& state) {
    const std::optional<Platform::Eos::LobbyDetails> details =
        state.Lobbies().CopyLobbyDetailsHandle(state.LobbyId, state.LocalProductUser());
    // Returns before anything is overwritten, so a failed copy leaves the old cache as it was and
    // the caller decides what that means.
    if (!details) {
        return false;
    }
    const Platform::Eos::LobbySnapshot& snapshot = details->Snapshot();
    state.Owner = PlayerId(snapshot.Owner.ToString());
    state.MaxMembers = snapshot.MaxMembers;
    // Emptied first, because an attribute removed from the lobby has to disappear here too;
    // assigning over the old map would keep it.
    state.RoomAttributes.clear();
    for (const Platform::Eos::LobbyAttribute& attribute : snapshot.Attributes) {
        state.RoomAttributes[attribute.Key] = attribute.Value;
    }
    // The rows are rebuilt from scratch, so members who left drop out. ReadMember turns unreadable
    // values into blanks, so one bad row does not fail the copy.
    state.Members.clear();
    for (const Platform::Eos::LobbyMemberData& member : snapshot.Members) {
        std::map<std::string, std::string> attributes;
        for (const Platform::Eos::LobbyAttribute& attribute : member.Attributes) {
            attributes[attribute.Key] = attribute.Value;
        }
        state.Members.push_back(LobbyAttributeSchema::ReadMember(PlayerId(member.UserId.ToString()), attributes));
    }
    return true;
}

// Raises nothing itself, so callers that drop a membership raise LobbyChanged afterwards.
// LeavingLobbyId is left alone, because the leave that set it clears it.
void ClearMembership(LobbyService::State& state) {
    state.LobbyId.clear();
    state.Owner = PlayerId();
    state.MaxMembers = 0;
    state.RoomAttributes.clear();
    state.Members.clear();
}

void EndMembership(LobbyService::State& state, LobbyMemberStatus status) {
    // Logged first, since clearing the membership erases the lobby id. Any status other than
    // Kicked is written as closed.
    Platform::Engine::Log::Info(std::string(LogPrefix) + "membership of " + state.LobbyId + " ended (" +
                                (status == LobbyMemberStatus::Kicked ? "kicked" : "closed") + ")");
    ClearMembership(state);
    // The general change goes out before the reason. Both handlers find the cache already empty.
    state.LobbyChanged.Raise();
    state.MembershipEnded.Raise(status);
}

// Refreshes the cache; raises LobbyChanged when the owner or capacity moved.
void Refresh(LobbyService::State& state) {
    if (state.LobbyId.empty()) {
        return;
    }
    // Remembered here because CopyLobby overwrites both. If just an attribute changed, the owner
    // and capacity compare equal afterwards and LobbyChanged is not raised.
    const PlayerId owner = state.Owner;
    const int maxMembers = state.MaxMembers;
    if (!CopyLobby(state)) {
        // While our own leave of this lobby is in flight, its disappearance is expected.
        // LeaveHeldAsync clears the cache when the answer comes, and reporting Closed here would
        // look like an ending from outside.
        if (state.LeavingLobbyId != state.LobbyId) {
            EndMembership(state, LobbyMemberStatus::Closed);
        }
        return;
    }
    if (state.Owner != owner || state.MaxMembers != maxMembers) {
        state.LobbyChanged.Raise();
    }
}

void Commit(LobbyService::State& state, const std::string& lobbyId) {
    // Set before the copy, because CopyLobby looks the lobby up by this id. When the copy fails
    // the id is cleared again, and the callers notice that by comparing it with the one they
    // obtained.
    state.LobbyId = lobbyId;
    if (!CopyLobby(state)) {
        // The answer came, but the lobby is already gone again.
        ClearMembership(state);
        return;
    }
    state.LobbyChanged.Raise();
}

// Leaves (or destroys) a lobby this service obtained but will not keep.
Task<void> ReleaseAsync(StatePtr state, std::string lobbyId, bool destroy) {
    // Works on a lobby that is not in the cache, so neither the cache nor LeavingLobbyId is
    // touched. A failure is just logged, as it would not change the caller's result.
    const LobbyCallbackInfo info = co_await StartLeave(*state, lobbyId, destroy);
    if (info.ResultCode != Result::Success) {
        Platform::Engine::Log::Warning(std::string(LogPrefix) + "could not release the superseded lobby " + lobbyId +
                                       ": " + LobbyErrorCode::FromResult(info.ResultCode));
    }
}

// The caller gave up while the online services still work on a create or a
// join: wait for the answer, give back what it produced, and only then let
// the owner's next membership operation run.
Task<void> FinishAbandonedAsync(StatePtr state, Task<LobbyCallbackInfo> call,
                                std::shared_ptr<LobbyOperationRegistry::Scope> scope, bool destroy) {
    const LobbyCallbackInfo info = co_await call;
    // A lobby that is the one held now must not be given back, or the current membership would be
    // lost with it.
    if (info.ResultCode == Result::Success && info.LobbyId != state->LobbyId) {
        co_await ReleaseAsync(state, info.LobbyId, destroy);
    }
    // Drops this share of the ticket after the release has finished. Ending it sooner would let
    // the next create or join start while the unwanted lobby is still held.
    scope.reset();
}

// The detached task gets its own share of the scope, so the ticket stays open after the cancelled
// caller has returned.
void AbandonCall(const StatePtr& state, const Task<LobbyCallbackInfo>& call,
                 const std::shared_ptr<LobbyOperationRegistry::Scope>& scope, bool destroy) {
    Platform::Async::DetachedTask::Start("lobby: release an abandoned lobby",
                                         FinishAbandonedAsync(state, call, scope, destroy));
}

// The scope is shared rather than a plain local so that FinishAbandonedAsync can keep it longer
// than the coroutine that began it. The ticket ends when the last holder lets go.
std::shared_ptr<LobbyOperationRegistry::Scope> BeginScope(LobbyService::State& state, LobbyOperationKind kind) {
    return std::make_shared<LobbyOperationRegistry::Scope>(state.Registry, state.Registry.Begin(state.OwnerName, kind));
}

// An answer is unwanted for either of two reasons: the service is gone, or a later membership
// request raised the generation.
bool IsStale(const LobbyService::State& state, const LobbyOperationRegistry::Scope& scope) {
    return state.Detached || !state.Registry.IsCurrent(scope.Ticket());
}

// Leaves the held lobby (destroying it when we own it); the membership is
// cleared only when it is still the one that was left.
Task<LobbyResult> LeaveHeldAsync(StatePtr state, bool destroy) {
    // Copied, because a notification may clear or replace the id in the state during the wait.
    const std::string lobbyId = state->LobbyId;
    if (lobbyId.empty()) {
        // Nothing to leave counts as success, so a leave can be repeated without harm.
        co_return Success(*state);
    }
    // Set before the call starts, so that a notification arriving during it already finds our
    // leave in flight.
    state->LeavingLobbyId = lobbyId;
    const LobbyCallbackInfo info = co_await StartLeave(*state, lobbyId, destroy);
    if (state->LeavingLobbyId == lobbyId) {
        state->LeavingLobbyId.clear();
    }
    // NotFound: the lobby is already gone, so we are not in it either.
    if (info.ResultCode != Result::Success && info.ResultCode != Result::NotFound) {
        co_return Failure(LobbyErrorCode::FromResult(info.ResultCode));
    }
    // A kick or closing may have cleared the membership during the wait. The comparison then
    // fails, and LobbyChanged is not raised a second time.
    if (!state->Detached && state->LobbyId == lobbyId) {
        ClearMembership(*state);
        state->LobbyChanged.Raise();
    }
    // Built by hand: the cache is empty by now, so Success would return a blank id instead of the
    // lobby that was left.
    LobbyResult result;
    result.Ok = true;
    result.LobbyId = lobbyId;
    co_return result;
}

// Fills one update; the first refused entry's result, or Success.
Result FillModification(Platform::Eos::LobbyModification& modification, const std::vector<LobbyAttributeEntry>& sets,
                        const std::vector<std::string>& removals, bool member) {
    for (const LobbyAttributeEntry& entry : sets) {
        const Result added = member ? modification.AddMemberAttribute(entry.Key, entry.Value)
                                    : modification.AddAttribute(entry.Key, entry.Value);
        if (added != Result::Success) {
            return added;
        }
    }
    for (const std::string& key : removals) {
        const Result removed = member ? modification.RemoveMemberAttribute(key) : modification.RemoveAttribute(key);
        if (removed != Result::Success) {
            return removed;
        }
    }
    return Result::Success;
}

// Writes room (or own member) attributes in one update.
Task<Result> WriteAttributesAsync(StatePtr state, std::string lobbyId, std::vector<LobbyAttributeEntry> sets,
                                  std::vector<std::string> removals, bool member) {
    // The lobby id is a parameter and not read from the cache, because a create writes its
    // attributes before the lobby is committed there.
    std::optional<Platform::Eos::LobbyModification> modification =
        state->Lobbies().UpdateLobbyModification(lobbyId, state->LocalProductUser());
    if (!modification) {
        co_return Result::NotFound;
    }
    const Result filled = FillModification(*modification, sets, removals, member);
    // A refused entry stops the write before UpdateLobby is called, so the entries accepted before
    // it are not sent either.
    if (filled != Result::Success) {
        co_return filled;
    }
    const LobbyCallbackInfo info = co_await EosTasks::UpdateLobby(state->Lobbies(), *modification);
    co_return info.ResultCode;
}

Platform::Eos::LocalRTCOptions RtcOptions(const LobbyVoiceOptions& voice) {
    Platform::Eos::LocalRTCOptions options;
    options.UseManualAudioInput = voice.UseManualAudioInput;
    options.LocalAudioDeviceInputStartsMuted = voice.LocalInputStartsMuted;
    return options;
}

// Leaves a lobby held from before, so that one service never holds two.
Task<bool> LeavePreviousAsync(StatePtr state, std::string nextLobbyId) {
    // A join names its target, so a lobby already held under that id is kept. A create passes an
    // empty id, which makes it leave whatever is held.
    if (state->LobbyId.empty() || state->LobbyId == nextLobbyId) {
        co_return true;
    }
    // An owner destroys the old lobby instead of walking out of it.
    const LobbyResult left = co_await LeaveHeldAsync(state, state->IsLocalOwner());
    co_return left.Ok;
}

// What a create or a join has in common once it has its turn: the call,
// the race with the token, and the check that nothing newer overtook it.
struct Obtained {
    std::optional<LobbyCallbackInfo> Info;  // empty when the caller gave up
    // Set on the paths that leave Info empty: the caller gave up, the service refused, or the
    // answer was superseded.
    LobbyResult Failure;
};

Task<Obtained> ObtainAsync(StatePtr state, std::shared_ptr<LobbyOperationRegistry::Scope> scope,
                           Task<LobbyCallbackInfo> call, bool destroyOnRelease, CancellationToken token) {
    Obtained obtained;
    const bool answered = co_await AnsweredBeforeCancelAsync(call, token);
    if (!answered) {
        // The call cannot be taken back, so a detached task waits for its answer while the caller
        // gets "cancelled" at once.
        AbandonCall(state, call, scope, destroyOnRelease);
        obtained.Failure = Failure(LobbyErrorCode::Cancelled);
        co_return obtained;
    }
    const LobbyCallbackInfo info = call.Result();
    if (info.ResultCode != Result::Success) {
        obtained.Failure = Failure(LobbyErrorCode::FromResult(info.ResultCode));
        co_return obtained;
    }
    // An answer that won the race can still be unwanted. If the join has generation 5 and
    // AbandonMembership raised the owner to 6 meanwhile, the ticket is stale and the lobby is
    // given back.
    if (IsStale(*state, *scope) || token.IsCancellationRequested()) {
        Platform::Engine::Log::Info(std::string(LogPrefix) + "a superseded answer for " + info.LobbyId +
                                    " was given back");
        // Awaited while the caller still holds its scope, so the owner's next membership operation
        // does not start before the release is over.
        co_await ReleaseAsync(state, info.LobbyId, destroyOnRelease);
        obtained.Failure = Failure(LobbyErrorCode::Cancelled);
        co_return obtained;
    }
    obtained.Info = info;
    co_return obtained;
}

Task<LobbyResult> CreateCoreAsync(StatePtr state, CreateLobbyRequest request, CancellationToken token) {
    // Checked before a ticket is begun: a refused request must not raise the generation and make a
    // running operation stale.
    if (!state->LocalUser.IsValid()) {
        co_return Failure(LobbyErrorCode::NoLocalUser);
    }
    std::shared_ptr<LobbyOperationRegistry::Scope> scope = BeginScope(*state, LobbyOperationKind::Create);
    co_await state->Registry.WaitTurnAsync(scope->Ticket());
    // The wait may have been long, so both are checked again. Nothing has been requested yet, and
    // returning is enough to end the ticket.
    if (IsStale(*state, *scope) || token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    // Done before the create call. If the old lobby cannot be left the create stops here, because
    // going on would mean holding two.
    if (!co_await LeavePreviousAsync(state, {})) {
        co_return Failure(LobbyErrorCode::LeavePreviousFailed);
    }
    Platform::Eos::CreateLobbyOptions options;
    options.LocalUserId = state->LocalProductUser();
    options.MaxLobbyMembers = request.MaxMembers;
    options.PermissionLevel = request.IsPublic ? Platform::Eos::LobbyPermissionLevel::PublicAdvertised
                                               : Platform::Eos::LobbyPermissionLevel::InviteOnly;
    options.BucketId = request.BucketId;
    options.EnableRTCRoom = request.Voice.EnableRtcRoom;
    options.RTCOptions = RtcOptions(request.Voice);
    const Task<LobbyCallbackInfo> call = EosTasks::CreateLobby(state->Lobbies(), options);
    // True means that an unwanted lobby is destroyed, since we created it and own it.
    const Obtained obtained = co_await ObtainAsync(state, scope, call, true, token);
    if (!obtained.Info) {
        co_return obtained.Failure;
    }
    const std::string lobbyId = obtained.Info->LobbyId;
    // Written before Commit, so that LobbyChanged handlers do not see the new room without its
    // attributes.
    if (!request.RoomAttributes.empty()) {
        const Result written = co_await WriteAttributesAsync(state, lobbyId, request.RoomAttributes, {}, false);
        // Taken once after the write and used for both the decision and the error. If the write
        // failed and the request was also overtaken, the caller is told "cancelled".
        const bool stale = IsStale(*state, *scope) || token.IsCancellationRequested();
        if (written != Result::Success || stale) {
            co_await ReleaseAsync(state, lobbyId, true);
            co_return Failure(stale ? std::string(LobbyErrorCode::Cancelled) : LobbyErrorCode::FromResult(written));
        }
    }
    Commit(*state, lobbyId);
    // Commit clears the id when the lobby has vanished again, so a mismatch means there is nothing
    // to return.
    if (state->LobbyId != lobbyId) {
        co_return Failure(LobbyErrorCode::NotFound);
    }
    co_return Success(*state);
}

Task<LobbyResult> JoinCoreAsync(StatePtr state, std::string lobbyId, LobbyVoiceOptions voice,
                                CancellationToken token) {
    if (!state->LocalUser.IsValid()) {
        co_return Failure(LobbyErrorCode::NoLocalUser);
    }
    if (lobbyId.empty()) {
        co_return Failure(LobbyErrorCode::MissingLobbyId);
    }
    std::shared_ptr<LobbyOperationRegistry::Scope> scope = BeginScope(*state, LobbyOperationKind::Join);
    co_await state->Registry.WaitTurnAsync(scope->Ticket());
    if (IsStale(*state, *scope) || token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    // Compared after the wait, because an earlier operation may have entered or left this lobby
    // meanwhile. Joining the held lobby again succeeds without a call.
    if (state->LobbyId == lobbyId) {
        co_return Success(*state);
    }
    if (!co_await LeavePreviousAsync(state, lobbyId)) {
        co_return Failure(LobbyErrorCode::LeavePreviousFailed);
    }
    Platform::Eos::JoinLobbyByIdOptions options{lobbyId, state->LocalProductUser(), RtcOptions(voice)};
    const Task<LobbyCallbackInfo> call = EosTasks::JoinLobbyById(state->Lobbies(), options);
    // False, because a joined lobby belongs to someone else: an unwanted one is left, not
    // destroyed.
    const Obtained obtained = co_await ObtainAsync(state, scope, call, false, token);
    if (!obtained.Info) {
        co_return obtained.Failure;
    }
    Commit(*state, obtained.Info->LobbyId);
    // The same check as after a create: a lobby that was gone before it could be copied is
    // reported as not found.
    if (state->LobbyId != obtained.Info->LobbyId) {
        co_return Failure(LobbyErrorCode::NotFound);
    }
    co_return Success(*state);
}

Task<LobbyResult> LeaveCoreAsync(StatePtr state, LobbyOperationKind kind, CancellationToken token) {
    std::shared_ptr<LobbyOperationRegistry::Scope> scope = BeginScope(*state, kind);
    co_await state->Registry.WaitTurnAsync(scope->Ticket());
    // Deliberately narrower than IsStale. A create or join begun after this leave makes its ticket
    // stale, but the leave must still run, since the newer one waits in line behind it.
    if (state->Detached || token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    if (state->LobbyId.empty()) {
        co_return Success(*state);
    }
    // Read after the wait, since ownership may have moved while earlier operations ran.
    const bool owner = state->IsLocalOwner();
    // An explicit destroy is refused to a plain member. A Leave goes on for both, and destroys the
    // lobby when the local user owns it.
    if (kind == LobbyOperationKind::Destroy && !owner) {
        co_return Failure(LobbyErrorCode::NotOwner);
    }
    co_return co_await LeaveHeldAsync(state, owner);
}

Task<LobbyResult> KickCoreAsync(StatePtr state, PlayerId member, CancellationToken token) {
    if (state->LobbyId.empty()) {
        co_return Failure(LobbyErrorCode::NotInLobby);
    }
    // Leaving oneself goes through LeaveAsync, which keeps the turn order and clears the cache; a
    // kick does neither.
    if (!member.IsValid() || member == state->LocalUser) {
        co_return Failure(LobbyErrorCode::InvalidArgument);
    }
    if (token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    // A kick does not wait for a turn. Its ticket just remembers the generation, for the check
    // after the answer.
    const LobbyOperationRegistry::Scope scope(state->Registry,
                                              state->Registry.Begin(state->OwnerName, LobbyOperationKind::Kick));
    const Platform::Eos::LobbyMemberOptions options{state->LobbyId, state->LocalProductUser(),
                                                    ProductUserId::FromString(member.Value)};
    const LobbyCallbackInfo info = co_await EosTasks::KickMember(state->Lobbies(), options);
    if (info.ResultCode != Result::Success) {
        co_return Failure(LobbyErrorCode::FromResult(info.ResultCode));
    }
    // If the membership changed during the call, the cache may describe another lobby, and this
    // answer gives no reason to refresh it.
    if (!state->Detached && state->Registry.IsCurrent(scope.Ticket())) {
        Refresh(*state);
    }
    co_return Success(*state);
}

Task<LobbyResult> UpdateCoreAsync(StatePtr state, std::vector<LobbyAttributeEntry> sets,
                                  std::vector<std::string> removals, bool member, CancellationToken token) {
    if (state->LobbyId.empty()) {
        co_return Failure(LobbyErrorCode::NotInLobby);
    }
    if (token.IsCancellationRequested()) {
        co_return Failure(LobbyErrorCode::Cancelled);
    }
    const LobbyOperationRegistry::Scope scope(
        state->Registry, state->Registry.Begin(state->OwnerName, LobbyOperationKind::UpdateAttributes));
    // Kept from before the call, so that the write, the later comparison and the result all speak
    // of the same lobby.
    const std::string lobbyId = state->LobbyId;
    const Result written = co_await WriteAttributesAsync(state, lobbyId, std::move(sets), std::move(removals), member);
    if (written != Result::Success) {
        // Refused parameters are the caller's mistake and get our own code; other failures keep
        // the service's result name.
        co_return Failure(written == Result::InvalidParameters ? std::string(LobbyErrorCode::InvalidArgument)
                                                               : LobbyErrorCode::FromResult(written));
    }
    // Compares the lobby rather than the ticket: a newer request may be waiting, but while this
    // lobby is held the refresh is still right.
    if (!state->Detached && state->LobbyId == lobbyId) {
        Refresh(*state);
    }
    LobbyResult result = Success(*state);
    // The cache may hold another lobby or none by now, so the id is set to the one that was
    // written.
    result.LobbyId = lobbyId;
    co_return result;
}

// A search of the bucket with every filter set; null when one is refused.
// The bucket is ours to set: a filter may not name it.
std::shared_ptr<Platform::Eos::LobbySearch> PrepareSearch(LobbyService::State& state, const std::string& bucketId,
                                                          const std::vector<LobbyAttributeEntry>& filters,
                                                          int maxResults) {
    std::shared_ptr<Platform::Eos::LobbySearch> search = state.Lobbies().CreateLobbySearch(maxResults);
    // The bucket goes in first, so each search is confined to the one the caller asked for.
    if (search == nullptr || search->SetParameter("bucket", bucketId) != Result::Success) {
        return nullptr;
    }
    for (const LobbyAttributeEntry& filter : filters) {
        // One refused filter gives up the whole search. Skipping it would return lobbies that the
        // caller meant to exclude.
        if (filter.Key == "bucket" || search->SetParameter(filter.Key, filter.Value) != Result::Success) {
            return nullptr;
        }
    }
    return search;
}

// Copies the search's lobbies out.
std::vector<LobbySearchEntry> ReadSearchResults(Platform::Eos::LobbySearch& search) {
    std::vector<LobbySearchEntry> lobbies;
    for (int index = 0; index < search.GetSearchResultCount(); ++index) {
        const std::optional<Platform::Eos::LobbyDetails> details = search.CopySearchResultByIndex(index);
        if (!details) {
            // An entry that cannot be copied is skipped, so the list may be shorter than the
            // reported count.
            continue;
        }
        const Platform::Eos::LobbySnapshot& snapshot = details->Snapshot();
        LobbySearchEntry entry;
        entry.LobbyId = snapshot.LobbyId;
        entry.Owner = PlayerId(snapshot.Owner.ToString());
        entry.MaxMembers = snapshot.MaxMembers;
        entry.AvailableSlots = details->CopyInfo().AvailableSlots;
        for (const Platform::Eos::LobbyAttribute& attribute : snapshot.Attributes) {
            entry.Attributes[attribute.Key] = attribute.Value;
        }
        lobbies.push_back(std::move(entry));
    }
    return lobbies;
}

Task<LobbySearchResult> SearchCoreAsync(StatePtr state, std::string bucketId, std::vector<LobbyAttributeEntry> filters,
                                        int maxResults, CancellationToken token) {
    // A search begins no ticket: it neither waits for membership operations nor makes one stale,
    // and it leaves the cache alone.
    LobbySearchResult result;
    if (!state->LocalUser.IsValid()) {
        result.Error = std::string(LobbyErrorCode::NoLocalUser);
        co_return result;
    }
    std::shared_ptr<Platform::Eos::LobbySearch> search = PrepareSearch(*state, bucketId, filters, maxResults);
    if (search == nullptr) {
        result.Error = std::string(LobbyErrorCode::InvalidArgument);
        co_return result;
    }
    const Task<Platform::Eos::LobbySearchFindCallbackInfo> call = EosTasks::Find(search, state->LocalProductUser());
    // A cancelled search obtained no lobby, so unlike a create or join it has nothing to give
    // back.
    if (!co_await AnsweredBeforeCancelAsync(call, token)) {
        result.Error = std::string(LobbyErrorCode::Cancelled);
        co_return result;
    }
    const Result found = call.Result().ResultCode;
    // NotFound means that no lobby matched. The caller gets Ok with an empty list, not an error.
    if (found != Result::Success && found != Result::NotFound) {
        result.Error = LobbyErrorCode::FromResult(found);
        co_return result;
    }
    result.Ok = true;
    if (found == Result::Success) {
        result.Lobbies = ReadSearchResults(*search);
    }
    co_return result;
}

void OnMemberStatus(LobbyService::State& state, const Platform::Eos::LobbyMemberStatusReceivedCallbackInfo& info) {
    // Reports about a lobby other than the held one are dropped, such as late ones for a lobby
    // already left.
    if (state.LobbyId.empty() || info.LobbyId != state.LobbyId) {
        return;
    }
    const PlayerId target(info.TargetUserId.ToString());
    // Kicked or Closed ends our membership when it names the local user. The same status for
    // another member just refreshes the cache and is passed on.
    const bool endsOurs = target == state.LocalUser && (info.CurrentStatus == LobbyMemberStatus::Kicked ||
                                                        info.CurrentStatus == LobbyMemberStatus::Closed);
    if (endsOurs) {
        EndMembership(state, info.CurrentStatus);
        return;
    }
    // Refreshed first, so that handlers find the member list already up to date.
    Refresh(state);
    state.MemberStatusChanged.Raise(target, info.CurrentStatus);
}

}  // namespace

LobbyService::LobbyService(Platform::Eos::PlatformInterface& platform, std::string ownerName,
                           LobbyOperationRegistry& registry)
    : _state(std::make_shared<State>(platform, std::move(ownerName), registry)) {
    // The callbacks capture a weak pointer, so the registrations do not keep the state alive, and
    // a call after its end finds nothing to lock.
    const std::weak_ptr<State> weak = _state;
    Platform::Eos::LobbyInterface& lobbies = _state->Lobbies();
    _state->LobbyUpdateNotify =
        lobbies.AddNotifyLobbyUpdateReceived([weak](const Platform::Eos::LobbyUpdateReceivedCallbackInfo& info) {
            const StatePtr state = weak.lock();
            // The empty check keeps a notification with a blank id from matching when no lobby is
            // held.
            if (state && !state->LobbyId.empty() && info.LobbyId == state->LobbyId) {
                Refresh(*state);
                state->RoomUpdated.Raise();
            }
        });
    _state->MemberUpdateNotify = lobbies.AddNotifyLobbyMemberUpdateReceived(
        [weak](const Platform::Eos::LobbyMemberUpdateReceivedCallbackInfo& info) {
            const StatePtr state = weak.lock();
            if (state && !state->LobbyId.empty() && info.LobbyId == state->LobbyId) {
                Refresh(*state);
                state->MemberUpdated.Raise(PlayerId(info.TargetUserId.ToString()));
            }
        });
    _state->MemberStatusNotify = lobbies.AddNotifyLobbyMemberStatusReceived(
        [weak](const Platform::Eos::LobbyMemberStatusReceivedCallbackInfo& info) {
            if (const StatePtr state = weak.lock()) {
                OnMemberStatus(*state, info);
            }
        });
}

// Notifications are removed first, then the state is marked. Operations in flight keep their share
// of it, see the mark and give back what they obtain. A held lobby is not left here.
LobbyService::~LobbyService() {
    Platform::Eos::LobbyInterface& lobbies = _state->Lobbies();
    lobbies.RemoveNotifyLobbyUpdateReceived(_state->LobbyUpdateNotify);
    lobbies.RemoveNotifyLobbyMemberUpdateReceived(_state->MemberUpdateNotify);
    lobbies.RemoveNotifyLobbyMemberStatusReceived(_state->MemberStatusNotify);
    _state->Detached = true;
}

// Only stores the id. A membership held for an earlier user is neither left nor refreshed.
void LobbyService::SetLocalUser(const PlayerId& user) { _state->LocalUser = user; }
const PlayerId& LobbyService::LocalUser() const { return _state->LocalUser; }
const std::string& LobbyService::OwnerName() const { return _state->OwnerName; }
const std::string& LobbyService::CurrentLobbyId() const { return _state->LobbyId; }
const PlayerId& LobbyService::OwnerId() const { return _state->Owner; }
bool LobbyService::IsLocalOwner() const { return !_state->LobbyId.empty() && _state->IsLocalOwner(); }
int LobbyService::MaxMembers() const { return _state->MaxMembers; }

std::uint64_t LobbyService::MembershipGeneration() const { return _state->Registry.Generation(_state->OwnerName); }

// Counts waiting operations as well as the running one, and also a cancelled create or join whose
// lobby is still being given back.
bool LobbyService::IsMembershipOperationPending() const {
    return _state->Registry.PendingMembershipCount(_state->OwnerName) > 0;
}

// True from the moment the leave call starts until its answer, not while the leave still waits for
// its turn.
bool LobbyService::IsLeaveInFlight() const { return !_state->LeavingLobbyId.empty(); }

Task<LobbyResult> LobbyService::CreateAsync(CreateLobbyRequest request, CancellationToken token) {
    // Passing the pointer by value gives the coroutine its own share of the state; the service
    // itself may be destroyed while it runs.
    return CreateCoreAsync(_state, std::move(request), std::move(token));
}

Task<LobbySearchResult> LobbyService::SearchAsync(std::string bucketId, std::vector<LobbyAttributeEntry> filters,
                                                  int maxResults, CancellationToken token) {
    return SearchCoreAsync(_state, std::move(bucketId), std::move(filters), maxResults, std::move(token));
}

Task<LobbyResult> LobbyService::JoinAsync(std::string lobbyId, LobbyVoiceOptions voice, CancellationToken token) {
    return JoinCoreAsync(_state, std::move(lobbyId), voice, std::move(token));
}

Task<LobbyResult> LobbyService::LeaveAsync(CancellationToken token) {
    return LeaveCoreAsync(_state, LobbyOperationKind::Leave, std::move(token));
}

Task<LobbyResult> LobbyService::DestroyAsync(CancellationToken token) {
    return LeaveCoreAsync(_state, LobbyOperationKind::Destroy, std::move(token));
}

Task<LobbyResult> LobbyService::KickAsync(PlayerId member, CancellationToken token) {
    return KickCoreAsync(_state, std::move(member), std::move(token));
}

Task<LobbyResult> LobbyService::UpdateRoomAttributesAsync(std::vector<LobbyAttributeEntry> sets,
                                                          std::vector<std::string> removals,
                                                          CancellationToken token) {
    return UpdateCoreAsync(_state, std::move(sets), std::move(removals), false, std::move(token));
}

Task<LobbyResult> LobbyService::UpdateMemberAttributesAsync(std::vector<LobbyAttributeEntry> sets,
                                                            CancellationToken token) {
    return UpdateCoreAsync(_state, std::move(sets), {}, true, std::move(token));
}

std::optional<std::string> LobbyService::TryGetRoomAttribute(std::string_view key) const {
    // The map is searched by std::string, hence the copy of the key. A missing attribute gives
    // nullopt, which keeps it apart from an empty one.
    const auto found = _state->RoomAttributes.find(std::string(key));
    if (found == _state->RoomAttributes.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Refers to the live cache, which the next refresh empties and refills, so do not keep references
// into it across a wait. GetMembers returns a copy.
const std::map<std::string, std::string>& LobbyService::RoomAttributes() const { return _state->RoomAttributes; }

std::vector<LobbyMemberSnapshot> LobbyService::GetMembers() const { return _state->Members; }

std::optional<LobbyMemberSnapshot> LobbyService::FindMember(const PlayerId& member) const {
    for (const LobbyMemberSnapshot& row : _state->Members) {
        if (row.Member == member) {
            return row;
        }
    }
    return std::nullopt;
}

void LobbyService::AbandonMembership() {
    // Begun even when no lobby is held: raising the generation makes a create or join in flight
    // stale, so its lobby is given back. The turn is not awaited, and the ticket ends on return.
    const LobbyOperationRegistry::Scope scope(_state->Registry,
                                              _state->Registry.Begin(_state->OwnerName, LobbyOperationKind::Leave));
    if (_state->LobbyId.empty()) {
        return;
    }
    Platform::Engine::Log::Warning(std::string(LogPrefix) + "membership of " + _state->LobbyId +
                                   " dropped without an answer");
    // Clears the local cache alone; no leave is sent to the online services.
    ClearMembership(*_state);
    _state->LobbyChanged.Raise();
}

// May end the membership: if the lobby is no longer listed and no leave of it is in flight,
// MembershipEnded is raised with Closed.
void LobbyService::RefreshCache() { Refresh(*_state); }

LobbySignal<>& LobbyService::LobbyChanged() { return _state->LobbyChanged; }
LobbySignal<>& LobbyService::RoomUpdated() { return _state->RoomUpdated; }
LobbySignal<const PlayerId&>& LobbyService::MemberUpdated() { return _state->MemberUpdated; }
LobbySignal<const PlayerId&, LobbyMemberStatus>& LobbyService::MemberStatusChanged() {
    return _state->MemberStatusChanged;
}
LobbySignal<LobbyMemberStatus>& LobbyService::MembershipEnded() { return _state->MembershipEnded; }

}  // namespace Hobnook::Net::Lobby
