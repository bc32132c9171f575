/*
 * Answers the autopilot's questions and carries out its steps by passing them to the running
 * game's services. Most methods look their service up at each call and give a plain value such as
 * false, 0 or an empty string when there is none, so they can be asked before a lobby or a round
 * exists. Signing in, connecting and reading levels report failure as text in their result. The
 * object itself keeps a list of refused backend requests, filled by a subscription made in the
 * constructor and drawn on by the sign-in for its error text.
 */
#include "scenes/LiveAutoPilotWorld.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <set>
#include <utility>

#include "backend/LambdaAPI.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/kitchen/TeamType.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "save/LevelWireIndex.h"
#include "shell/AppConfig.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"

namespace Hobnook::Core {

namespace {

using Net::Session::LobbyConnectIntent;
using Net::Session::ProductLobbySession;
using Platform::Async::Task;

// The default bucket: the room session picks it for an empty name.
constexpr const char* DefaultBucket = "";

// Shared by HostAsync and JoinAsync. The id is taken by value because a coroutine can suspend, and
// a reference might then outlive the caller's string.
Task<IAutoPilotWorld::ConnectResult> ConnectAsync(LobbyConnectIntent intent, std::string lobbyId, int maxMembers) {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        co_return IAutoPilotWorld::ConnectResult{false, "", "no room session in this process"};
    }
    const Net::Lobby::LobbyResult result =
        co_await session->ConnectFromIntentAsync(intent, std::move(lobbyId), DefaultBucket, maxMembers);
    co_return IAutoPilotWorld::ConnectResult{result.Ok, result.LobbyId, result.Error};
}

// With several managers in the process, the server and client queries below speak for this one
// only.
Platform::Netcode::NetworkManager* Network() {
    return Platform::Netcode::NetworkManager::First();
}

// Throws the stored exception again to get at its type, which is the standard way to read it. The
// pointer must not be null.
std::string Describe(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

LiveAutoPilotWorld::LiveAutoPilotWorld() : _api(Backend::LambdaAPI::Instance()) {
    if (_api != nullptr) {
        std::weak_ptr<std::vector<std::string>> refused = _refused;
        _refusalSubscription =
            _api->RequestFailed.Subscribe([refused](const std::string& action, const std::string& error) {
                if (const std::shared_ptr<std::vector<std::string>> list = refused.lock()) {
                    // Kept as one line of action and error; SignInAsync may return the latest such
                    // line as its fault.
                    list->push_back(action + ": " + error);
                }
            });
    }
}

LiveAutoPilotWorld::~LiveAutoPilotWorld() {
    // The client may have gone first (the game stops its services in turn); only the live one
    // that took the subscription is touched.
    if (_api != nullptr && Backend::LambdaAPI::Instance() == _api) {
        _api->RequestFailed.Unsubscribe(_refusalSubscription);
    }
    // The override is static and would outlive this object, so it is cleared whether or not a
    // backend client was ever found.
    Gameplay::Kitchen::RoundController::SetRoundSecondsOverride(0.0f);
}

// Success needs both a yes from the login step and a non-empty uid. Otherwise the fault text is
// picked in order: the exception's text, the latest refused backend request, then a fixed
// sentence.
Task<IAutoPilotWorld::SignInResult> LiveAutoPilotWorld::SignInAsync() {
    AppConfig* app = AppConfig::Instance();
    if (app == nullptr) {
        co_return SignInResult{false, "", "no app root in this process"};
    }
    bool ok = false;
    std::string fault;
    try {
        // The boot chain's own login step: the saved account, else the account popup's road.
        ok = co_await app->TryLoginAsync();
    } catch (...) {
        // Only the text is taken here; the outcome is decided below, so a throw and a plain false
        // end in the same place.
        fault = Describe(std::current_exception());
    }
    // Looked up again, as the pointer from before the wait may no longer be valid.
    AppConfig* after = AppConfig::Instance();
    const std::string uid = after != nullptr ? after->SignedInUid() : std::string();
    if (ok && !uid.empty()) {
        co_return SignInResult{true, uid, ""};
    }
    if (fault.empty() && !_refused->empty()) {
        fault = _refused->back();
    }
    co_return SignInResult{false, "", fault.empty() ? std::string("the login step failed") : fault};
}

// The first field of the result tells whether the reading counts. Each failure gives false with a
// reason, so 0 stars means something only next to true.
Task<IAutoPilotWorld::ServerLevel> LiveAutoPilotWorld::ReadServerLevelAsync(int level) {
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        co_return ServerLevel{false, 0, "no backend client in this process"};
    }
    const AppConfig* app = AppConfig::Instance();
    const std::string asked = app != nullptr ? app->SignedInUid() : std::string();
    if (asked.empty()) {
        co_return ServerLevel{false, 0, "nobody is signed in"};
    }
    const Backend::ServerResponse reply = co_await api->GetUserLevels();
    // The levels count only for the account that asked; a sign-out meanwhile leaves them unread.
    const AppConfig* after = AppConfig::Instance();
    // Tested before the reply's own error, so a changed account is reported as such even when the
    // request failed as well.
    if (after == nullptr || after->SignedInUid() != asked) {
        co_return ServerLevel{false, 0, "the signed-in account changed while its levels were read"};
    }
    if (reply.IsError()) {
        co_return ServerLevel{false, 0, reply.ErrorMessage()};
    }
    const nlohmann::ordered_json* data = reply.GetData();
    // The order matters: the data may be null, and reading a key of a const json object requires
    // that the key exists, so contains comes before the brackets.
    if (data == nullptr || !data->contains("levels") || !(*data)["levels"].is_array()) {
        co_return ServerLevel{false, 0, "the reply holds no levels"};
    }
    // The reply uses the json type that keeps key order; writing it out and parsing it again gives
    // the plain json type passed on below.
    const nlohmann::json levels = nlohmann::json::parse((*data)["levels"].dump());
    std::set<int> owned;
    std::map<int, int> stars;
    Save::LevelWireIndex::ParseOwnedLevels(levels, owned, stars);
    // A level missing from the reply is a valid answer. With stars of {3: 2}, level 3 gives true
    // and 2, while level 4 gives true and 0.
    const auto found = stars.find(level);
    co_return ServerLevel{true, found == stars.end() ? 0 : found->second, ""};
}

// Returns a copy, so later refusals do not change a list the caller already holds.
std::vector<std::string> LiveAutoPilotWorld::RefusedBackendRequests() const {
    return *_refused;
}

// Acts on the round controller's class, not on one round, so it can be called before a round
// exists.
void LiveAutoPilotWorld::SetRoundSeconds(float seconds) {
    Gameplay::Kitchen::RoundController::SetRoundSecondsOverride(seconds);
}

Task<IAutoPilotWorld::ConnectResult> LiveAutoPilotWorld::HostAsync(int maxMembers) {
    // There is no lobby to name yet, so the id is empty; the new one comes back in the result.
    return ConnectAsync(LobbyConnectIntent::Host, "", maxMembers);
}

Task<IAutoPilotWorld::ConnectResult> LiveAutoPilotWorld::JoinAsync(std::string lobbyId, int maxMembers) {
    return ConnectAsync(LobbyConnectIntent::JoinById, std::move(lobbyId), maxMembers);
}

bool LiveAutoPilotWorld::IsInLobby() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsInLobby();
}

