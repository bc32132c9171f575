/*
 * Turns the state of a running match into a replay's record context, player roster and character
 * poses. CollectHostFacts gathers the live side first: it finds the server's kitchen and copies
 * characters, ids and lobby data into plain structs. BuildContext works from those facts, calls
 * BuildRoster for the players and takes the host's peer id and name from the result.
 * CapturePlayerSnapshots is a shorter path that needs just the characters. Nothing is kept between
 * calls, so a result reflects the moment it was collected.
 */
#include "gameplay/replay/ReplayCaptureUtility.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <set>

#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/PvpOrderPolicy.h"
#include "gameplay/levels/LevelCatalog.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/replay/ReplayKitchenPayloads.h"
#include "gameplay/replay/ReplaySession.h"
#include "net/session/LocalPlayerIdentity.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Net::Lobby::RosterMember;

std::string ActiveSceneName() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        // With no runtime or scene the name is empty, which IsKelvoScene answers with false.
        return {};
    }
    return runtime->ActiveScene()->Name();
}

// Peers and join orders are numbered from 0, and peer 0 is the host with the given uid. A count of
// 3 yields "Host", "Player1" and "Player2"; the last two have empty uids. A count of zero or less
// still yields the host, so the list is never empty.
std::vector<ReplayPlayerRosterEntry> PlaceholderRoster(int playerCount, const std::string& hostUid) {
    std::vector<ReplayPlayerRosterEntry> roster;
    for (int i = 0; i < std::max(1, playerCount); ++i) {
        ReplayPlayerRosterEntry entry;
        entry.PeerId = i;
        entry.JoinOrder = i;
        entry.IsHost = i == 0;
        entry.Uid = i == 0 ? hostUid : std::string();
        entry.Username = i == 0 ? std::string("Host") : "Player" + std::to_string(i);
        roster.push_back(std::move(entry));
    }
    return roster;
}

}  // namespace

int ReplayCaptureUtility::ResolveGameMode(int playerCount, bool versus) {
    // Versus is tested before the count, so a two-player versus match gives 3 and not 1.
    if (versus) {
        return 3;
    }
    if (playerCount < 2) {
        return 0;
    }
    // Three players also land on 2, which GameModeName turns into "FourPlayers".
    return playerCount == 2 ? 1 : 2;
}

std::string ReplayCaptureUtility::GameModeName(int value) {
    switch (value) {
        case 0:
            return "Singleplay";
        case 1:
            return "TwoPlayers";
        case 2:
            return "FourPlayers";
        case 3:
            return "TwoVsTwo";
        default:
            return "Multiplay";
    }
}

// Returns the level's place in the co-op list counted from 1, so the entry at index 2 gives 3. An
// empty id, a missing catalog or list, and an unknown id all give -1. If an id occurs twice, the
// first one counts.
int ReplayCaptureUtility::ResolveCoopIndex1Based(std::string_view levelId, const Core::LevelCatalog* catalog) {
    if (levelId.empty() || catalog == nullptr || !catalog->coopLevels.has_value()) {
        return -1;
    }
    const std::vector<Core::LevelDefinition>& levels = *catalog->coopLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelId == levelId) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

bool ReplayCaptureUtility::IsKelvoScene(std::string_view sceneName) {
    std::string lower(sceneName);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("kelvo") != std::string::npos;
}

