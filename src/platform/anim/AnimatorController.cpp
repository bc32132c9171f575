/*
 * Adds each clip together with its threshold, so both lists keep equal length and order, and
 * declares a missing blend parameter with default 0.
 */
#include "platform/anim/AnimatorController.h"

#include <utility>

namespace Platform::Anim {

void AnimatorController::AddClip(AnimationClipPtr clip, float threshold) {
    _clips.push_back(std::move(clip));
    _thresholds.push_back(threshold);
}

void AnimatorController::SetBlendParameter(const std::string& name) {
    _blendParameter = name;
    if (!name.empty() && !HasParameter(name)) {
        AddParameter(name);
    }
}

}  // namespace Platform::Anim
