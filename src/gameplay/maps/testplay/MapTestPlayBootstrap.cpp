/*
 * Turns the pending map JSON of a custom-map session into a playable gym scene. An attempt checks
 * session, readiness and network role, parses the JSON, builds the full layout or just the local
 * presentation, then installs a copied level config and restarts the match on a server. While the
 * scene or the role is not ready, it tries to place spawn points, keeps the JSON and returns
 * false, so that a later call can finish the job. Static state remembers by session id what was
 * applied, failed or tried early, so repeated calls do not redo that work.
 */
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"

#include <exception>
#include <utility>

#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDocumentAdapter.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/MapObjectLayer.h"
#include "gameplay/maps/UgcGymShellPresentation.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/testplay/LevelConfigHolder.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"
#include "gameplay/player/MatchPlayCameraEnsure.h"
#include "net/session/ProductLobbySession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"

namespace Hobnook::Gameplay::MapEditor {

namespace {

using Maps::MapBuilder;
using Maps::MapDocument;
using Maps::MapFlowSession;
using Maps::MapObjectCatalog;
using Maps::UgcCustomMapApplyPolicy;
using Platform::Engine::Log;
using StationKind = Kitchen::LevelDefinition::StationKind;

// Ids are recorded as failed or tried early only above 0, so -1 marks a slot that no session has
// filled.
constexpr std::int32_t NoSession = -1;

// Shared by the static methods and by every component instance. Each id slot holds just the latest
// session, so a session with a new id starts fresh without a reset.
struct Statics {
    std::int32_t lastFullyAppliedSessionId = NoSession;
    std::int32_t lastTerminalFailSessionId = NoSession;
    std::int32_t earlySpawnsSessionId = NoSession;
    // Starts far below zero so that a first message at time 0 sees 999 seconds elapsed instead of
    // 0, which a positive interval would suppress.
    double lastDialInLogUnscaledTime = -999.0;
    std::shared_ptr<Kitchen::LevelConfig> runtimeClone;
    // Tells which runtime holds the subscription, so that it is made once per runtime and removed
    // from the right one.
    Platform::Engine::Runtime* sceneUnloadHookedOn = nullptr;
    std::uint64_t sceneUnloadSubscription = 0;
};

Statics& State() {
    static Statics statics;
    return statics;
}

std::string Num(long long value) { return std::to_string(value); }

// Starting counts as well, so a host is recognised while its server side is still coming up.
bool ServerSideStartingOrStarted(const Platform::Netcode::Transport& transport) {
    const Platform::Netcode::LocalConnectionState state = transport.GetConnectionState(true);
    return state == Platform::Netcode::LocalConnectionState::Starting ||
           state == Platform::Netcode::LocalConnectionState::Started;
}

// The clone survives unloads during a custom run; once the context is gone, the next unload
// releases this reference.
void OnSceneUnloaded(Platform::Engine::Scene&) {
    if (!MapFlowSession::IsCustomMapContext()) {
        MapTestPlayBootstrap::ClearRuntimeClone();
    }
}

void EnsureMatchCamera() {
    (void)Cameras::MatchPlayCameraEnsure::EnsureAndRebindActive();
}

// Counts what was really built rather than what the document asked for, so a floor that the
// builder skipped does not influence the gym's shell floor.
int CountPlacedFloors(const MapBuilder::BuildResult& result) {
    int floors = 0;
    for (const MapBuilder::PlacedObject& placed : result.placedObjects) {
        if (placed.placement.stationKind == StationKind::Floor) {
            ++floors;
        }
    }
    return floors;
}

// Gives the enum's number, so a role in the logs has to be matched against the ApplyRole values.
std::string RoleName(MapTestPlayBootstrap::ApplyRole role) { return Num(static_cast<int>(role)); }

}  // namespace

// ------------------------------------------------------------------ readiness and roles

MapTestPlayBootstrap::NetworkSessionState MapTestPlayBootstrap::ReadNetworkSessionState() {
    NetworkSessionState state;
    const Platform::Netcode::NetworkManager* manager = Platform::Netcode::NetworkManager::First();
    if (manager == nullptr || !manager->IsAlive()) {
        return state;
    }
    state.managerPresent = true;
    state.serverStarted = manager->IsServerStarted();
    state.clientStarted = manager->IsClientStarted();
    return state;
}

bool MapTestPlayBootstrap::IsFullPlayReady() {
    const NetworkSessionState state = ReadNetworkSessionState();
    return UgcCustomMapApplyPolicy::IsFullPlayReady(Kitchen::OrderService::Instance() != nullptr,
                                                    state.managerPresent, state.serverStarted,
                                                    state.clientStarted);
}

// Asks the transport rather than the manager's started flag, so that a server still on its way up
// is seen too.
bool MapTestPlayBootstrap::IsServerTransportStartingOrStarted() {
    const Platform::Netcode::NetworkManager* manager = Platform::Netcode::NetworkManager::First();
    const Platform::Netcode::Transport* transport = manager != nullptr ? manager->GetTransport() : nullptr;
    if (transport == nullptr) {
        return false;
    }
    // A multiplexer wraps several transports, and one with its server side starting or started is
    // enough. With an idle transport at index 0, a null at 1 and a starting one at 2, the loop
    // returns true at 2.
    if (const auto* multiplexer = dynamic_cast<const Platform::Netcode::TransportMultiplexer*>(transport)) {
        for (int i = 0; i < multiplexer->TransportCount(); ++i) {
            const Platform::Netcode::Transport* inner = multiplexer->GetTransport(i);
            if (inner != nullptr && ServerSideStartingOrStarted(*inner)) {
                return true;
            }
        }
        return false;
    }
    return ServerSideStartingOrStarted(*transport);
}

bool MapTestPlayBootstrap::ResolveIsLocalListenHostCandidate(bool serverStarted) {
    bool owner = false;
    // Ownership counts only while in a lobby. Without a lobby session it stays false, and the two
    // server hints are all the policy has to go on.
    if (const Net::Session::ProductLobbySession* session = Net::Session::ProductLobbySession::Instance()) {
        owner = session->IsInLobby() && session->ResolveIsOwner();
    }
    return UgcCustomMapApplyPolicy::IsLocalListenHostCandidate(serverStarted, IsServerTransportStartingOrStarted(),
                                                               owner);
}

bool MapTestPlayBootstrap::ExpectLocalHostLayout(const NetworkSessionState& state) {
    const bool requirement = MapFlowSession::HasPeerAgreementRequirement();
    // Only a room run asks who hosts; solo, catalog and test plays host themselves.
    const bool candidate = requirement && ResolveIsLocalListenHostCandidate(state.serverStarted);
    return UgcCustomMapApplyPolicy::ExpectLocalHostLayoutForCustomMapApply(requirement, candidate);
}

MapTestPlayBootstrap::ApplyRole MapTestPlayBootstrap::ResolveApplyRoleNow() {
    const NetworkSessionState network = ReadNetworkSessionState();
    return UgcCustomMapApplyPolicy::ResolveApplyRole(network.managerPresent, network.serverStarted,
                                                     network.clientStarted, ExpectLocalHostLayout(network));
}

// ------------------------------------------------------------------ failure

bool MapTestPlayBootstrap::IsTerminalApplyFailedForCurrentSession() {
    const std::int32_t session = MapFlowSession::SessionId();
    // The test for an id above 0 keeps a non-session value such as -1 from matching the empty
    // slot.
    return session > 0 && session == State().lastTerminalFailSessionId;
}

void MapTestPlayBootstrap::MarkTerminalApplyFail(std::int32_t sessionId) {
    if (sessionId > 0) {
        State().lastTerminalFailSessionId = sessionId;
    }
}

// Gives the session up and moves the player out of the gym. The failure is marked first, so code
// that polls the session state can already see it while the way out runs.
void MapTestPlayBootstrap::FailClosedAbandonPendingMap(const std::string& reason) {
    const std::int32_t session = MapFlowSession::SessionId();
    MarkTerminalApplyFail(session);
    Log::Error("[MapTestPlay] Fail-closed abandon session=" + Num(session) + ": " + reason + " \u2014 " +
               "not playing KitchenGym stock as the selected map");
    // A run started from the editor goes back there, and the cleanup below is left to runs that
    // have no editor session to return to.
    if (MapFlowSession::HasReturnEditorSession()) {
        MapTestPlayReturnHotkey::ReturnToEditor();
        return;
    }
    MapTestPlayReturnHost::DestroyHost();
    // Cleared before the menu opens, because NotifyMainMenuLoaded spares a run whose JSON is
    // pending and whose layout is not ready; an abandoned run in that state would otherwise live
    // on.
    if (MapFlowSession::IsCustomMapContext()) {
        MapFlowSession::ClearAll();
    }
    MapEditorReturnBridge::OpenMainMenuFromGameplay();
}

// ------------------------------------------------------------------ counts

int MapTestPlayBootstrap::CountDocumentTotalObjects(const MapDocument& doc) {
    // Entries with a blank objectType are left out: three entries with one blank give 2, and a
    // document of blanks gives 0, which the apply refuses.
    int count = 0;
    for (const MapDocument::MapObjectEntry& entry : doc.objects) {
        count += entry.objectType.empty() ? 0 : 1;
    }
    return count;
}

int MapTestPlayBootstrap::CountDocumentLocalPresentationObjects(const MapDocument& doc,
                                                                const MapObjectCatalog* catalog) {
    int count = 0;
    for (const MapDocument::MapObjectEntry& entry : doc.objects) {
        if (entry.objectType.empty()) {
            continue;
        }
        // A type the catalog does not know gives a null row. Both row flags are then false, and
        // the policy has only the entry's own type strings to judge by.
        const MapObjectCatalog::Entry* row = catalog != nullptr ? catalog->FindByObjectType(entry.objectType) : nullptr;
        const bool rowIsSpawnFlag = row != nullptr && row->stationKind == StationKind::SpawnFlag;
        const bool rowIsDecor = row != nullptr && (row->layer == Maps::LayerValue(Maps::MapObjectLayer::Decor) ||
                                                   row->stationKind == StationKind::Decor);
        if (UgcCustomMapApplyPolicy::IsLocalPresentationObject(entry.type, entry.objectType, rowIsSpawnFlag,
                                                               rowIsDecor)) {
            ++count;
        }
    }
    return count;
}

int MapTestPlayBootstrap::CountDocumentFloors(const MapDocument& doc) {
    // The entries are passed as index-based accessors. The lambdas hold doc by reference, so they
    // must not be kept beyond its lifetime.
    return Maps::UgcGymShellPresentation::CountDocumentFloors(
        static_cast<int>(doc.objects.size()),
        [&doc](int i) { return doc.objects[static_cast<std::size_t>(i)].type; },
        [&doc](int i) { return doc.objects[static_cast<std::size_t>(i)].objectType; },
        [](std::string_view type) { return Maps::CounterPlacementResolver::IsFloorType(type); });
}

// ------------------------------------------------------------------ logs

void MapTestPlayBootstrap::LogDialInThrottled(const std::string& message) {
    // Unscaled time keeps the interval running when game time is slowed or paused. One timer
    // serves all messages, so a different text inside the interval is dropped as well.
    const double now = Platform::Engine::Time::UnscaledTime();
    if (now - State().lastDialInLogUnscaledTime < DialInLogIntervalSeconds) {
        return;
    }
    State().lastDialInLogUnscaledTime = now;
    Log::Warning(message);
}

void MapTestPlayBootstrap::LogPlaceholderSoftErrors(const std::vector<std::string>& softErrors,
                                                    std::string_view pathName) {
    // Other kinds of soft error are not reported here. The matching ones share a single warning
    // with a count and the first text, so a map full of placeholders does not flood the log.
    const int count = UgcCustomMapApplyPolicy::CountMissingPrefabPlaceholderSoftErrors(&softErrors);
    if (count <= 0) {
        return;
    }
    std::string first;
    for (const std::string& error : softErrors) {
        if (UgcCustomMapApplyPolicy::IsMissingPrefabPlaceholderSoftError(error)) {
            first = error;
            break;
        }
    }
    Log::Warning("[MapTestPlay] " + std::string(pathName) + ": " + Num(count) +
                 " soft placeholder/missing-prefab issue(s) \u2014 " +
                 "counters may render as colored cubes. First: " + first);
}

// ------------------------------------------------------------------ early spawns

bool MapTestPlayBootstrap::TryApplyLayoutAndSpawnsEarly() {
    // Places only the spawn points, ahead of the layout. The JSON is peeked at and not consumed,
    // so the full apply can still read it later.
    if (!MapFlowSession::IsCustomMapContext() || !MapFlowSession::HasSourceJson()) {
        return false;
    }
    const std::int32_t session = MapFlowSession::SessionId();
    // True here means that this session was already tried, not that spawns were found.
    if (session > 0 && session == State().earlySpawnsSessionId) {
        return true;
    }
    // Recorded before trying, so that a map without flags is not read again.
    if (session > 0) {
        State().earlySpawnsSessionId = session;
    }
    const MapDocument doc = MapDocument::FromJson(MapFlowSession::PeekSourceJson(), false);
    const std::shared_ptr<const MapObjectCatalog> catalog = MapObjectCatalog::Load();
    const std::vector<Platform::Engine::Vector3> spawns = Maps::MapDocumentAdapter::ToSpawnPositions(&doc, catalog.get());
    if (spawns.empty()) {
        return false;
    }
    MapBuilder::ApplyPlayerSpawns(spawns, nullptr, false, false);
    Log::Info("[MapTestPlay] Early spawns only session=" + Num(session) + " count=" + Num(static_cast<long long>(spawns.size())) +
              " (layout not ready yet)");
    return true;
}

// ------------------------------------------------------------------ the apply

bool MapTestPlayBootstrap::TryApplyPendingCustomMap() {
    // True means the session's map is in place. False covers both "try again later" and a terminal
    // failure; IsTerminalApplyFailedForCurrentSession tells these apart.
    if (!MapFlowSession::IsCustomMapContext()) {
        return false;
    }
    Statics& state = State();
    const std::int32_t session = MapFlowSession::SessionId();
    const bool pending = MapFlowSession::HasSourceJson();
    // Must come before the pending test: a successful apply consumes the JSON, so a finished
    // session would otherwise fall into the !pending branch and report false.
    if (UgcCustomMapApplyPolicy::ShouldSkipAlreadyAppliedSession(state.lastFullyAppliedSessionId, session, pending)) {
        Log::Info("[MapTestPlay] Skip already-applied session=" + Num(session) + " (JSON consumed)");
        return true;
    }
    // A failed session is refused even if JSON is pending for it again; only a new session id gets
    // another attempt.
    if ((session > 0 && session == state.lastTerminalFailSessionId) || !pending) {
        return false;
    }
    // Waiting is not a failure: the JSON stays in the session and no failure is marked. The log is
    // throttled because retries can pass here many times.
    if (!IsFullPlayReady()) {
        (void)TryApplyLayoutAndSpawnsEarly();
        LogDialInThrottled("[MapTestPlay] TryApply skipped full \u2014 IsFullPlayReady=false (spawns pre-applied if possible)");
        return false;
    }
    const ApplyRole role = ResolveApplyRoleNow();
    // The scene can be ready while the role still has to wait for the network, so this is a second
    // reason to keep the JSON and return.
    if (!UgcCustomMapApplyPolicy::ShouldApplyLayoutNow(role)) {
        const bool localHost = ExpectLocalHostLayout(ReadNetworkSessionState());
        (void)TryApplyLayoutAndSpawnsEarly();
        LogDialInThrottled(std::string("[MapTestPlay] TryApply skipped \u2014 DialIn (wait for server/client)") +
                           (localHost ? " localHost" : ""));
        return false;
    }
    // A full rebuild creates the whole layout, while the other path adds only local presentation
    // because the host owns the counters. A role that fits neither stops before the JSON is
    // consumed.
    const bool fullRebuild = UgcCustomMapApplyPolicy::ShouldFullRebuildNetworkedLayout(role);
    if (!fullRebuild && !UgcCustomMapApplyPolicy::ShouldApplyLocalPresentationLayers(role)) {
        Log::Error("[MapTestPlay] No apply path for role=" + RoleName(role));
        return false;
    }

    const std::string& json = MapFlowSession::PeekSourceJson();
    // Sampled before the JSON is consumed, because the acceptance check after the build still
    // needs to know that there was a source.
    const bool sourceNonEmpty = MapFlowSession::HasSourceJson();
    MapDocument::ReadResult read = MapDocument::TryFromJson(json, false);
    // Broken JSON would fail the same way on each retry, so it is consumed and the session marked
    // as failed. A missing or empty error text is logged as "unknown".
    if (!read.Ok()) {
        (void)MapFlowSession::ConsumeSourceJson();
        const std::string message = read.error.has_value() && !read.error->empty() ? *read.error : "unknown";
        Log::Error("[MapTestPlay] Map JSON parse failed \u2014 terminal fail-closed: " + message);
        MarkTerminalApplyFail(session);
        return false;
    }
    for (const std::string& warning : read.warnings) {
        Log::Warning("[MapTestPlay] Map JSON: " + warning);
    }
    const MapDocument& doc = read.doc;
    const std::shared_ptr<const MapObjectCatalog> catalog = MapObjectCatalog::Load();
    const int docTotal = CountDocumentTotalObjects(doc);
    const int docLocal = CountDocumentLocalPresentationObjects(doc, catalog.get());
    // JSON can parse and still describe nothing to build. Refusing it here, before the counters
    // root is touched, avoids passing off an unchanged gym as the selected map.
    if (sourceNonEmpty && docTotal == 0) {
        (void)MapFlowSession::ConsumeSourceJson();
        Log::Error(std::string("[MapTestPlay] Empty/invalid map document \u2014 terminal fail-closed ") +
                   "(sourceNonEmpty=True docTotal=0)");
        MarkTerminalApplyFail(session);
        return false;
    }

    EnsureMatchCamera();
    Platform::Engine::GameObject* rootObject = Platform::Engine::GameObject::Find(MapBuilder::DefaultCountersRootName);
    Platform::Engine::Transform* countersRoot = rootObject != nullptr
                                                    ? &rootObject->GetTransform()
                                                    : MapBuilder::FindOrCreateCountersRoot(MapBuilder::DefaultCountersRootName);
    // From here on the JSON is gone for this session, whatever happens.
    (void)MapFlowSession::ConsumeSourceJson();

    MapBuilder::BuildResult result;
    // A throw can leave the root half built. With the JSON already consumed and the session marked
    // as failed, no later call builds on top of it for this session.
    try {
        if (fullRebuild) {
            result = MapBuilder::Rebuild(&doc, countersRoot, catalog.get(), true, true, true, false);
            Log::Info("[MapTestPlay] Built custom map session=" + Num(session) + " role=" + RoleName(role) +
                      " placed=" + Num(result.placed) + " skipped=" + Num(result.skipped) +
                      " spawns=" + Num(static_cast<long long>(result.spawnPositions.size())) +
                      " hardErrors=" + Num(static_cast<long long>(result.hardErrors.size())));
            LogPlaceholderSoftErrors(result.softErrors, "fullRebuild");
        } else {
            result = MapBuilder::ApplyNonNetworkedPresentation(&doc, countersRoot, catalog.get(), true, false);
            Log::Info("[MapTestPlay] Multipath client presentation session=" + Num(session) + " role=" +
                      RoleName(role) + " placed=" + Num(result.placed) + " skipped=" + Num(result.skipped) +
                      " spawns=" + Num(static_cast<long long>(result.spawnPositions.size())) + " (host owns counters)");
            LogPlaceholderSoftErrors(result.softErrors, "presentation");
        }
    } catch (const std::exception& thrown) {
        Log::Error(std::string("[MapTestPlay] Rebuild/presentation threw \u2014 terminal fail-closed: ") + thrown.what());
        MarkTerminalApplyFail(session);
        return false;
    }

    const int hard = static_cast<int>(result.hardErrors.size());
    // Both document counts go in because the two paths cover different sets. With 40 objects of
    // which 6 are local presentation, a client pass deals only with those 6, so its placed count
    // cannot be judged against 40.
    if (!UgcCustomMapApplyPolicy::IsApplyAcceptable(role, hard, result.placed, docLocal, docTotal, sourceNonEmpty)) {
        Log::Error("[MapTestPlay] Apply fail-closed role=" + RoleName(role) + " hard=" + Num(hard) +
                   " placed=" + Num(result.placed) + " docLocal=" + Num(docLocal) + " docTotal=" + Num(docTotal) +
                   " \u2014 terminal (JSON not restored)");
        MarkTerminalApplyFail(session);
        return false;
    }

    const bool shellSynced = Maps::UgcGymShellPresentation::SyncShellFloorVisibility(
        MapFlowSession::IsCustomMapContext(), CountPlacedFloors(result));
    // Repeated after the build, so that the camera is bound against the finished scene.
    EnsureMatchCamera();
    // Set only once the result was accepted. NotifyMainMenuLoaded reads this flag to tell a built
    // run, which it may end, from one still loading.
    if (MapFlowSession::IsCustomMapContext() && !MapFlowSession::UgcLayoutReady()) {
        MapFlowSession::MarkUgcLayoutReady();
    }
    (void)ApplyUgcLevelConfig(doc, LevelConfigOverrideFromScene());
    // Comes after the level config, so that the restarted match begins with the map's order pool
    // and not the gym's.
    RestartMatchIfServer();
    // Recorded at the end, so an attempt that left early is not mistaken for a finished one by the
    // skip check.
    state.lastFullyAppliedSessionId = session;
    MapFlowSession::LogState(std::string("MapTestPlay.Applied") + (shellSynced ? " shellSynced" : " shellNoOp"));
    return true;
}

// ------------------------------------------------------------------ level config

std::shared_ptr<Kitchen::LevelConfig> MapTestPlayBootstrap::LevelConfigOverrideFromScene() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    // The first component found with an override wins. The search order is the runtime's, so a
    // scene should not rely on several overrides.
    for (const MapTestPlayBootstrap* bootstrap : runtime->FindObjectsOfType<MapTestPlayBootstrap>(true)) {
        if (bootstrap->LevelConfigOverride) {
            return bootstrap->LevelConfigOverride;
        }
    }
    return nullptr;
}