ReplayRecordContext ReplayCaptureUtility::BuildContext(const HostFacts& facts, int playerCount,
                                                       const std::string& levelId, const std::string& levelName,
                                                       int levelIndex, bool tutorial) {
    ReplayRecordContext context;
    // Either name is enough to make the match versus. The result drives the mode, the game type
    // and the roster's teams, and it outranks a custom map when the type is chosen.
    const bool versus =
        Kitchen::PvpOrderPolicy::IsPvpLevelId(levelId) || Kitchen::PvpOrderPolicy::IsPvpLevelId(facts.activeSceneName);
    context.GameModeValue = ResolveGameMode(playerCount, versus);
    context.GameMode = GameModeName(context.GameModeValue);
    context.GameType = versus ? "pvp" : (facts.customMap ? "custom_map" : "story");
    context.PlayerCount = playerCount;
    // A lobby's answer wins even when it is false. Whether this process has an initialized server
    // kitchen counts only when no lobby has decided.
    context.IsHostOwner = facts.lobbyOwner.value_or(facts.hostServerInitialized);
    context.IsMapEditorRuntime = facts.mapEditor;
    context.IsKelvo = IsKelvoScene(facts.activeSceneName);
    context.IsTesting = false;
    context.IsPlayback = ReplaySession::IsPlayback();
    context.IsTutorial = tutorial;
    context.IsCustomMap = facts.customMap;
    // These values come from MapFlowSession at the time of the call and not from the facts, so the
    // context has to be built while that session still describes the recorded map. On other maps
    // the fields keep their defaults.
    if (facts.customMap) {
        context.CustomMapId = Maps::MapFlowSession::MapId();
        context.CustomMapName = Maps::MapFlowSession::MapName();
        context.CustomMapJsonUrl = Maps::MapFlowSession::JsonUrl();
        context.CustomMapCreatorName = Maps::MapFlowSession::CreatorName();
        context.CustomMapJson = Maps::MapFlowSession::SourceJson();
    }
    context.LevelId = levelId;
    context.LevelName = levelName;
    context.LevelIndex = levelIndex;
    context.HostUid = facts.hostUid;
    context.Players = BuildRoster(facts, playerCount, versus);
    context.HostPeerId = 0;
    // The roster is already sorted, so the first host by join order is used. If no entry is marked
    // as host, the peer id stays 0 and HostName keeps its default.
    for (const ReplayPlayerRosterEntry& entry : context.Players) {
        if (entry.IsHost) {
            context.HostPeerId = entry.PeerId;
            context.HostName = entry.Username;
            break;
        }
    }
    return context;
}

// Builds one entry per peer from the spawned characters, filling gaps from the live roster or, for
// the local player, from the local identity. The entries are then sorted by join order, and the
// list is returned only if it covers the expected player count.
std::vector<ReplayPlayerRosterEntry> ReplayCaptureUtility::BuildRoster(const HostFacts& facts, int playerCount,
                                                                       bool versus) {
    std::vector<ReplayPlayerRosterEntry> roster;
    std::set<int> seen;
    for (const CharacterFacts& character : facts.characters) {
        if (!character.spawned) {
            continue;
        }
        // The number of entries accepted so far stands in for a missing peer id or join order. A
        // character without a valid owner that comes after two accepted ones gets peer id 2.
        const int accepted = static_cast<int>(roster.size());
        const int peerId = character.ownerValid ? character.ownerClientId : accepted;
        // A peer's first character wins; later ones with the same id are dropped.
        if (!seen.insert(peerId).second) {
            continue;
        }
        // The facts are collected on the host, so the character owned by the local client is the
        // host's.
        const bool local = character.ownerValid && character.ownerLocal;
        ReplayPlayerRosterEntry entry;
        entry.PeerId = peerId;
        entry.IsHost = local;
        // Only the local player may borrow the host uid. A remote character with an unknown uid
        // keeps it empty, and TryFindMember then finds nobody for it.
        entry.Uid = character.uid.empty() && local ? facts.hostUid : character.uid;
        entry.Username = local ? std::string("Host") : "Player" + std::to_string(peerId);
        entry.JoinOrder = character.joinOrder >= 0 ? character.joinOrder : accepted;
        RosterMember member;
        // A matching roster member takes precedence over the local identity. An empty member name
        // leaves the generated one in place.
        if (TryFindMember(facts.liveRoster, entry.Uid, member)) {
            if (!member.Name.empty()) {
                entry.Username = member.Name;
            }
            entry.CharacterId = member.CharacterId;
            entry.Gender = member.Gender;
            // The character's own join order comes first, then the member's, and the accepted
            // count remains when both are negative.
            if (character.joinOrder < 0 && member.JoinOrder >= 0) {
                entry.JoinOrder = member.JoinOrder;
            }
        } else if (local) {
            entry.Username = facts.localIdentity.name.empty() ? entry.Username : facts.localIdentity.name;
            entry.CharacterId = facts.localIdentity.characterId;
            entry.Gender = facts.localIdentity.gender;
        }
        // The skin on the character overrides the id from either source above, so this has to
        // follow both branches.
        if (!character.skinId.empty()) {
            entry.CharacterId = character.skinId;
        }
        // The team depends on the final join order, so it is worked out after the roster lookup
        // may have changed it. An order that maps to no team gives 0.
        if (versus) {
            const auto team = Kitchen::PvpOrderPolicy::TryTeamFromJoinOrder(entry.JoinOrder);
            entry.Team = team.has_value() ? static_cast<int>(*team) : 0;
        }
        roster.push_back(std::move(entry));
    }
    // The peer id breaks ties, because std::sort promises no order for entries that compare equal.
    std::sort(roster.begin(), roster.end(), [](const ReplayPlayerRosterEntry& a, const ReplayPlayerRosterEntry& b) {
        return a.JoinOrder != b.JoinOrder ? a.JoinOrder < b.JoinOrder : a.PeerId < b.PeerId;
    });
    // A roster that misses someone who is connected is worse than a plain one.
    if (static_cast<int>(roster.size()) < std::max(1, playerCount)) {
        // The whole list is replaced, not topped up: with four players and three gathered entries,
        // the three collected names and skins are given up too.
        return PlaceholderRoster(playerCount, facts.hostUid);
    }
    return roster;
}

