#pragma once

#include <memory>
#include <string>

namespace Platform::Video {

// A video asset. Headless it is its name, length, frame rate, picture size
// and audio track count: nothing is decoded, but a player walks its frames.
class VideoClip {
public:
    struct Facts {
        float lengthSeconds = 1.0f;
        float frameRate = 30.0f;
        int width = 512;
        int height = 512;
        int audioTrackCount = 1;
    };

    static std::shared_ptr<VideoClip> Create(std::string name, const Facts& facts);
    static std::shared_ptr<VideoClip> Create(std::string name) { return Create(std::move(name), Facts{}); }

    const std::string& Name() const { return _name; }
    float LengthSeconds() const { return _facts.lengthSeconds; }
    float FrameRate() const { return _facts.frameRate; }
    long long FrameCount() const;
    int Width() const { return _facts.width; }
    int Height() const { return _facts.height; }
    int AudioTrackCount() const { return _facts.audioTrackCount; }

private:
    VideoClip(std::string name, const Facts& facts);

    std::string _name;
    Facts _facts;
};

using VideoClipPtr = std::shared_ptr<VideoClip>;

}  // namespace Platform::Video
