/*
 * Declares the results flow's environment as the running game provides it. The leave sequence
 * works against the interface alone, so a fake can be installed in its place without that code
 * changing. The room is reached through an adapter class nested here, which this object owns.
 */
#pragma once

#include <memory>

#include "ui/screens/results/IResultsFlowEnvironment.h"

namespace HN::UI::Screens {

// The running game's: SessionGuard, AdsFunnelContext and AnalyticsEvents,
// LobbySessionIntent, ProductLobbySession::Instance, MatchResult and
// MatchRoundSession, SceneRouter::Instance and the UI manager, and the main
// dispatcher's clock.
class LiveResultsFlowEnvironment : public IResultsFlowEnvironment {
public:
    static LiveResultsFlowEnvironment& Shared();
    LiveResultsFlowEnvironment();
    // Must be defined where LiveRoom is a complete type, since the unique_ptr below deletes it.
    ~LiveResultsFlowEnvironment() override;

    bool CompletePendingLogout() override;
    void NotifyAdsDestination(const std::string& destination) override;
    void ReportReturnToLobbyPressed(const std::string& surface) override;
    bool LastMatchWasSolo() const override;
    void SetSoloIntent(const std::string& modeLabel) override;
    IResultsRoom* Room() override;
    const void* RoomKey() const override;
    void ClearRoundSeries() override;
    void ClearMatchResult() override;
    bool HasRouter() const override;
    bool IsBuildScene(const std::string& scene) const override;
    // False means the load was refused; the leave sequence then logs it and gives Next back.
    bool LoadLobby() override;
    bool LoadMainMenu() override;
    void ShowMainMenu() override;
    Platform::Async::Task<void> Delay(std::chrono::milliseconds delay) override;
    std::string ApplicationVersion() const override;

private:
    class LiveRoom;
    std::unique_ptr<LiveRoom> _room;
};

}  // namespace HN::UI::Screens
