#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/lobby/EpochPhaseCoordinator.h"
#include "net/lobby/LobbyMemberSnapshot.h"
#include "net/lobby/LobbyService.h"
#include "net/lobby/LobbySignal.h"
#include "net/lobby/MapDownloadCapability.h"
#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Platform::Eos {
class PlatformInterface;
}

namespace Hobnook::Net::Session {

class ISessionVoice;

// What the room session needs from the rest of the game, given once at
// construction; every hook may be left empty.
struct ProductLobbySessionHooks {
    // The local member's profile as the room shows it (backend uid, name,
    // character, hat, glasses, gender). Empty: a name from the product user
    // id and the default look.
    std::function<Lobby::LocalMemberProfile(const Lobby::PlayerId&)> Profile;
    // Remembers the room for a rejoin offer; "null" forgets it.
    std::function<void(const std::string&)> SaveLastRoomId;
    // True while the orchestrator's own room flow holds a lobby.
    std::function<bool()> OrchestratorOwnsLobby;
    // Random bits for room codes.
    std::function<std::uint64_t()> RandomBits;
    // The voice of the room: it says how creates and joins enter the voice
    // room, records each committed entry, is bound after each connect and
    // unbound when the stay ends; none runs the session without voice (its
    // lobbies get no voice room). Must outlive the session.
    ISessionVoice* Voice = nullptr;
};

// The room session behind the lobby screen: online login, host and join
// (by id, by room code or at random), the 1 s roster poll and its events,
// ready and level, the host's match start with epochs, join orders and the
// committed roster, load and finish marks, return to the room, leave and
// kick, and the custom map agreement. Main thread only; the session must
// outlive the tasks it hands out (it is a persistent object of the app),
// while its own poll stops by itself when the session goes away.
class ProductLobbySession {
public:
    static constexpr const char* SessionOwnerName = "product-lobby";
    static constexpr std::chrono::milliseconds PollInterval{1000};
    static constexpr std::chrono::milliseconds ConnectWatchdog{20000};
    static constexpr std::chrono::milliseconds LeaveWatchdog{8000};
    static constexpr std::chrono::milliseconds RandomSearchInterval{1000};
    static constexpr std::chrono::milliseconds ConfirmInterval{50};
    static constexpr int ConfirmAttempts = 40;
    // How long a match-start write may go unanswered.
    static constexpr std::chrono::milliseconds BeginWriteWatchdog{2000};
    static constexpr int RoomCodeAttempts = 3;
    static constexpr const char* RemovedMessage = "You were removed from the lobby";

    // Why the lobby ended the local member's stay. A kick and any other
    // removal are told to the player ("You were removed from the lobby");
    // a closed room only empties it.
    enum class RemovalReason : int { Kicked = 0, Removed = 1, Closed = 2 };
    static RemovalReason RemovalReasonFor(Platform::Eos::LobbyMemberStatus status);
    static bool TellsThePlayer(RemovalReason reason) { return reason != RemovalReason::Closed; }
    static constexpr const char* RecoveryMessage = "Match recovery in progress \u2014 returning to menu";
    // The overlay reason voice is suspended with while the app is in the background.
    static constexpr const char* AppBackgroundReason = "app_background";

    ProductLobbySession(Platform::Eos::PlatformInterface& platform, ProductLobbySessionHooks hooks = {},
                        Lobby::LobbyOperationRegistry& registry = Lobby::LobbyOperationRegistry::Instance());
    ~ProductLobbySession();
    ProductLobbySession(const ProductLobbySession&) = delete;
    ProductLobbySession& operator=(const ProductLobbySession&) = delete;

    // The app's persistent room session, or none. The app names it once it
    // made it; it stops being the instance when it goes.
    static ProductLobbySession* Instance();
    static void SetInstance(ProductLobbySession* session);
    // What the app gave the session (the root checks its voice is bound).
    const ProductLobbySessionHooks& Hooks() const { return _hooks; }

    // "?" for an empty id; the id itself up to 8 characters; else its first 8.
    static std::string ShortId(const std::string& id);

    // --- state
    const Lobby::PlayerId& LocalUser() const { return _localUser; }
    bool IsInLobby() const { return _localUser.IsValid() && _lobby.HasLobby(); }
    const std::string& LobbyId() const { return _lobby.CurrentLobbyId(); }
    Lobby::PlayerId OwnerPuid() const { return _lobby.OwnerId(); }
    bool ResolveIsOwner() const;
    std::string CurrentRoomCode() const;
    int ConfiguredMaxMembers() const;
    bool LocalReady() const { return _localReady; }
    bool IsConnectInFlight() const { return _connectInFlight; }
    bool IsLeaveInFlight() const { return _leaveInFlight || _lobby.IsLeaveInFlight(); }
    std::uint64_t MembershipGeneration() const { return _lobby.MembershipGeneration(); }
    std::int32_t RosterSnapshotVersion() const { return _rosterSnapshotVersion; }
    // Present while the session holds a lobby.
    Lobby::EpochPhaseCoordinator* Epoch() const { return _epoch.get(); }
    bool HasTerminalMatchStartFailure() const { return _terminalFailure.has_value(); }
    std::string TerminalMatchStartFailureReason() const;
    bool PreserveLobbyForCoLoad = false;
    std::vector<Lobby::LobbyMemberSnapshot> GetMembers() const { return _lobby.GetMembers(); }
    Lobby::LobbyService& Lobby() { return _lobby; }

