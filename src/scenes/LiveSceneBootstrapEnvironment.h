#pragma once

#include "scenes/ISceneBootstrapEnvironment.h"

namespace Hobnook::Core {

// The bootstraps' surroundings in a running game: the live scene router,
// the persistent session orchestrator and room session, the UI manager,
// toasts through Utils and the ads funnel.
class LiveSceneBootstrapEnvironment : public ISceneBootstrapEnvironment {
public:
    static LiveSceneBootstrapEnvironment& Shared();

    // The environment the bootstraps use; null restores the live one. It must outlive its use.
    static void Install(ISceneBootstrapEnvironment* environment);
    static ISceneBootstrapEnvironment& Current();

    bool HasRouter() const override;
    bool IsBuildScene(const std::string& scene) const override;
    bool TryLoad(const std::string& scene) override;
    bool TryLoadMainMenu() override;
    std::string SceneNameForLevel(int levelNumber) const override;

    bool HasOrchestrator() const override;
    void SetLevelSceneLoader(std::function<void(int levelNumber)> loader) override;
    Net::Session::RoomIntentCoordinator* Room() const override;
    std::string CurrentRoomCode() const override;
    bool IsLocalReady() const override;
    bool IsSingleplay() const override;
    std::vector<Net::Lobby::RosterMember> Roster() const override;
    void OnReenteredLobby() override;

    bool EnsureProductLobbySession() override;
    void ConsumePendingDisconnectToast(const std::function<void(const std::string&)>& handler) override;

    Platform::Engine::GameObject* ShowMainMenu() override;
    Platform::Engine::GameObject* ShowScreenByName(const std::string& screen) override;
    void ShowToast(const std::string& text, float seconds) override;

    void NotifyAdsDestination(const std::string& destination) override;
};

}  // namespace Hobnook::Core
