/*
 * Watches one map-flow session from a persistent object and drives the bootstrap until the map is
 * in place or the run is given up. Each LateUpdate first checks that the session is still its own,
 * then lets the pending JSON decide: while it is there the apply is polled against a timeout, and
 * once it is gone the layout must be ready. Success removes only this component, so the spawn gate
 * beside it lives on; failure goes through the bootstrap's fail-closed exit first.
 */
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcCustomMapApplyPolicy.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Hobnook::Gameplay::MapEditor {

namespace {

using Maps::MapFlowSession;
using Maps::UgcCustomMapApplyPolicy;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

void DestroyObject(GameObject* object) {
    object->SetActive(false);
    if (Platform::Engine::Application::IsPlaying()) {
        Platform::Engine::Object::Destroy(object);
    } else {
        Platform::Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace

// Nothing here looks for an older host, so a caller that wants just one must sweep first. The
// object has to survive scene loads because it is created before the gym is loaded.
MapTestPlaySceneApplier* MapTestPlaySceneApplier::CreateApplierHost() {
    GameObject* host = GameObject::Create(ApplierHostName);
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->DontDestroyOnLoad(host);
    }
    return host->AddComponent<MapTestPlaySceneApplier>();
}

int MapTestPlaySceneApplier::DestroyAllApplierHosts() {
    int swept = 0;
    // A deactivated object is no longer found, so the loop ends even while
    // the destruction waits for the end of the frame.
    while (GameObject* host = GameObject::Find(ApplierHostName)) {
        DestroyObject(host);
        ++swept;
    }
    if (swept > 0) {
        Log::Info("[MapTestPlay] Swept " + std::to_string(swept) + " applier host(s)");
    }
    return swept;
}

// The subscription's callback holds this pointer, so it must be gone before the object is, even if
// OnDisable did not run.
MapTestPlaySceneApplier::~MapTestPlaySceneApplier() { Unsubscribe(); }

// Both limits count from the last scene load, so the extension adds 12 seconds to the first 12 and
// does not start a new count.
double MapTestPlaySceneApplier::EffectiveTimeout() const {
    return _extendedDialInWait ? TimeoutSeconds * 2.0 : TimeoutSeconds;
}

void MapTestPlaySceneApplier::Awake() {
    // Fixed once for the life of the component. LateUpdate compares it with the current id to
    // notice that another run has taken over.
    _ownerSessionId = MapFlowSession::SessionId();
    (void)UgcPlayerSpawnGate::EnsureOn(&GetGameObject());
}

void MapTestPlaySceneApplier::OnEnable() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // The flag keeps repeated enabling from subscribing twice, which would leave one callback that
    // Unsubscribe no longer has the id for.
    if (_subscribed || runtime == nullptr) {
        return;
    }
    _subscription = runtime->SceneLoaded.Subscribe([this](Platform::Engine::Scene& scene) { OnSceneLoaded(scene); });
    _subscribed = true;
}

void MapTestPlaySceneApplier::OnDisable() { Unsubscribe(); }

void MapTestPlaySceneApplier::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->SceneLoaded.Unsubscribe(_subscription);
    }
    _subscribed = false;
}

void MapTestPlaySceneApplier::OnSceneLoaded(Platform::Engine::Scene&) {
    // Time spent before or during the load does not count against the wait, and a new scene gets
    // its own extension.
    _elapsed = 0.0;
    _extendedDialInWait = false;
}

void MapTestPlaySceneApplier::FinishApplierOnly() {
    if (_finished) {
        return;
    }
    // Set before the destruction, which may come later, so that no further LateUpdate does any
    // work.
    _finished = true;
    Unsubscribe();
    // The gate on the same object stays until it releases or leaves.
    Platform::Engine::Object::Destroy(this);
}

void MapTestPlaySceneApplier::Abandon(const std::string& reason) {
    // The bootstrap marks the session failed and leaves before this component ends, so nobody
    // stays in the stock gym without a watcher.
    MapTestPlayBootstrap::FailClosedAbandonPendingMap(reason);
    FinishApplierOnly();
}

