#pragma once

#include <vector>

#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/audio/AudioClip.h"

namespace Hobnook::Gameplay::Audio {

// The clips a cue plays from, and how loud. Any clip may be missing; a volume
// of 0 or below plays as 1.
struct AudioCueBinding {
    AudioCueId id = AudioCueId::None;
    std::vector<Platform::Audio::AudioClipPtr> clips;
    float volume = 1.0f;
};

}  // namespace Hobnook::Gameplay::Audio
