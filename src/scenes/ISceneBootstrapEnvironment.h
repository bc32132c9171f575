#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/lobby/RosterMember.h"

namespace Platform::Engine {
class GameObject;
}
namespace Hobnook::Net::Session {
class RoomIntentCoordinator;
}

namespace Hobnook::Core {

// What the "MainMenu" and "Lobby" bootstraps and the level loader reach:
// the scene router, the session orchestrator and its room flow, the room
// session's pending notice, the UI manager and the ads funnel. The live
// form (LiveSceneBootstrapEnvironment) reaches the running game's.
class ISceneBootstrapEnvironment {
public:
    virtual ~ISceneBootstrapEnvironment() = default;

    // ---- the scene router
    virtual bool HasRouter() const = 0;
    virtual bool IsBuildScene(const std::string& scene) const = 0;
    virtual bool TryLoad(const std::string& scene) = 0;
    virtual bool TryLoadMainMenu() = 0;
    virtual std::string SceneNameForLevel(int levelNumber) const = 0;

    // ---- the session orchestrator and its room flow
    virtual bool HasOrchestrator() const = 0;
    virtual void SetLevelSceneLoader(std::function<void(int levelNumber)> loader) = 0;
    // None outside a room flow.
    virtual Net::Session::RoomIntentCoordinator* Room() const = 0;
    virtual std::string CurrentRoomCode() const = 0;
    virtual bool IsLocalReady() const = 0;
    virtual bool IsSingleplay() const = 0;
    virtual std::vector<Net::Lobby::RosterMember> Roster() const = 0;
    virtual void OnReenteredLobby() = 0;

    // ---- the room session
    // The room session exists (the composition root makes it); false when it could not be made.
    virtual bool EnsureProductLobbySession() = 0;
    // Hands a notice the room session left for the menu to the handler, once.
    virtual void ConsumePendingDisconnectToast(const std::function<void(const std::string&)>& handler) = 0;

    // ---- UI
    virtual Platform::Engine::GameObject* ShowMainMenu() = 0;
    // Builds a registered screen and makes it the current one; none when it is not registered.
    virtual Platform::Engine::GameObject* ShowScreenByName(const std::string& screen) = 0;
    virtual void ShowToast(const std::string& text, float seconds) = 0;

    // ---- analytics
    virtual void NotifyAdsDestination(const std::string& destination) = 0;
};

}  // namespace Hobnook::Core