bool ReplayCaptureUtility::TryFindMember(const std::optional<std::vector<RosterMember>>& roster,
                                         std::string_view uid, RosterMember& member) {
    // An unknown uid must not match a member whose own uid is empty. On any miss the output member
    // is left untouched.
    if (!roster.has_value() || uid.empty()) {
        return false;
    }
    for (const RosterMember& candidate : *roster) {
        if (candidate.Uid == uid) {
            member = candidate;
            return true;
        }
    }
    return false;
}

// Unspawned characters are skipped, and one without a valid owner is stored under peer id 0.
// Characters are not merged by peer here, unlike in BuildRoster.
std::vector<ReplayPlayerSnapshot> ReplayCaptureUtility::SnapshotsOf(const std::vector<CharacterFacts>& characters) {
    std::vector<ReplayPlayerSnapshot> snapshots;
    for (const CharacterFacts& character : characters) {
        if (character.spawned) {
            snapshots.push_back({character.ownerValid ? character.ownerClientId : 0, character.position,
                                 character.yaw});
        }
    }
    return snapshots;
}

// ------------------------------------------------------------------ live

Kitchen::KitchenObjectManager* ReplayCaptureUtility::ServerKitchen() {
    for (Platform::Netcode::NetworkManager* network : Platform::Netcode::NetworkManager::All()) {
        if (network == nullptr || !network->IsServerStarted()) {
            continue;
        }
        // A started server is not enough: its kitchen must exist and be initialized too, otherwise
        // the search moves on to the next manager.
        Kitchen::KitchenObjectManager* kitchen = Kitchen::KitchenObjectManager::ForNetwork(network);
        if (kitchen != nullptr && kitchen->IsServerInitialized()) {
            return kitchen;
        }
    }
    return nullptr;
}

