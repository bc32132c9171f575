/*
 * Keeps players from spawning until the custom map's layout is ready and the peers agree on the
 * map. Update drives it: it gathers facts from MapFlowSession and the room, holds the spawners
 * while anything is outstanding, and lets UgcSpawnGateRules choose between releasing, waiting and
 * leaving. Holding flags each PlayerSpawnService and empties each PlayerSpawner into a stash;
 * ReleaseHold undoes both. A gate belongs to one session id and removes its host once that session
 * is replaced.
 */
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"

#include <exception>
#include <utility>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "gameplay/maps/UgcRoomMapPolicy.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/maps/testplay/UgcSpawnGateRules.h"
#include "gameplay/player/PlayerController.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/PlayerSpawner.h"

namespace Hobnook::Gameplay::MapEditor {

namespace {

using Maps::MapFlowSession;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Transform;

// Text of nothing but whitespace gives an empty string. For " map-1\n" the first kept index is 1
// and the last is 5, so 5 characters remain.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// With no current runtime the list is empty, so the loops over it simply do nothing.
template <typename T>
std::vector<T*> SceneComponents() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectsOfType<T>(true) : std::vector<T*>{};
}

// Returns null unless the server side is started, which keeps a pure client from spawning players.
// The scene search covers the case where First() has no manager to offer.
Platform::Netcode::NetworkManager* ServerManager() {
    Platform::Netcode::NetworkManager* manager = Platform::Netcode::NetworkManager::First();
    if (manager == nullptr) {
        const std::vector<Platform::Netcode::NetworkManager*> all = SceneComponents<Platform::Netcode::NetworkManager>();
        manager = all.empty() ? nullptr : all.front();
    }
    return manager != nullptr && manager->IsServerStarted() ? manager : nullptr;
}

}  // namespace

UgcPlayerSpawnGate* UgcPlayerSpawnGate::EnsureOn(GameObject* host) {
    if (host == nullptr) {
        return nullptr;
    }
    UgcPlayerSpawnGate* gate = host->GetComponent<UgcPlayerSpawnGate>();
    if (gate == nullptr) {
        gate = host->AddComponent<UgcPlayerSpawnGate>();
    }
    // Also stamped on a gate that was already there, because Update destroys the host as soon as
    // the id differs from the current session.
    gate->OwnerSessionId = MapFlowSession::SessionId();
    return gate;
}

// ------------------------------------------------------------------ the room

bool UgcPlayerSpawnGate::TryReadRoomAgreement(RoomAgreement& out) {
    // Cleared first, so a false result never leaves the values of an earlier room behind.
    out = RoomAgreement{};
    if (const Net::Session::ProductLobbySession* session = Net::Session::ProductLobbySession::Instance();
        session != nullptr && session->IsInLobby()) {
        out.inMultiplayerRoom = true;
        // A missing id or hash becomes an empty string. The room still counts as found, and the
        // policy in PeerAgreementOk judges whether the agreement is pending.
        out.mapId = session->TryGetCustomMapId().value_or("");
        out.contentHash = session->TryGetCustomMapContentHash().value_or("");
        return true;
    }
    if (const Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance();
        orchestrator != nullptr && orchestrator->HasActiveLobby()) {
        out.inMultiplayerRoom = true;
        // The ids and hashes are later compared character by character, so stray whitespace would
        // make equal maps look different.
        out.mapId = Trimmed(orchestrator->TryGetCustomMapId().value_or(""));
        out.contentHash = Trimmed(orchestrator->TryGetCustomMapContentHash().value_or(""));
        return true;
    }
    return false;
}

void UgcPlayerSpawnGate::TryRefreshPeerRequirementFromRoom() {
    RoomAgreement room;
    if (!TryReadRoomAgreement(room) || !room.inMultiplayerRoom) {
        return;
    }
    // This runs in each frame before release, so the requirement is written only when the room's
    // values have changed.
    if (room.mapId != MapFlowSession::RequiredMapId() || room.contentHash != MapFlowSession::RequiredContentHash()) {
        MapFlowSession::SetPeerAgreementRequirement(room.mapId, room.contentHash);
    }
}

