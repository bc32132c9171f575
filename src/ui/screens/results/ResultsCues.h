#pragma once

#include <functional>

#include "gameplay/presentation/cues/AudioCueId.h"

namespace HN::UI::Screens {

// The results screens' sounds: through the audio service when it exists,
// or through a player that replaces it (a test's listener).
class ResultsCues {
public:
    using Player = std::function<void(Hobnook::Gameplay::Audio::AudioCueId)>;

    static void Play(Hobnook::Gameplay::Audio::AudioCueId cue);
    // Empty restores the audio service.
    static void SetPlayer(Player player);
};

}  // namespace HN::UI::Screens