std::vector<ReplayCaptureUtility::CharacterFacts> ReplayCaptureUtility::CollectCharacters(
    Kitchen::KitchenObjectManager* kitchen) {
    std::vector<CharacterFacts> characters;
    if (kitchen == nullptr) {
        return characters;
    }
    const Net::Session::SessionOrchestrator* session = Net::Session::SessionOrchestrator::Instance();
    for (Kitchen::KitchenPlayer* player : kitchen->Players()) {
        if (player == nullptr) {
            continue;
        }
        CharacterFacts facts;
        // Unspawned players are still collected; BuildRoster and SnapshotsOf filter them by this
        // flag.
        facts.spawned = player->IsSpawned();
        facts.ownerValid = player->Owner().IsValid();
        facts.ownerLocal = player->Owner().IsLocalClient();
        facts.ownerClientId = player->Owner().ClientId();
        facts.joinOrder = player->joinOrder;
        // The uid stays empty without a session, a valid owner or a known id. BuildRoster relies
        // on that to fill in the host uid for the local player.
        if (session != nullptr && facts.ownerValid) {
            facts.uid = session->TryGetClientPuid(facts.ownerClientId).value_or("");
        }
        if (const auto* skin = player->GetComponent<Player::PlayerSkinSync>()) {
            facts.skinId = skin->SkinId.Value();
        }
        const Platform::Engine::Transform& body = player->GetTransform();
        facts.position = ReplayVec3::From(body.Position());
        facts.yaw = ReplayKitchenPayloads::YawOf(body.Rotation());
        characters.push_back(std::move(facts));
    }
    return characters;
}

ReplayCaptureUtility::HostFacts ReplayCaptureUtility::CollectHostFacts() {
    HostFacts facts;
    Kitchen::KitchenObjectManager* kitchen = ServerKitchen();
    facts.hostServerInitialized = kitchen != nullptr;
    // Outside a lobby lobbyOwner stays unset, which BuildContext treats differently from false.
    if (const Net::Session::ProductLobbySession* lobby = Net::Session::ProductLobbySession::Instance()) {
        if (lobby->IsInLobby()) {
            facts.lobbyOwner = lobby->ResolveIsOwner();
        }
    }
    facts.mapEditor = Maps::MapFlowSession::IsEditorSession();
    facts.customMap = Maps::MapFlowSession::IsCustomMapContext();
    facts.activeSceneName = ActiveSceneName();
    // This must precede the local identity below, because the name lookup takes the host uid.
    facts.hostUid = ResolveLocalHostUid();
    facts.characters = CollectCharacters(kitchen);
    facts.liveRoster = ResolveLiveRoster();
    facts.localIdentity = {Net::Session::LocalPlayerIdentity::ResolveName("", "", facts.hostUid),
                           Net::Session::LocalPlayerIdentity::ResolveCharacterId(""),
                           Net::Session::LocalPlayerIdentity::ResolveGender()};
    return facts;
}

// Finds the local client's id through the server kitchen's network manager and asks the session
// for its uid. The result is empty when any link is missing or the client id is negative.
std::string ReplayCaptureUtility::ResolveLocalHostUid() {
    const Net::Session::SessionOrchestrator* session = Net::Session::SessionOrchestrator::Instance();
    Kitchen::KitchenObjectManager* kitchen = ServerKitchen();
    if (session == nullptr || kitchen == nullptr || kitchen->Manager() == nullptr) {
        return {};
    }
    const int localClient = kitchen->Manager()->LocalClientId();
    if (localClient < 0) {
        return {};
    }
    return session->TryGetClientPuid(localClient).value_or("");
}

// The lobby's committed roster is preferred. An empty one counts as no answer and falls through to
// the session's roster; nullopt is returned when there is no session either.
std::optional<std::vector<RosterMember>> ReplayCaptureUtility::ResolveLiveRoster() {
    if (const Net::Session::ProductLobbySession* lobby = Net::Session::ProductLobbySession::Instance()) {
        if (lobby->IsInLobby()) {
            std::vector<RosterMember> committed = lobby->BuildCommittedRoster();
            if (!committed.empty()) {
                return committed;
            }
        }
    }
    if (const Net::Session::SessionOrchestrator* session = Net::Session::SessionOrchestrator::Instance()) {
        return session->Roster();
    }
    return std::nullopt;
}

std::vector<ReplayPlayerSnapshot> ReplayCaptureUtility::CapturePlayerSnapshots() {
    return SnapshotsOf(CollectCharacters(ServerKitchen()));
}

}  // namespace Hobnook::Gameplay::Replay
