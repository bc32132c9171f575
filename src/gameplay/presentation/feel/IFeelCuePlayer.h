#pragma once

#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Feel {

// Where the effects send their sounds: the audio service installs itself
// when it starts. Without one, effects are silent.
class IFeelCuePlayer {
public:
    virtual ~IFeelCuePlayer() = default;

    virtual void PlayCue(Audio::AudioCueId cue) = 0;
    virtual void PlayCueAt(Audio::AudioCueId cue, const Platform::Engine::Vector3& position) = 0;

    // The installed player, or null.
    static IFeelCuePlayer* Current();
    // Null uninstalls. The caller keeps ownership and uninstalls before it goes.
    static void Install(IFeelCuePlayer* player);
};

}  // namespace Hobnook::Gameplay::Feel
