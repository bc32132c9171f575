#pragma once

// The HUD on a test canvas with a counting sound player, and frames of a
// fixed length on the manual clock.

#include <vector>

#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/Runtime.h"
#include "ui/screens/hud/GameHudTestScene.h"

namespace HN::UI::Screens::Testing {

class CountingCuePlayer : public Hobnook::Gameplay::Feel::IFeelCuePlayer {
public:
    std::vector<Hobnook::Gameplay::Audio::AudioCueId> played;
    void PlayCue(Hobnook::Gameplay::Audio::AudioCueId cue) override { played.push_back(cue); }
    void PlayCueAt(Hobnook::Gameplay::Audio::AudioCueId cue, const Platform::Engine::Vector3&) override {
        played.push_back(cue);
    }
    int Count(Hobnook::Gameplay::Audio::AudioCueId cue) const {
        int count = 0;
        for (auto each : played) {
            count += each == cue ? 1 : 0;
        }
        return count;
    }
};

class HudOverlayTestScene : public GameHudTestScene {
protected:
    static constexpr float Step = 0.05f;

    void SetUp() override {
        GameHudTestScene::SetUp();
        Hobnook::Gameplay::Feel::IFeelCuePlayer::Install(&cues);
    }
    void TearDown() override {
        Hobnook::Gameplay::Feel::IFeelCuePlayer::Install(nullptr);
        runtime.SetTimeScale(1.0f);
        GameHudTestScene::TearDown();
    }

    // Frames of Step seconds for about that long; each frame's check runs after it.
    template <typename Check>
    void RunFor(float seconds, Check check) {
        const int frames = static_cast<int>(seconds / Step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame(Step);
            check();
        }
    }
    void RunFor(float seconds) {
        RunFor(seconds, [] {});
    }

    CountingCuePlayer cues;
};

}  // namespace HN::UI::Screens::Testing
