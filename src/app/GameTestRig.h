#pragma once

// A game for the app's tests: a runtime on a manual clock and a Game whose
// services stay in memory (preferences, save, the online services' in-process
// world, a scripted HTTP client, a recording analytics service).

#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/analytics/RecordingAnalyticsSdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StartupPhases.h"
#include "platform/engine/TestFolder.h"
#include "platform/eos/EosBackendSetting.h"
#include "platform/http/FakeHttpClient.h"
#include "save/MemorySaveFileSystem.h"

namespace Hobnook::App::Testing {

class GameTestRig {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    std::unique_ptr<Platform::Engine::Runtime> runtime = std::make_unique<Platform::Engine::Runtime>(clock);
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> preferences =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    Platform::Http::FakeHttpClient http;
    Platform::Analytics::RecordingAnalyticsSdk analytics;
    // The game's data folder (the device id and anything else it keeps on
    // disk): private to this rig, never the player's own.
    Platform::Engine::TestFolder dataFolder;

    GameTestRig() {
        Platform::Engine::StartupPhases::Clear();
        preferences->SetString(Platform::Eos::EosBackendSetting::KindKey,
                               Platform::Eos::EosBackendSetting::InProcessValue);
    }
    ~GameTestRig() {
        game.reset();
        runtime.reset();
        Platform::Engine::StartupPhases::Clear();
        Platform::Engine::Application::Reset();
        Platform::Engine::ApplicationPaths::Reset();
    }

    GameSettings Settings() {
        GameSettings settings;
        settings.preferences = preferences;
        settings.saveFiles = std::make_shared<Save::MemorySaveFileSystem>();
        settings.http = &http;
        settings.analytics = &analytics;
        settings.persistentDataPath = dataFolder.Path();
        return settings;
    }
    Game& Make(GameSettings settings) {
        game = std::make_unique<Game>(*runtime, std::move(settings));
        return *game;
    }
    Game& Make() { return Make(Settings()); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FrameSeconds);
            runtime->RunFrame();
        }
    }

    std::unique_ptr<Game> game;
};

}  // namespace Hobnook::App::Testing
