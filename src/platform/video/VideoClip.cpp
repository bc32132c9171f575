#include "platform/video/VideoClip.h"

#include <cmath>
#include <utility>


namespace Platform::Video {

namespace {

float PositiveOr(float value, float fallback) { return std::isfinite(value) && value > 0.0f ? value : fallback; }

}  // namespace

VideoClip::VideoClip(std::string name, const Facts& facts) : _name(std::move(name)), _facts(facts) {
    // A clip's facts come from a file's header; nonsense there must not make
    // a player divide by zero or never end.
    _facts.lengthSeconds = PositiveOr(facts.lengthSeconds, 0.0f);
    _facts.frameRate = PositiveOr(facts.frameRate, 30.0f);
    _facts.width = facts.width > 0 ? facts.width : 1;
    _facts.height = facts.height > 0 ? facts.height : 1;
    _facts.audioTrackCount = facts.audioTrackCount > 0 ? facts.audioTrackCount : 0;
}

std::shared_ptr<VideoClip> VideoClip::Create(std::string name, const Facts& facts) {
    return std::shared_ptr<VideoClip>(new VideoClip(std::move(name), facts));
}

long long VideoClip::FrameCount() const {
    return static_cast<long long>(std::ceil(static_cast<double>(_facts.lengthSeconds) * _facts.frameRate));
}

}  // namespace Platform::Video
