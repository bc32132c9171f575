#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby/LobbySignal.h"
#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"
#include "net/transports/eos_p2p/EosServices.h"
#include "net/session/MatchConnectionPolicy.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"

namespace Platform::Netcode {
class NetworkManager;
class TransportMultiplexer;
}  // namespace Platform::Netcode

namespace Hobnook::Net::Transports {
class Quillnet;
}

namespace Hobnook::Net::Session {

class ISessionVoice;
class PlayerSpawnService;
class ProductLobbySession;
class RoomIntentCoordinator;

// Starts the match networking over the right transport (solo over the
// loopback transport at index 0, online over the peer-to-peer transport at
// index 1, admitting only the room's members), answers who a connection is
// and whether it loaded the current match, and re-dials the host when a
// guest's client stops during a match. Main thread only. The manager and
// the session (which may be absent: no room) must outlive it.
class SessionOrchestrator {
public:
    static constexpr std::chrono::milliseconds RedialInterval{4000};
    static constexpr std::chrono::milliseconds RedialGiveUp{90000};
    // How long the start-up login may go without an answer.
    static constexpr std::chrono::milliseconds LoginWatchdog{45000};

    // The manager's transport must be a multiplexer with the loopback
    // transport at index 0 (and the online transport at index 1 for online play).
    SessionOrchestrator(Platform::Netcode::NetworkManager& manager, ProductLobbySession* session);
    ~SessionOrchestrator();
    SessionOrchestrator(const SessionOrchestrator&) = delete;
    SessionOrchestrator& operator=(const SessionOrchestrator&) = delete;

    // The app's persistent orchestrator, or none. The app names it once it
    // made it; it stops being the instance when it goes.
    static SessionOrchestrator* Instance();
    static void SetInstance(SessionOrchestrator* orchestrator);

    // A product session exists and is in a room or connecting; or the intent
    // asks for single play, carries a connect intent, or names a room mode.
    static bool IsProductShellActive(const ProductLobbySession* session);

    // Starts the online services and logs in: by device id, or through a
    // developer authentication tool when the command line asks for one and
    // developer logins are allowed. True once a product user is logged in.
    Platform::Async::Task<bool> InitEosAsync();
    // Where the login reaches the online services; unset: the EOS utility's.
    void UseEosServices(Transports::EosServices services) { _eosServices = services; }
    // Whether "-hnEosDevAuth=" and "-hnEosCredential=" are honoured (on by default).
    void SetDeveloperLoginAllowed(bool allowed) { _developerLoginAllowed = allowed; }
    // The name the login gives the online services; unset: "Player".
    void SetLoginDisplayName(std::function<std::string()> name) { _loginDisplayName = std::move(name); }

    // Solo play: a loopback server and its client.
    bool StartLocalHost();
    // At a gameplay scene's load: starts what the situation needs, unless
    // networking already runs; returns what it decided.
    MatchConnectionAction EnsureMatchConnectionForScene();
    // Marks the local load of the room's current match, once per epoch.
    Platform::Async::Task<bool> MarkMatchLoaded();
    // Stops the client, then the server with all its connections.
    void StopAll();

    bool IsLocalHost() const;
    // The product user id behind a connection: the local one for the host's
    // own client, else the transport's address of the connection.
    std::optional<std::string> TryGetClientPuid(int clientId) const;
    bool HasClientLoadedCurrentMatch(int clientId) const;
    // The match's roster as it last reached this process: the host's
    // committed roster, published when its online match server starts.
    // Empty outside an online match.
    std::vector<Lobby::RosterMember> Roster() const;

