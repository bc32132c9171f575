/*
 * Stands in for the scene bootstrap's surroundings: a room, a lobby screen and the environment
 * that ties them together. Tests set the public fields to choose the answers, run the bootstrap
 * code, then read back what was recorded. Loads, shown screens, lobby re-entry and ad destinations
 * share one journal, so their relative order can be checked, while toasts are kept apart.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/session/RoomIntentCoordinator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "scenes/ISceneBootstrapEnvironment.h"
#include "ui/screens/lobby/ILobbyRosterView.h"

namespace Hobnook::Core::Testing {

// The room flow's room as a test sets it.
class FakeRoom : public Net::Session::RoomIntentCoordinator {
public:
    // Doubles as the lobby state: an empty id means no active lobby, which is also what Leave
    // brings about.
    std::string roomId = "room-1";
    Net::Lobby::GameMode mode = Net::Lobby::GameMode::TwoPlayers;
    std::vector<Net::Lobby::RosterMember> rows;
    int reentered = 0;

    bool HasActiveLobby() const override { return !roomId.empty(); }
    std::string RoomId() const override { return roomId; }
    std::string RoomCode() const override { return "ABC123"; }
    bool IsLocalReady() const override { return false; }
    bool IsSingleplay() const override { return mode == Net::Lobby::GameMode::Singleplay; }
    void Leave() override { roomId.clear(); }
    void ReenterLobby() override { ++reentered; }
    Net::Lobby::GameMode Mode() const override { return mode; }
    std::vector<Net::Lobby::RosterMember> Roster() const override { return rows; }
};

// A lobby screen that writes down what it was told.
class FakeLobbyScreen : public Platform::Engine::Component, public ILobbyRosterView {
public:
    std::string roomId;
    // Stays -1 until a slot count is set, which tells "never called" from a count of 0.
    int slotCount = -1;
    std::vector<std::string> seats;  // per slot: "name character ready host" or "cleared"
    std::string readyText;

    void SetRoomId(const std::string& code) override { roomId = code; }
    void SetVisibleSlotCount(int count) override {
        // Wipes all seats, so an empty string afterwards means the slot has not been written since
        // the count was last set.
        slotCount = count;
        seats.assign(static_cast<std::size_t>(count), "");
    }
    void SetPlayerOutfitSlot(int index, const Seat& seat) override {
        // A ready host named Ann with character c1 reads "Ann c1 ready host"; flags that are off
        // leave no gap.
        Write(index, seat.name + " " + seat.characterId + (seat.ready ? " ready" : "") + (seat.host ? " host" : ""));
    }
    void ClearPlayerSlot(int index) override { Write(index, "cleared"); }
    void SetReadyButtonText(const std::string& text) override { readyText = text; }

private:
    void Write(int index, std::string text) {
        // Writes outside the visible slots are dropped, including any made before a slot count is
        // set, when seats is still empty.
        if (index >= 0 && index < static_cast<int>(seats.size())) {
            seats[static_cast<std::size_t>(index)] = std::move(text);
        }
    }
};

class FakeSceneBootstrapEnvironment : public ISceneBootstrapEnvironment {
public:
    bool router = true;
    // Levels 1 and 2 are listed; SceneNameForLevel(3) gives "Level_1_1_3", which IsBuildScene
    // rejects unless a test adds it.
    std::vector<std::string> buildScenes{"MainMenu", "Lobby", "Results", "Level_1_1_1", "Level_1_1_2"};
    bool orchestrator = true;
    // Not owned. While it is null, the room code and roster are empty and single play is false.
    FakeRoom* room = nullptr;
    bool localReady = false;
    std::vector<std::string> pendingToasts;
    bool lobbyScreenRegistered = true;

    // Keeps the loader the code under test hands in, so a test can call it with a level number
    // itself.
    std::function<void(int)> levelLoader;
    std::vector<std::string> journal;
    std::vector<std::string> toasts;
    // The screen made by the latest successful ShowScreenByName, null before that. It is a
    // component of the returned root, so it must not be used once that object is gone.
    FakeLobbyScreen* lobbyScreen = nullptr;

    bool HasRouter() const override { return router; }
    bool IsBuildScene(const std::string& scene) const override {
        for (const std::string& name : buildScenes) {
            if (name == scene) {
                return true;
            }
        }
        return false;
    }
    bool TryLoad(const std::string& scene) override {
        // Records the request and succeeds without consulting buildScenes.
        journal.push_back("load " + scene);
        return true;
    }
    bool TryLoadMainMenu() override {
        journal.push_back("load MainMenu");
        return true;
    }
    std::string SceneNameForLevel(int levelNumber) const override {
        return "Level_1_1_" + std::to_string(levelNumber);
    }

    bool HasOrchestrator() const override { return orchestrator; }
    void SetLevelSceneLoader(std::function<void(int)> loader) override { levelLoader = std::move(loader); }
    Net::Session::RoomIntentCoordinator* Room() const override { return room; }
    std::string CurrentRoomCode() const override { return room != nullptr ? room->RoomCode() : std::string(); }
    bool IsLocalReady() const override { return localReady; }
    bool IsSingleplay() const override { return room != nullptr && room->IsSingleplay(); }
    std::vector<Net::Lobby::RosterMember> Roster() const override {
        return room != nullptr ? room->rows : std::vector<Net::Lobby::RosterMember>{};
    }
    void OnReenteredLobby() override {
        journal.push_back("reentered lobby");
        if (room != nullptr) {
            room->ReenterLobby();
        }
    }

    bool EnsureProductLobbySession() override { return true; }
    void ConsumePendingDisconnectToast(const std::function<void(const std::string&)>& handler) override {
        if (pendingToasts.empty()) {
            return;
        }
        // Hands over one toast per call, oldest first. It is copied and removed before the handler
        // runs, so a handler that asks again gets the next one.
        const std::string text = pendingToasts.front();
        pendingToasts.erase(pendingToasts.begin());
        handler(text);
    }

    Platform::Engine::GameObject* ShowMainMenu() override {
        journal.push_back("show main menu");
        return nullptr;
    }
    Platform::Engine::GameObject* ShowScreenByName(const std::string& screen) override {
        journal.push_back("show " + screen);
        // The request is already in the journal by now, so a test can see that the screen was
        // asked for even though none came back.
        if (!lobbyScreenRegistered) {
            return nullptr;
        }
        Platform::Engine::GameObject* root = Platform::Engine::GameObject::Create(screen);
        lobbyScreen = root->AddComponent<FakeLobbyScreen>();
        return root;
    }
    void ShowToast(const std::string& text, float seconds) override {
        // The cast cuts fractions: 2.5 seconds is recorded as "2s".
        toasts.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + "s");
    }
    void NotifyAdsDestination(const std::string& destination) override { journal.push_back("ads " + destination); }
};

}  // namespace Hobnook::Core::Testing