// Takes the first base it finds, in the order override, order service, round controller, holder.
// With no override and no order service, a round controller that has a level supplies the base and
// the holder's config is not used. If none has one, a default config is filled instead.
std::shared_ptr<Kitchen::LevelConfig> MapTestPlayBootstrap::ApplyUgcLevelConfig(
    const MapDocument& doc, const std::shared_ptr<Kitchen::LevelConfig>& overrideBase) {
    Kitchen::OrderService* orders = Kitchen::OrderService::Instance();
    Kitchen::RoundController* round = Kitchen::RoundController::Instance();
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    LevelConfigHolder* holder = runtime != nullptr ? runtime->FindFirstObjectOfType<LevelConfigHolder>(true) : nullptr;

    std::shared_ptr<Kitchen::LevelConfig> base = overrideBase;
    if (!base && orders != nullptr) {
        base = orders->Level();
    }
    if (!base && round != nullptr) {
        base = round->Level();
    }
    if (!base && holder != nullptr) {
        base = holder->Config;
    }
    // The map's pool goes into a copy: the scene's own config stays the gym's.
    std::shared_ptr<Kitchen::LevelConfig> config =
        base ? std::make_shared<Kitchen::LevelConfig>(base->CloneRuntime()) : std::make_shared<Kitchen::LevelConfig>();
    // The holder below keeps its own reference to the same object, so ClearRuntimeClone does not
    // by itself free the config.
    State().runtimeClone = config;

    Maps::MapDocumentAdapter::RecipeFilter known;
    if (orders != nullptr && orders->Recipes() != nullptr) {
        const Kitchen::RecipeBook* book = orders->Recipes();
        // Accepts an item only if some recipe in the book produces it. The lambda holds a raw
        // pointer to the book, so it is meant for the call below and not for keeping.
        known = [book](std::string_view item) { return book->FindByOutput(item) != nullptr; };
    }
    // The rules are written before the config is handed out, so the order service and the round
    // controller receive the finished pool.
    Maps::MapDocumentAdapter::ApplyDeliverRules(&doc, config.get(), known);
    if (orders != nullptr) {
        orders->ApplyLevelConfig(config);
    }
    if (round != nullptr) {
        round->ApplyLevelConfig(config);
    }
    // A holder that is already there is reused and just gets the new config, so repeated applies
    // do not pile up host objects.
    if (holder == nullptr) {
        holder = Platform::Engine::GameObject::Create(LevelConfigHolder::HostObjectName)->AddComponent<LevelConfigHolder>();
    }
    holder->Config = config;
    Log::Info("[MapTestPlay] Applied UGC order pool count=" + Num(config->OrderPoolCount()));
    return config;
}

