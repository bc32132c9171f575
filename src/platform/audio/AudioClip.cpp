#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace Platform::Audio {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : _name(std::move(name)), _lengthSeconds(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    // A negative or non-finite length would make a play never end or end before it began.
    const float length = std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), length));
}

}  // namespace Platform::Audio