bool UgcPlayerSpawnGate::PeerAgreementOk() {
    RoomAgreement room;
    // In a room whose agreement is still pending the answer is no before any ids are compared.
    // Outside a room only the requirement stored in the flow session counts.
    if (TryReadRoomAgreement(room) &&
        Maps::UgcRoomMapPolicy::IsMultiplayerAgreementPending(room.inMultiplayerRoom, MapFlowSession::MapId(),
                                                              room.mapId, room.contentHash)) {
        return false;
    }
    return Maps::UgcPeerMapAgreement::CanReleaseSpawn(true, MapFlowSession::MapId(), MapFlowSession::ContentHash(),
                                                      MapFlowSession::RequiredMapId(),
                                                      MapFlowSession::RequiredContentHash());
}

// ------------------------------------------------------------------ each frame

void UgcPlayerSpawnGate::Update() {
    // Checked before _released, so a gate that has done its work still goes when the session
    // changes. The whole host object is removed, along with any applier beside it.
    if (OwnerSessionId != MapFlowSession::SessionId() || !MapFlowSession::IsCustomMapContext()) {
        DestroyHost();
        return;
    }
    if (_released) {
        return;
    }
    // Must come before the facts are read, so that the required id and hash below are the room's
    // current ones.
    TryRefreshPeerRequirementFromRoom();
    UgcSpawnGateRules::Facts facts;
    facts.layoutGateOpen = !MapFlowSession::RequiresUgcLayoutGate();
    facts.agreementOk = PeerAgreementOk();
    facts.localMapId = MapFlowSession::MapId();
    facts.localContentHash = MapFlowSession::ContentHash();
    facts.requiredMapId = MapFlowSession::RequiredMapId();
    facts.requiredContentHash = MapFlowSession::RequiredContentHash();
    // The hold time grows only in frames where something is outstanding. It uses unscaled time, so
    // a paused or slowed game still reaches the timeout.
    if (!(facts.layoutGateOpen && facts.agreementOk)) {
        HoldSpawners();
        _holdElapsed += Platform::Engine::Time::UnscaledDeltaTime();
    }
    facts.holdElapsedSeconds = _holdElapsed;
    // Logged once per gate, and only when the layout is ready, so that the agreement is the one
    // thing left in the way.
    if (facts.layoutGateOpen && !facts.agreementOk && UgcSpawnGateRules::HasKnownMismatch(facts) &&
        !_peerMismatchLogged) {
        _peerMismatchLogged = true;
        const std::optional<std::string> reason = Maps::UgcPeerMapAgreement::MismatchReason(
            facts.localMapId, facts.localContentHash, facts.requiredMapId, facts.requiredContentHash);
        Log::Error("[UgcPlayerSpawnGate] Peer map agreement failed: " + reason.value_or("peer map mismatch"));
    }
    switch (UgcSpawnGateRules::Decide(facts)) {
        case UgcSpawnGateRules::Step::Release:
            // The one release that may also spawn players; the calls from DestroyHost and
            // OnDestroy pass false.
            ReleaseHold(true);
            _released = true;
            return;
        case UgcSpawnGateRules::Step::LeaveMismatch:
            FailClosedLeave("peer map hash/id mismatch");
            return;
        case UgcSpawnGateRules::Step::LeaveTimeout:
            FailClosedLeave("timeout waiting for UgcLayoutReady / peer agreement");
            return;
        case UgcSpawnGateRules::Step::Hold:
            return;
    }
}

// ------------------------------------------------------------------ holding and releasing

bool UgcPlayerSpawnGate::IsAlreadyStashed(const Platform::Netcode::PlayerSpawner* spawner) const {
    for (const PrefabStash& stash : _stashed) {
        if (stash.Spawner.Get() == spawner) {
            return true;
        }
    }
    return false;
}