std::string LiveAutoPilotWorld::LobbyId() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr ? session->LobbyId() : std::string();
}

std::string LiveAutoPilotWorld::OwnerId() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr ? session->OwnerPuid().Value : std::string();
}

bool LiveAutoPilotWorld::IsOwner() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->ResolveIsOwner();
}

int LiveAutoPilotWorld::MemberCount() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr ? static_cast<int>(session->GetMembers().size()) : 0;
}

// Not a coroutine itself: it passes on the session's task, or without a session gives a task
// already finished with false, so the caller awaits both alike.
Task<bool> LiveAutoPilotWorld::SetReadyAsync(bool ready) {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return Platform::Async::FromResult(false);
    }
    return session->SetReadyAsync(ready);
}

// Turns the session's roster entries into the interface's own type of the same name, keeping only
// uid and ready flag. An empty list can mean no session or an empty roster.
std::vector<IAutoPilotWorld::RosterMember> LiveAutoPilotWorld::CommittedRoster() const {
    std::vector<RosterMember> roster;
    if (const ProductLobbySession* session = ProductLobbySession::Instance()) {
        for (const Net::Lobby::RosterMember& member : session->BuildCommittedRoster()) {
            roster.push_back(RosterMember{member.Uid, member.IsReady});
        }
    }
    return roster;
}

// A false result can come from the session or from having none, just as in SetReadyAsync.
Task<bool> LiveAutoPilotWorld::BeginMatchAsync(std::vector<std::string> memberIds) {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return Platform::Async::FromResult(false);
    }
    return session->BeginMatchAsync(std::move(memberIds));
}

bool LiveAutoPilotWorld::IsMatchStartedAuthoritative() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsMatchStartedAuthoritative();
}