void MapTestPlayBootstrap::RestartMatchIfServer() {
    Kitchen::RoundController* round = Kitchen::RoundController::Instance();
    // Without a round controller initialised on the server nothing happens, so a pure client does
    // not restart the match on its own.
    if (round != nullptr && round->IsServerInitialized()) {
        round->RestartMatchForUgc();
    }
}

void MapTestPlayBootstrap::ClearRuntimeClone() { State().runtimeClone.reset(); }

// Refers to the static slot itself. A caller that needs the config after ClearRuntimeClone must
// copy the shared_ptr first.
const std::shared_ptr<Kitchen::LevelConfig>& MapTestPlayBootstrap::RuntimeClone() { return State().runtimeClone; }

void MapTestPlayBootstrap::ResetStatics() {
    Statics& state = State();
    // The stored pointer is only compared until it proves to be the current runtime; an older one
    // may already be destroyed and must not be dereferenced.
    if (state.sceneUnloadHookedOn != nullptr && state.sceneUnloadHookedOn == Platform::Engine::Runtime::Current()) {
        state.sceneUnloadHookedOn->SceneUnloaded.Unsubscribe(state.sceneUnloadSubscription);
    }
    // Has to follow the unsubscribe, since it also wipes the runtime pointer and the subscription
    // id.
    state = Statics{};
}

// ------------------------------------------------------------------ the scene component

void MapTestPlayBootstrap::OnEnable() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    Statics& state = State();
    // The first component enabled on a runtime installs the hook, and later ones find it in place.
    // The callback is a free function, so it stays valid after this component is gone.
    if (runtime == nullptr || state.sceneUnloadHookedOn == runtime) {
        return;
    }
    state.sceneUnloadHookedOn = runtime;
    state.sceneUnloadSubscription = runtime->SceneUnloaded.Subscribe(&OnSceneUnloaded);
}

void MapTestPlayBootstrap::Start() {
    if (!MapFlowSession::IsCustomMapContext() || !MapFlowSession::HasSourceJson()) {
        return;
    }
    // Start makes a single attempt and here returns without placing early spawns. If the scene is
    // not ready, another caller of TryApplyPendingCustomMap has to finish the apply.
    if (!IsFullPlayReady()) {
        Log::Info("[MapTestPlay] Start deferred \u2014 not ready yet (OrderService/server).");
        return;
    }
    (void)TryApplyPendingCustomMap();
}

}  // namespace Hobnook::Gameplay::MapEditor