void MapTestPlaySceneApplier::LateUpdate() {
    if (_finished) {
        return;
    }
    // Another session has started, so this host is stale. It goes without abandoning anything,
    // because a fail-closed exit now would hit the new session instead of the old one.
    if (MapFlowSession::SessionId() != _ownerSessionId) {
        if (UgcPlayerSpawnGate* gate = GetComponent<UgcPlayerSpawnGate>()) {
            gate->DestroyHost();
        } else {
            DestroyObject(&GetGameObject());
        }
        _finished = true;
        return;
    }
    // Unscaled time keeps the timeout running even when the game's time scale is zero.
    _elapsed += Platform::Engine::Time::UnscaledDeltaTime();
    if (!MapFlowSession::IsCustomMapContext()) {
        FinishApplierOnly();
        return;
    }
    if (MapFlowSession::HasSourceJson()) {
        bool dialInWhileClientOnly = false;
        PollPendingJson(dialInWhileClientOnly);
        // The poll may already have applied or abandoned the map, so the timeout is looked at only
        // if it has not finished.
        if (!_finished && _elapsed >= EffectiveTimeout()) {
            HandlePendingApplyTimeout(dialInWhileClientOnly);
        }
        return;
    }
    if (!MapFlowSession::UgcLayoutReady()) {
        // The JSON went away without a built layout: a half apply or a wiped session.
        if (MapTestPlayBootstrap::IsTerminalApplyFailedForCurrentSession() || _elapsed >= JsonGoneGraceSeconds) {
            Abandon("SourceJson gone without UgcLayoutReady (half-apply or session wipe)");
        }
        return;
    }
    FinishApplierOnly();
}

void MapTestPlaySceneApplier::PollPendingJson(bool& dialInWhileClientOnly) {
    if (!_earlySpawnsApplied && _elapsed > EarlySpawnsDelaySeconds) {
        // Set before the call, and the result is ignored, so the early spawns get one attempt
        // only; the full apply does not depend on it here.
        _earlySpawnsApplied = true;
        (void)MapTestPlayBootstrap::TryApplyLayoutAndSpawnsEarly();
    }
    if (!MapTestPlayBootstrap::IsFullPlayReady()) {
        return;
    }
    if (MapTestPlayBootstrap::TryApplyPendingCustomMap()) {
        FinishApplierOnly();
        return;
    }
    if (MapTestPlayBootstrap::IsTerminalApplyFailedForCurrentSession()) {
        Abandon("terminal apply fail-closed");
        return;
    }
    // The apply declined without failing, so the map is still pending. The flag tells the timeout
    // that this peer is waiting for its role, which earns it the longer wait.
    if (MapFlowSession::HasSourceJson() || MapFlowSession::UgcLayoutReady()) {
        dialInWhileClientOnly = true;
        return;
    }
    Abandon("apply returned without layout ready");
}

void MapTestPlaySceneApplier::HandlePendingApplyTimeout(bool dialInWhileClientOnly) {
    const MapTestPlayBootstrap::NetworkSessionState network = MapTestPlayBootstrap::ReadNetworkSessionState();
    const bool waitingForSession = UgcCustomMapApplyPolicy::ShouldWaitForNetworkSession(
        network.managerPresent, network.serverStarted, network.clientStarted);
    const bool localHost = MapTestPlayBootstrap::ExpectLocalHostLayout(network);
    // A client that is expected to host but whose server is not up yet. Applying now would be too
    // early, so this counts as waiting.
    const bool clientAwaitingOwnServer =
        network.managerPresent && network.clientStarted && !network.serverStarted && localHost;
    if (clientAwaitingOwnServer || waitingForSession || dialInWhileClientOnly) {
        // The first timeout, at 12 seconds, only raises the limit to 24. The caller then stays
        // quiet until 24 seconds, when this branch is skipped and the run is abandoned.
        if (!_extendedDialInWait) {
            _extendedDialInWait = true;
            Log::Error(
                "[MapTestPlay] Timeout \u2014 DialIn / wait-for-host (JSON still pending); extending wait once before "
                "fail-closed leave.");
            return;
        }
        Log::Error("[MapTestPlay] Giving up after extended DialIn wait \u2014 abandon (no stock gym match).");
        Abandon("extended DialIn wait without selected-map apply");
        return;
    }
    if (MapTestPlayBootstrap::IsFullPlayReady()) {
        Log::Warning("[MapTestPlay] Timeout \u2014 applying after ready gate eventually true.");
        // One last try. A refused apply leads to leaving only when the policy judges the session
        // incomplete; otherwise the applier simply ends below.
        if (!MapTestPlayBootstrap::TryApplyPendingCustomMap() &&
            UgcCustomMapApplyPolicy::ShouldFailClosedLeaveWhenApplyIncomplete(
                MapFlowSession::IsCustomMapContext(), MapFlowSession::HasSourceJson(),
                MapTestPlayBootstrap::IsTerminalApplyFailedForCurrentSession(), MapFlowSession::UgcLayoutReady())) {
            Abandon("timeout after ready gate without successful apply");
            return;
        }
    } else if (Kitchen::OrderService::Instance() == nullptr) {
        // Both this branch and the next one leave; they are kept apart so that the reason tells a
        // missing order service from a scene that is otherwise not ready.
        Abandon("timeout \u2014 OrderService never appeared");
        return;
    } else {
        Abandon("timeout \u2014 not full-play ready with pending map");
        return;
    }
    FinishApplierOnly();
}

}  // namespace Hobnook::Gameplay::MapEditor