void UgcPlayerSpawnGate::HoldSpawners() {
    // A spawner added since the last scan (the level's own, once its server
    // starts) is held at once: its first pass could otherwise spawn players
    // on the gym's points before the next timed scan.
    const double now = Platform::Engine::Time::UnscaledTime();
    const std::uint64_t hierarchy = Platform::Engine::Runtime::HierarchyVersion();
    // The scan is skipped only if the interval is still running and the hierarchy is unchanged,
    // which spares a search of the whole scene in most held frames.
    if (now < _nextHoldScan && hierarchy == _scannedHierarchy) {
        return;
    }
    _nextHoldScan = now + HoldScanIntervalSeconds;
    _scannedHierarchy = hierarchy;
    for (Net::Session::PlayerSpawnService* service : SceneComponents<Net::Session::PlayerSpawnService>()) {
        // A service that is already held is left alone, so repeated scans do not log again.
        if (!service->HoldSpawning) {
            service->HoldSpawning = true;
            _holding = true;
            Log::Info("[UgcPlayerSpawnGate] Holding PlayerSpawnService until UGC layout ready");
        }
    }
    for (Platform::Netcode::PlayerSpawner* spawner : SceneComponents<Platform::Netcode::PlayerSpawner>()) {
        // Holding a spawner twice would stash its emptied template and wipe any spawn points it
        // was given since the first scan.
        if (IsAlreadyStashed(spawner)) {
            continue;
        }
        // The stash has to be filled before the two setters below empty the spawner, because the
        // release restores from it.
        _stashed.push_back(PrefabStash{Handle<Platform::Netcode::PlayerSpawner>(spawner), spawner->PlayerTemplate(),
                                       spawner->SpawnPoints()});
        spawner->SetPlayerTemplate("");
        spawner->SetSpawnPoints({});
        _holding = true;
        Log::Info("[UgcPlayerSpawnGate] Holding networking PlayerSpawner until UGC layout ready");
    }
}

void UgcPlayerSpawnGate::ReleaseHold(bool spawnMissing) {
    // Makes repeated calls harmless: DestroyHost releases, and the later OnDestroy finds nothing
    // held. After a failed wait the first flag blocks every release.
    if (_keepHeldAfterLeave || (!_holding && _stashed.empty())) {
        return;
    }
    bool anyService = false;
    for (Net::Session::PlayerSpawnService* service : SceneComponents<Net::Session::PlayerSpawnService>()) {
        service->HoldSpawning = false;
        anyService = true;
    }
    for (const PrefabStash& stash : _stashed) {
        Platform::Netcode::PlayerSpawner* spawner = stash.Spawner.Get();
        // The spawner may have been destroyed during the hold, in which case there is nothing to
        // restore.
        if (spawner == nullptr) {
            continue;
        }
        if (!stash.Prefab.empty()) {
            spawner->SetPlayerTemplate(stash.Prefab);
        }
        // A spawner the builder gave the map's flags meanwhile keeps them.
        if (spawner->SpawnPoints().empty() && !stash.Spawns.empty()) {
            spawner->SetSpawnPoints(stash.Spawns);
        }
    }
    // With a spawn service in the scene, clearing its hold lets it place the players itself, and
    // spawning here as well could give a connection two. Only scenes with plain PlayerSpawners
    // need this step.
    if (spawnMissing && Platform::Engine::Application::IsPlaying() && !anyService) {
        SpawnMissingPlayersForStashed();
    }
    // Cleared after the late spawn, which still reads templates and points from the stash.
    _stashed.clear();
    _holding = false;
    Log::Info("[UgcPlayerSpawnGate] Released spawner hold");
}

// Tries three sources in turn and stops at the first with a living point: the spawner's current
// points, the stashed ones, then the children of "SpawnPoints". With two current points of which
// one is destroyed, the result is the one left and the stash is not consulted.
std::vector<Transform*> UgcPlayerSpawnGate::LiveSpawns(const PrefabStash& stash) {
    std::vector<Transform*> live;
    const auto collect = [&live](const std::vector<Handle<Transform>>& points) {
        for (const Handle<Transform>& point : points) {
            if (Transform* alive = point.Get()) {
                live.push_back(alive);
            }
        }
    };
    if (const Platform::Netcode::PlayerSpawner* spawner = stash.Spawner.Get()) {
        collect(spawner->SpawnPoints());
    }
    if (live.empty()) {
        collect(stash.Spawns);
    }
    if (live.empty()) {
        if (GameObject* root = GameObject::Find("SpawnPoints")) {
            for (int i = 0; i < root->GetTransform().ChildCount(); ++i) {
                live.push_back(root->GetTransform().GetChild(i));
            }
        }
    }
    return live;
}

// A connection can own other objects too, so only one with a PlayerController counts as its
// player. A null connection has none.
bool UgcPlayerSpawnGate::ConnectionHasPlayer(const Platform::Netcode::NetworkConnection* connection) {
    if (connection == nullptr) {
        return false;
    }
    for (const Platform::Netcode::NetworkObject* owned : connection->Objects()) {
        if (owned != nullptr && owned->GetComponent<Player::PlayerController>() != nullptr) {
            return true;
        }
    }
    return false;
}

