/*
 * Presents a base controller's clips with chosen ones swapped, keeping the base's order and count
 * so that its thresholds still match by index. The clip list is rebuilt from the base on each
 * call, so later changes to the base or to the overrides show up in the next evaluation. A null
 * base gives no clips and no definition.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include <algorithm>

namespace Platform::Anim {

// The name is built before the base pointer is moved, since base classes are initialised ahead of
// members.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : RuntimeAnimatorController(base != nullptr ? base->Name() + " (Override)" : "Override"), _base(std::move(base)) {}

void AnimatorOverrideController::SetOverride(const AnimationClipPtr& original, AnimationClipPtr replacement) {
    if (original == nullptr || _base == nullptr) {
        return;
    }
    const std::vector<AnimationClipPtr> baseClips = _base->AnimationClips();
    if (std::find(baseClips.begin(), baseClips.end(), original) == baseClips.end()) {
        return;
    }
    // Removing the old entry first keeps at most one per original, and makes a null replacement a
    // plain removal.
    std::erase_if(_overrides, [&original](const ClipOverride& entry) { return entry.first == original; });
    if (replacement != nullptr) {
        _overrides.emplace_back(original, std::move(replacement));
    }
}

// Null means no override, which cannot be confused with a stored entry because null replacements
// are never stored.
AnimationClipPtr AnimatorOverrideController::GetOverride(const AnimationClipPtr& original) const {
    for (const ClipOverride& entry : _overrides) {
        if (entry.first == original) {
            return entry.second;
        }
    }
    return nullptr;
}

std::vector<AnimatorOverrideController::ClipOverride> AnimatorOverrideController::GetOverrides() const {
    std::vector<ClipOverride> pairs;
    if (_base == nullptr) {
        return pairs;
    }
    for (const AnimationClipPtr& clip : _base->AnimationClips()) {
        pairs.emplace_back(clip, GetOverride(clip));
    }
    return pairs;
}

std::vector<AnimationClipPtr> AnimatorOverrideController::AnimationClips() const {
    std::vector<AnimationClipPtr> clips;
    if (_base == nullptr) {
        return clips;
    }
    for (const AnimationClipPtr& clip : _base->AnimationClips()) {
        const AnimationClipPtr replacement = GetOverride(clip);
        clips.push_back(replacement != nullptr ? replacement : clip);
    }
    return clips;
}

const AnimatorController* AnimatorOverrideController::Definition() const {
    // Forwarding lets an override sit on another override and still reach the controller that
    // holds the parameters.
    return _base != nullptr ? _base->Definition() : nullptr;
}

}  // namespace Platform::Anim
