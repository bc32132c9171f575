#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"

namespace Platform::Anim {

// A controller that plays its base controller's clips with some of them
// replaced; parameters and blend stay the base's.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    using ClipOverride = std::pair<AnimationClipPtr, AnimationClipPtr>;  // original, replacement

    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    const std::shared_ptr<const RuntimeAnimatorController>& Base() const { return _base; }
    // Replaces a clip of the base; a null replacement removes the override.
    // A clip the base does not use is ignored.
    void SetOverride(const AnimationClipPtr& original, AnimationClipPtr replacement);
    AnimationClipPtr GetOverride(const AnimationClipPtr& original) const;
    // One pair per clip of the base, in its order; the replacement is null when none.
    std::vector<ClipOverride> GetOverrides() const;

    std::vector<AnimationClipPtr> AnimationClips() const override;
    const AnimatorController* Definition() const override;

private:
    std::shared_ptr<const RuntimeAnimatorController> _base;
    std::vector<ClipOverride> _overrides;
};

}  // namespace Platform::Anim
