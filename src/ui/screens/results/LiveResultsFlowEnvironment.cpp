/*
 * Connects the results flow to the running game by forwarding each call to the session, router,
 * match record, telemetry or UI singletons. ResultsFlowEnvironment::Current hands out an installed
 * environment if there is one, else the shared live one. Singletons are looked up again on each
 * call and not cached, except that the room adapter keeps the session pointer Room last gave it.
 */
#include "ui/screens/results/LiveResultsFlowEnvironment.h"

#include "gameplay/kitchen/MatchRoundSession.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/Delay.h"
#include "platform/engine/Application.h"
#include "profile/SessionGuard.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"
#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

using Hobnook::Net::Session::ProductLobbySession;

namespace {

// Returns a reference to the pointer itself, so Install can write through it. As a function-local
// static it is ready on first use, whatever the order in which other statics are initialised.
IResultsFlowEnvironment*& Installed() {
    static IResultsFlowEnvironment* installed = nullptr;
    return installed;
}

}  // namespace

// Chosen anew on each call: a later Install changes what the next call returns, but not a
// reference the caller already holds.
IResultsFlowEnvironment& ResultsFlowEnvironment::Current() {
    return Installed() != nullptr ? *Installed() : LiveResultsFlowEnvironment::Shared();
}

void ResultsFlowEnvironment::Install(IResultsFlowEnvironment* environment) { Installed() = environment; }

// Reads the room session that is the instance at each call.
class LiveResultsFlowEnvironment::LiveRoom : public IResultsRoom {
public:
    // Not owned. Room sets it before handing the adapter out, and the methods below dereference it
    // without a check, so reach the adapter through Room and ask again after an await.
    ProductLobbySession* session = nullptr;

    std::string LobbyId() const override { return session->LobbyId(); }
    std::string LocalUser() const override { return session->LocalUser().Value; }
    std::uint64_t MembershipGeneration() const override { return session->MembershipGeneration(); }
    bool IsConnectInFlight() const override { return session->IsConnectInFlight(); }
    bool IsLeaveInFlight() const override { return session->IsLeaveInFlight(); }
    bool IsInLobby() const override { return session->IsInLobby(); }
    // Builds a new list of ids, so the caller's copy does not change when the roster does.
    std::vector<std::string> MemberIds() const override {
        std::vector<std::string> ids;
        for (const auto& member : session->GetMembers()) {
            ids.push_back(member.Member.Value);
        }
        return ids;
    }
    std::int32_t RosterSnapshotVersion() const override { return session->RosterSnapshotVersion(); }
    bool ResolveIsOwner() const override { return session->ResolveIsOwner(); }
    Platform::Async::Task<void> LeaveAsync(bool clearConnectIntent) override {
        return session->LeaveAsync(clearConnectIntent);
    }
    void MarkLocalMatchFinished() override { session->MarkLocalMatchFinished(); }
};

LiveResultsFlowEnvironment& LiveResultsFlowEnvironment::Shared() {
    static LiveResultsFlowEnvironment shared;
    return shared;
}

LiveResultsFlowEnvironment::LiveResultsFlowEnvironment() : _room(std::make_unique<LiveRoom>()) {}

// Defined here because destroying the unique_ptr needs the full LiveRoom type, which exists only
// in this file.
LiveResultsFlowEnvironment::~LiveResultsFlowEnvironment() = default;

bool LiveResultsFlowEnvironment::CompletePendingLogout() {
    return Hobnook::Save::SessionGuard::Instance().CompletePendingLogout();
}

void LiveResultsFlowEnvironment::NotifyAdsDestination(const std::string& destination) {
    (void)Hobnook::Telemetry::AdsFunnelContext::TryNotifyDestination(destination);
}

void LiveResultsFlowEnvironment::ReportReturnToLobbyPressed(const std::string& surface) {
    using Hobnook::Core::MatchResult;
    // Without a match record, stars and score are reported as 0 and the record's fields are not
    // read.
    const bool has = MatchResult::HasValue;
    Hobnook::Telemetry::AnalyticsEvents::TrackResultReturnToLobbyPressed(surface, has ? MatchResult::Stars : 0,
                                                                         has ? MatchResult::Score : 0);
}

bool LiveResultsFlowEnvironment::LastMatchWasSolo() const {
    return Hobnook::Net::Session::LobbySessionIntent::LastMatchWasSolo;
}

void LiveResultsFlowEnvironment::SetSoloIntent(const std::string& modeLabel) {
    Hobnook::Net::Session::LobbySessionIntent::SetSolo(modeLabel);
}

// The same adapter object is returned for every session, only repointed. A pointer kept from an
// earlier call therefore follows the newest session, and comparing two such pointers cannot reveal
// a change.
IResultsRoom* LiveResultsFlowEnvironment::Room() {
    _room->session = ProductLobbySession::Instance();
    return _room->session != nullptr ? _room.get() : nullptr;
}

// The session's own address, which differs between two sessions alive at once, unlike the
// adapter's address. It is meant for comparison only and is null when there is no session.
const void* LiveResultsFlowEnvironment::RoomKey() const { return ProductLobbySession::Instance(); }

void LiveResultsFlowEnvironment::ClearRoundSeries() { Hobnook::Gameplay::Kitchen::MatchRoundSession::Clear(); }

void LiveResultsFlowEnvironment::ClearMatchResult() { Hobnook::Core::MatchResult::Clear(); }

bool LiveResultsFlowEnvironment::HasRouter() const { return Hobnook::Core::SceneRouter::Instance() != nullptr; }

bool LiveResultsFlowEnvironment::IsBuildScene(const std::string& scene) const {
    return Hobnook::Core::SceneRouter::IsBuildScene(scene);
}

// False covers both a missing router and a refused load; HasRouter tells the two apart.
bool LiveResultsFlowEnvironment::LoadLobby() {
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    return router != nullptr && router->TryLoadLobby();
}

bool LiveResultsFlowEnvironment::LoadMainMenu() {
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    return router != nullptr && router->TryLoadMainMenu();
}

void LiveResultsFlowEnvironment::ShowMainMenu() { (void)UIManager::Instance().ShowMainMenu(); }

Platform::Async::Task<void> LiveResultsFlowEnvironment::Delay(std::chrono::milliseconds delay) {
    return Platform::Async::Delay(delay);
}

std::string LiveResultsFlowEnvironment::ApplicationVersion() const {
    return Platform::Engine::Application::Version();
}

}  // namespace HN::UI::Screens