    // A disconnect message waiting for the next screen; handed over once.
    const std::string& PendingDisconnectToast() const { return _pendingToast; }
    void ConsumePendingDisconnectToast(const std::function<void(const std::string&)>& handler);

    // --- events
    Lobby::LobbySignal<> LobbyChanged;
    Lobby::LobbySignal<> MembersChanged;
    Lobby::LobbySignal<int, int> MemberCountDecreased;
    Lobby::LobbySignal<const std::string&> ForcedOutOfLobby;
    static Lobby::LobbySignal<const std::string&>& GlobalForcedOutOfLobby();

    // --- connect
    // Runs the gates, leaves a previous lobby, logs in, then hosts or joins
    // under a watchdog with one re-login on an authentication failure. With
    // intent None while in a lobby it stays there and succeeds; outside one
    // None hosts. An empty bucket is "hn-lobby".
    Platform::Async::Task<Lobby::LobbyResult> ConnectFromIntentAsync(LobbyConnectIntent intent,
                                                                     std::string joinLobbyId, std::string bucket,
                                                                     int maxMembers,
                                                                     Platform::Async::CancellationToken token = {});

    // --- ready and level
    Platform::Async::Task<bool> SetReadyAsync(bool ready);
    Platform::Async::Task<bool> ToggleReadyAsync() { return SetReadyAsync(!_localReady); }
    Platform::Async::Task<bool> SetSelectedLevelAsync(int level1Based);
    std::optional<int> TryGetSelectedLevel() const;
    std::optional<std::string> TryGetRoomMode() const;

    // --- match start (owner)
    // Captures the membership, writes the join order and the committed ids
    // for the next epoch, opens it, confirming each write, and commits the
    // hand-off. A failed or unconfirmed first write leaves the room closed;
    // an unconfirmed open is a terminal failure that tears the room down.
    Platform::Async::Task<bool> BeginMatchAsync(std::vector<std::string> memberIds);
    bool IsBeginInFlight() const { return _beginInFlight; }

    // --- epochs, pinning, load and finish
    bool IsMatchStartedAuthoritative() const { return _epoch != nullptr && _epoch->IsOpen(); }
    std::int32_t CurrentMatchEpoch() const { return _epoch != nullptr ? _epoch->GetCurrentMatchEpoch() : 0; }
    // The hand-off for (lobby, current epoch); else the room's ledger of the
    // current epoch, which then becomes the hand-off.
    std::optional<std::vector<std::string>> TryPinCommittedMatchRoster();
    std::vector<Lobby::RosterMember> BuildCommittedRoster() const;
    bool IsCurrentEpochFinishedLocally() const;
    void MarkLocalMatchFinished();
    // Once per epoch of at least 1: writes the own "load_epoch".
    Platform::Async::Task<bool> MarkLocalMatchLoaded(std::int32_t epoch);
    bool IsMemberLoaded(const Lobby::PlayerId& member) const;
    // The member (or this player) wrote exactly this load epoch: an older
    // epoch's load does not count for the current match.
    bool HasMemberLoadedEpoch(const Lobby::PlayerId& member, std::int32_t epoch) const;
    std::int32_t LoadedEpoch() const { return _loadedEpoch; }
    // The host's admission of a peer to the match: only a current member of
    // this room is let in.
    bool IsRoomMember(const std::string& productUserId) const;

    // Owner with an epoch of at least 1: closes it (the epoch is kept).
    Platform::Async::Task<bool> ReturnToLobbyAsync();

    // --- leave and kick
    // The owner's leave closes the room. Ends within the watchdog, dropping
    // the membership locally when the online services do not answer.
    Platform::Async::Task<void> LeaveAsync(bool clearIntent);
    Platform::Async::Task<bool> KickMemberAsync(Lobby::PlayerId target);

    // --- custom map agreement
    std::optional<std::string> TryGetCustomMapId() const;
    std::optional<std::string> TryGetCustomMapContentHash() const;
    std::optional<std::pair<std::string, std::string>> TryGetCompleteCustomMapAgreement() const;
    bool IsCurrentCustomMapAgreement(const std::string& mapId, const std::string& hash) const;
    Platform::Async::Task<bool> PublishAndConfirmCustomMapAgreementAsync(std::string mapId, std::string hash,
                                                                         std::function<bool()> cancelled);
    Platform::Async::Task<bool> SetLocalMapDownloadCapabilityAsync(std::string mapId, std::string hash,
                                                                   Lobby::RoomMapDownloadCapabilityStatus status);
    Lobby::RoomMapCapabilityQuorum EvaluateMapDownloadCapabilityQuorum(const std::string& mapId,
                                                                       const std::string& hash) const;