void UgcPlayerSpawnGate::SpawnMissingPlayersForStashed() {
    Platform::Netcode::NetworkManager* manager = ServerManager();
    if (manager == nullptr) {
        return;
    }
    std::string prefab;
    std::vector<Transform*> spawns;
    for (const PrefabStash& stash : _stashed) {
        if (!stash.Spawner) {
            continue;
        }
        // The last stash with a template decides what is spawned, while the first stash with
        // living points decides where.
        if (!stash.Prefab.empty()) {
            prefab = stash.Prefab;
        }
        if (spawns.empty()) {
            spawns = LiveSpawns(stash);
        }
    }
    // Nothing is spawned if no template was stashed or the manager does not know it.
    if (prefab.empty() || !manager->HasTemplate(prefab)) {
        return;
    }
    std::size_t next = 0;
    for (Platform::Netcode::NetworkConnection* connection : manager->ClientConnections()) {
        if (connection == nullptr || !connection->IsActive() || ConnectionHasPlayer(connection)) {
            continue;
        }
        // Caught per connection, so one failing spawn is logged and the remaining players still
        // get theirs.
        try {
            Platform::Engine::Vector3 position;
            Platform::Engine::Quaternion rotation = Platform::Engine::Quaternion::Identity();
            if (!spawns.empty()) {
                // The points are used in rotation: three missing players on two points get indexes
                // 0, 1 and 0. With no points the player keeps the default position and the
                // identity rotation.
                const Transform* at = spawns[next % spawns.size()];
                position = at->Position();
                rotation = at->Rotation();
            }
            // Advanced before the spawn is tried, so a failed attempt uses up its point and the
            // next player gets another.
            ++next;
            Platform::Netcode::NetworkObject* player = manager->InstantiatePooled(prefab, position, rotation);
            if (player != nullptr && manager->Spawn(player, connection)) {
                Log::Info("[UgcPlayerSpawnGate] Late-spawned player for conn " + std::to_string(connection->ClientId()));
            }
        } catch (const std::exception& thrown) {
            Log::Warning(std::string("[UgcPlayerSpawnGate] Late spawn failed: ") + thrown.what());
        }
    }
}

// ------------------------------------------------------------------ endings

void UgcPlayerSpawnGate::DestroyHost() {
    // Passes false, since a host that is going away should give the spawners back without adding
    // players.
    ReleaseHold(false);
    GameObject& host = GetGameObject();
    // Switched off first, so the host's components are inactive even if Destroy does not remove
    // the object at once.
    host.SetActive(false);
    if (Platform::Engine::Application::IsPlaying()) {
        Platform::Engine::Object::Destroy(&host);
    } else {
        Platform::Engine::Object::DestroyImmediate(&host);
    }
}

void UgcPlayerSpawnGate::FailClosedLeave(const std::string& reason) {
    Log::Error("[UgcPlayerSpawnGate] Fail-closed leave (" + reason + ") \u2014 not spawning on gym defaults");
    // Makes later updates return before the rules are asked again, so the way out is started only
    // once.
    _released = true;
    // The spawners stay held until the scene goes: released, the game's
    // spawn service would put the players on the gym's own points while the
    // way out loads.
    _keepHeldAfterLeave = true;
    // A test play returns to its editor, and ReturnToEditor takes over from here. The cleanup
    // below is for runs without one.
    if (MapFlowSession::HasReturnEditorSession()) {
        MapTestPlayReturnHotkey::ReturnToEditor();
        return;
    }
    MapTestPlayReturnHost::DestroyHost();
    MapTestPlaySceneApplier::DestroyAllApplierHosts();
    // The custom-map state is dropped before the main menu opens, so it does not follow the player
    // there. The next update then sees that the context is gone and removes the host, with the
    // spawners still held.
    if (MapFlowSession::IsCustomMapContext()) {
        MapFlowSession::ClearAll();
    }
    MapEditorReturnBridge::OpenMainMenuFromGameplay();
}

// Covers a host destroyed by some other route than DestroyHost, which would otherwise leave the
// spawners empty and the services held.
void UgcPlayerSpawnGate::OnDestroy() { ReleaseHold(false); }

}  // namespace Hobnook::Gameplay::MapEditor