    // ---- its own room flow (none in this build: every answer is "no room") ----
    // The room coordinator, present once a room flow started; its presence
    // tells the main menu that a room session exists.
    RoomIntentCoordinator* Room() const { return _room.get(); }
    // Installs (or, with none, drops) the room flow.
    void UseRoom(std::unique_ptr<RoomIntentCoordinator> room);
    // Its own lobby has a current lobby id.
    bool HasActiveLobby() const;
    // The room flow holds a room id.
    bool IsInRoom() const;
    std::string CurrentRoomCode() const;
    bool IsLocalReady() const;
    bool IsSingleplay() const;
    // Leaves its own room; the saved "last_room_id" stays, so a rejoin offer
    // after a restart still works.
    void LeaveRoom();
    // Back in the lobby after a match (see RoomIntentCoordinator::ReenterLobby).
    void OnReenteredLobby();
    // The custom map its own lobby agreed on: the room attributes "map_id" and
    // "map_hash" when present and not empty, as written (not trimmed). None
    // without a room flow, which is every run of this build: the product
    // session's room keeps its own agreement (ProductLobbySession).
    std::optional<std::string> TryGetCustomMapId() const;
    std::optional<std::string> TryGetCustomMapContentHash() const;
    // Writes both, trimmed, in one update through its own lobby; false at
    // once without a lobby (or, from the room flow, without a valid local
    // member).
    Platform::Async::Task<bool> SetCustomMapAgreementAsync(std::string_view mapId,
                                                           std::string_view contentHash);
    // Writes both empty through its own lobby; nothing without one.
    Platform::Async::Task<void> ClearCustomMapAgreementAsync();
    // What the room flow calls to load a level (1-based); set by the match
    // scene's loader wiring. Unset: nothing loads.
    std::function<void(int levelNumber)> LoadLevelScene;

    // Online, a connection spawns once it loaded the current match, in the
    // slot of its join order (the committed roster); solo play puts the
    // solo characters on the one local connection.
    void ConfigureSpawning(PlayerSpawnService& spawner, int soloCharacterCount) const;

    bool IsClientReconnecting() const { return _reconnecting; }
    // Raised when a re-dial ends without a connection: after RedialGiveUp,
    // or sooner when the room or its match epoch went meanwhile. The client
    // is stopped first.
    Lobby::LobbySignal<> ClientReconnectGaveUp;

    // The voice the app runs; forwarded the life-cycle changes the room
    // session does not forward itself, and told when an online match starts
    // (the microphone muted, the other team muted in versus). None: no
    // voice. Must outlive this.
    void UseVoice(ISessionVoice* voice) { _voice = voice; }
    ISessionVoice* Voice() const { return _voice; }
    // The app went to the background.
    void OnApplicationPaused();
    // The app came back to the foreground: a guest whose match link died
    // meanwhile dials the host again.
    void OnApplicationResumed();
    // The platform reports another audio device.
    void OnAudioDeviceChanged();

private:
    Platform::Netcode::TransportMultiplexer* Multiplexer() const;
    Transports::Quillnet* OnlineTransport() const;
    bool IsGuestInOpenMatch() const;
    bool IsSessionOwner() const;
    bool StartOnlineHost();
    void PublishRoster();
    void StartMatchVoiceStep();
    static Platform::Async::Task<void> MatchVoiceStepAsync(ISessionVoice* voice, Lobby::PlayerId localUser,
                                                           std::function<std::vector<Lobby::RosterMember>()> roster);
    bool StartOnlineClient();
    void OnClientState(int state);
    void StartRedial(const std::string& reason);
    void EndDial();
    static Platform::Async::Task<void> RedialAsync(SessionOrchestrator* self, std::shared_ptr<bool> alive,
                                                   std::string reason, Platform::Async::CancellationToken lifetime);

    Platform::Netcode::NetworkManager& _manager;
    ProductLobbySession* _session;
    std::optional<Transports::EosServices> _eosServices;
    bool _developerLoginAllowed = true;
    std::function<std::string()> _loginDisplayName;
    ISessionVoice* _voice = nullptr;
    std::unique_ptr<RoomIntentCoordinator> _room;
    // When the app went to the background; none while in the foreground.
    std::optional<std::chrono::milliseconds> _backgroundedAt;
    bool _stopping = false;
    bool _reconnecting = false;
    std::uint64_t _clientStateSubscription = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Cancelled when the orchestrator goes: a running re-dial ends at the next pump.
    Platform::Async::CancellationSource _lifetime;
};

}  // namespace Hobnook::Net::Session