    // One poll now (the timer runs it every second while in a room).
    void PollNow();

    // --- app life cycle, forwarded to voice while in or joining a room
    // True when the session forwarded it (the orchestrator then does not).
    bool OnApplicationBackground();
    bool OnApplicationForeground();
    bool OnAudioDeviceChanged();

private:
    struct Connected;

    Platform::Async::Task<Lobby::LobbyResult> ConnectCoreAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                               std::string bucket, int maxMembers,
                                                               Platform::Async::CancellationToken token);
    struct ConnectAttempt;

    Platform::Async::Task<Lobby::LobbyResult> ConnectToRoomAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                                 std::string bucket, int maxMembers,
                                                                 Platform::Async::CancellationToken token);
    Platform::Async::Task<Lobby::LobbyResult> HostOrJoinAsync(LobbyConnectIntent intent, std::string joinLobbyId,
                                                              std::string bucket, int maxMembers,
                                                              Platform::Async::CancellationToken token);
    Platform::Async::Task<Lobby::LobbyResult> HostAsync(std::string bucket, int maxMembers,
                                                        Platform::Async::CancellationToken token);
    Platform::Async::Task<Lobby::LobbyResult> JoinByIdOrCodeAsync(std::string joinLobbyId, std::string bucket,
                                                                  Platform::Async::CancellationToken token);
    Platform::Async::Task<Lobby::LobbyResult> JoinRandomAsync(std::string bucket,
                                                              Platform::Async::CancellationToken token);
    Platform::Async::Task<void> EnsureUniqueRoomCodeAsync(std::string bucket);
    Platform::Async::Task<bool> OnConnectedAsync(bool owner);
    Platform::Async::Task<bool> ConfirmAsync(std::function<bool()> check);
    Platform::Async::Task<void> LeaveCoreAsync(bool clearIntent);
    Platform::Async::Task<void> TerminalTeardownAsync();
    static Platform::Async::Task<void> PollLoopAsync(ProductLobbySession* self, std::shared_ptr<bool> alive,
                                                     std::uint64_t generation, Platform::Async::CancellationToken lifetime);

    ConnectAttempt DescribeAttempt(LobbyConnectIntent intent, const std::string& joinLobbyId, int maxMembers) const;
    void ReportAttemptStarted(const ConnectAttempt& attempt) const;
    void ReportAttemptOutcome(const ConnectAttempt& attempt, const Lobby::LobbyResult& result) const;
    static int ResolveHostMaxMembers(int maxMembers);
    std::string HostModeLabel() const;
    int HostSeedLevel() const;
    Lobby::LobbyVoiceOptions RoomEntryVoice();
    void RecordVoiceRoomEntry();
    void BindVoice();
    void UnbindVoice();
    bool ShouldForwardOverlayToVoice() const;

    Lobby::LocalMemberProfile LocalProfile() const;
    std::string NextRoomCode() const;
    void StartPoll();
    void ForgetMatchState();
    void OnMembershipEnded(Platform::Eos::LobbyMemberStatus status);
    void HandleRemoval(RemovalReason reason);
    std::string MemberSignature() const;
    void SaveLastRoomId(const std::string& id) const;

    Platform::Eos::PlatformInterface& _platform;
    ProductLobbySessionHooks _hooks;
    Lobby::LobbyService _lobby;
    std::unique_ptr<Lobby::EpochPhaseCoordinator> _epoch;
    Lobby::PlayerId _localUser;
    std::optional<bool> _ownerAtConnect;
    bool _localReady = false;
    bool _connectInFlight = false;
    bool _leaveInFlight = false;
    bool _beginInFlight = false;
    std::optional<std::string> _terminalFailure;
    std::string _pendingToast;
    std::int32_t _rosterSnapshotVersion = 0;
    std::int32_t _loadedEpoch = 0;
    std::int32_t _finishedEpoch = 0;
    // Committed rosters by (lobby id, epoch).
    std::map<std::pair<std::string, std::int32_t>, std::vector<std::string>> _handOffs;
    // What the last poll saw.
    std::string _polledLobbyId;
    Lobby::PlayerId _polledOwner;
    int _polledMaxMembers = 0;
    int _polledMemberCount = 0;
    std::string _polledSignature;
    std::uint64_t _pollGeneration = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Cancelled when the session goes: its waits end at the next pump.
    Platform::Async::CancellationSource _lifetime;
    std::uint64_t _membershipEndedSubscription = 0;
    // How the last create or join entered the lobby's voice room.
    Lobby::LobbyVoiceOptions _entryVoice;
    // The lobby whose voice room the session bound; empty for none.
    std::string _voiceLobbyId;
};

}  // namespace Hobnook::Net::Session
