#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// The room session as the results see it after a match.
class IResultsRoom {
public:
    virtual ~IResultsRoom() = default;
    virtual std::string LobbyId() const = 0;
    virtual std::string LocalUser() const = 0;
    virtual std::uint64_t MembershipGeneration() const = 0;
    virtual bool IsConnectInFlight() const = 0;
    virtual bool IsLeaveInFlight() const = 0;
    virtual bool IsInLobby() const = 0;
    // The member ids of the current lobby (empty without one).
    virtual std::vector<std::string> MemberIds() const = 0;
    virtual std::int32_t RosterSnapshotVersion() const = 0;
    virtual bool ResolveIsOwner() const = 0;
    virtual Platform::Async::Task<void> LeaveAsync(bool clearConnectIntent) = 0;
    virtual void MarkLocalMatchFinished() = 0;
};

// Everything a leave from the results reaches outside the screens: the
// deferred logout, the ad funnel, the connect intent, the room session, the
// match record and round series, the scene router and the UI manager, and
// the clock of the party check. The live form (LiveResultsFlowEnvironment)
// reaches the running game's; tests install a fake.
class IResultsFlowEnvironment {
public:
    virtual ~IResultsFlowEnvironment() = default;

    // A logout deferred until the match end was pending and is now carried out.
    virtual bool CompletePendingLogout() = 0;
    virtual void NotifyAdsDestination(const std::string& destination) = 0;
    // The co-op screen's press report, with the match record's stars and score.
    virtual void ReportReturnToLobbyPressed(const std::string& surface) = 0;

    virtual bool LastMatchWasSolo() const = 0;
    virtual void SetSoloIntent(const std::string& modeLabel) = 0;

    // The room session, or none. Its key tells two sessions apart across awaits.
    virtual IResultsRoom* Room() = 0;
    virtual const void* RoomKey() const = 0;

    virtual void ClearRoundSeries() = 0;
    virtual void ClearMatchResult() = 0;

    virtual bool HasRouter() const = 0;
    virtual bool IsBuildScene(const std::string& scene) const = 0;
    // False when the router refused the load (one already running, or the scene not in the build).
    virtual bool LoadLobby() = 0;
    virtual bool LoadMainMenu() = 0;
    // Without a router: the main menu screen.
    virtual void ShowMainMenu() = 0;

    virtual Platform::Async::Task<void> Delay(std::chrono::milliseconds delay) = 0;
    virtual std::string ApplicationVersion() const = 0;
};

// Which environment the results use: the installed one, else the live one.
class ResultsFlowEnvironment {
public:
    static IResultsFlowEnvironment& Current();
    // Null restores the live one; it must outlive its use.
    static void Install(IResultsFlowEnvironment* environment);
};

}  // namespace HN::UI::Screens
