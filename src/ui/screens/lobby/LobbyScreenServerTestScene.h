#pragma once

// The lobby test scene against a real dev server process over loopback
// sockets: the players' room sessions talk to it, and each frame waits a
// little for its replies.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "devserver/testing/DevServerProcess.h"
#include "platform/eos/DevServerBackend.h"
#include "ui/screens/lobby/LobbyScreenTestScene.h"

namespace HN::UI::Screens::Testing {

class LobbyScreenServerTestScene : public LobbyScreenTestScene {
protected:
    void SetUp() override {
        LobbyScreenTestScene::SetUp();
        ASSERT_TRUE(server.IsRunning()) << "the dev server did not start";
    }
    Player& AddServerPlayer(const std::string& name) {
        return AddPlayer(name, std::make_unique<Platform::Eos::DevServerBackend>(server.Port()));
    }
    // The server answers in its own process: each frame waits for its next
    // arrival, at most a few milliseconds.
    void AfterFrame() override {
        for (Player& player : players) {
            if (player.backend->WaitForIncoming(std::chrono::milliseconds(2))) {
                break;
            }
        }
    }

    Hobnook::DevServer::Testing::DevServerProcess server;
};

}  // namespace HN::UI::Screens::Testing
