#pragma once

#include "platform/engine/Component.h"

namespace Hobnook::Core {

// The "MainMenu" scene's component: on start it installs the level loader,
// the map editor's return handlers, puts up the main menu screen, shows the
// room session's pending notice once, and resumes editor navigation left
// pending by a test play.
class MainMenuSceneBootstrap : public Platform::Engine::Component {
public:
    static constexpr float PendingToastSeconds = 3.0f;

    void Start() override;
};

}  // namespace Hobnook::Core
