#pragma once

// Shared by the emote tests: a runtime on a manual clock, a main camera
// looking down +z from (0, 2, -10) on a 1500 x 700 screen, and sheets served
// from memory (a key listed in missing has none).

#include <map>
#include <memory>
#include <set>
#include <string>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "gameplay/player/emotes/EmoteSheet.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Screen.h"

namespace Hobnook::Gameplay::Emotes::Testing {

inline void ServeSheetsFromMemory(std::map<std::string, int>& loads, const std::set<std::string>& missing) {
    EmoteSheet::SetLoaders(
        [&loads, &missing](const std::string& path) -> std::shared_ptr<Platform::Render::Texture2D> {
            ++loads[path];
            if (missing.count(path) != 0) {
                return nullptr;
            }
            return std::make_shared<Platform::Render::Texture2D>(256, 256);
        },
        {});
}

class EmoteScene {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    EmoteScene() : clock(std::make_shared<Platform::Engine::ManualClock>()), runtime(clock) {
        Platform::UI::Canvas::Screen::Set(1500.0f, 700.0f);
        Platform::Render::Camera::SetScreenSize(1500, 700);
        EmoteBubbleService::ResetStatics();
        ServeSheetsFromMemory(loads, missing);
        Platform::Engine::GameObject* eye = Platform::Engine::GameObject::Create("Main Camera");
        eye->SetTag(Platform::Render::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
        camera = eye->AddComponent<Platform::Render::Camera>();
    }
    ~EmoteScene() {
        EmoteBubbleService::ResetStatics();
        EmoteSheet::SetLoaders({}, {});
        Platform::UI::Canvas::Screen::Reset();
    }

    // A player at a place; outside a network its emote anchor is 2.25 above it.
    Player::PlayerController* Player(const Platform::Engine::Vector3& position) {
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("Player");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<Player::PlayerController>();
    }

    void Frames(int count, float seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            runtime.RunFrame();
        }
    }

    std::map<std::string, int> loads;
    std::set<std::string> missing;
    std::shared_ptr<Platform::Engine::ManualClock> clock;
    Platform::Engine::Runtime runtime;
    Platform::Render::Camera* camera = nullptr;
};

}  // namespace Hobnook::Gameplay::Emotes::Testing