std::vector<std::string> LiveAutoPilotWorld::PinMatchRoster() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return {};
    }
    // A pin that yields no value becomes an empty list, the same answer as without a session.
    return session->TryPinCommittedMatchRoster().value_or(std::vector<std::string>{});
}

// Without a session the wish is not remembered, so the call has to come while one is live.
void LiveAutoPilotWorld::PreserveLobbyForCoLoad() {
    if (ProductLobbySession* session = ProductLobbySession::Instance()) {
        session->PreserveLobbyForCoLoad = true;
    }
}

bool LiveAutoPilotWorld::HasRouter() const {
    return SceneRouter::Instance() != nullptr;
}

// False covers both a missing router and a load the router turned down; HasRouter tells them
// apart.
bool LiveAutoPilotWorld::TryLoad(const std::string& sceneName) {
    SceneRouter* router = SceneRouter::Instance();
    return router != nullptr && router->TryLoad(sceneName);
}

// Asks the router's class and not its instance, so it needs no live router, unlike TryLoad.
bool LiveAutoPilotWorld::IsBuildScene(const std::string& sceneName) const {
    return SceneRouter::IsBuildScene(sceneName);
}

// An empty name stands for no runtime as well as for no active scene.
std::string LiveAutoPilotWorld::ActiveSceneName() const {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return {};
    }
    return runtime->ActiveScene()->Name();
}

bool LiveAutoPilotWorld::HasNetworkManager() const {
    return Network() != nullptr;
}

bool LiveAutoPilotWorld::IsServerStarted() const {
    const Platform::Netcode::NetworkManager* network = Network();
    return network != nullptr && network->IsServerStarted();
}

bool LiveAutoPilotWorld::IsClientStarted() const {
    const Platform::Netcode::NetworkManager* network = Network();
    return network != nullptr && network->IsClientStarted();
}

// Counts spawned network objects that have a valid owner, without looking at what they are, so any
// owned object adds to it. With four spawned objects, two of them owned, the result is 2.
int LiveAutoPilotWorld::SpawnedPlayerCount() const {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return 0;
    }
    int count = 0;
    for (const Platform::Netcode::NetworkObject* object : runtime->ComponentsOfType<Platform::Netcode::NetworkObject>()) {
        if (object != nullptr && object->IsSpawned() && object->Owner().IsValid()) {
            ++count;
        }
    }
    return count;
}

bool LiveAutoPilotWorld::HasRound() const {
    return Gameplay::Kitchen::RoundController::Instance() != nullptr;
}

// False means either no round or one that is not active; HasRound tells which.
bool LiveAutoPilotWorld::MatchActive() const {
    const Gameplay::Kitchen::RoundController* round = Gameplay::Kitchen::RoundController::Instance();
    return round != nullptr && round->MatchActive.Value();
}

// The 0 given without a round looks like a real result of 0 stars, so ask HasRound first.
int LiveAutoPilotWorld::FinalStars() const {
    const Gameplay::Kitchen::RoundController* round = Gameplay::Kitchen::RoundController::Instance();
    return round != nullptr ? round->FinalStars.Value() : 0;
}

// Empty when the round or its level is absent, so a caller cannot take zeros for real targets. The
// scores are copied out and stay good after the round has gone.
std::optional<IAutoPilotWorld::LevelTargets> LiveAutoPilotWorld::Level() const {
    const Gameplay::Kitchen::RoundController* round = Gameplay::Kitchen::RoundController::Instance();
    if (round == nullptr || round->Level() == nullptr) {
        return std::nullopt;
    }
    const Gameplay::Kitchen::LevelConfig& level = *round->Level();
    return LevelTargets{level.baseTargetScore, level.GetStarTargetScore(2, 3)};
}

bool LiveAutoPilotWorld::HasScore() const {
    return Gameplay::Kitchen::ScoreService::Instance() != nullptr;
}

// Without a score service the points are dropped silently; HasScore tells beforehand.
void LiveAutoPilotWorld::AwardBlue(int points) {
    if (Gameplay::Kitchen::ScoreService* score = Gameplay::Kitchen::ScoreService::Instance()) {
        score->Award(Gameplay::Kitchen::TeamType::Blue, points);
    }
}

int LiveAutoPilotWorld::BlueScore() const {
    const Gameplay::Kitchen::ScoreService* score = Gameplay::Kitchen::ScoreService::Instance();
    return score != nullptr ? score->BlueScore() : 0;
}

// Reads a value held outside the round controller, so it does not drop to 0 when the round goes,
// as FinalStars does.
int LiveAutoPilotWorld::MatchResultStars() const {
    return MatchResult::Stars;
}

}  // namespace Hobnook::Core
