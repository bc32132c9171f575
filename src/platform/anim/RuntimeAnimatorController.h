#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace Platform::Anim {

class AnimatorController;

// What an animator plays: a base controller or an override of one.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The clips played, in the base controller's order, replacements applied.
    virtual std::vector<AnimationClipPtr> AnimationClips() const = 0;
    // The controller whose parameters and blend this one uses; null when none.
    virtual const AnimatorController* Definition() const = 0;

protected:
    explicit RuntimeAnimatorController(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

}  // namespace Platform::Anim
