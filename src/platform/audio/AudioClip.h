#pragma once

#include <memory>
#include <string>

namespace Platform::Audio {

// A sound asset. Headless, a clip is its name and its length: nothing is
// decoded, but plays last as long as the clip would sound.
class AudioClip {
public:
    static constexpr float DefaultLengthSeconds = 1.0f;

    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds = DefaultLengthSeconds);

    const std::string& Name() const { return _name; }
    float LengthSeconds() const { return _lengthSeconds; }

private:
    AudioClip(std::string name, float lengthSeconds);

    std::string _name;
    float _lengthSeconds;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Platform::Audio
