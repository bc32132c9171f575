#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"

namespace Platform::Anim {

// A base controller: its float parameters with their defaults and its clips.
// With a blend parameter the clips form a one-dimensional blend, each clip at
// its threshold (thresholds rise in clip order); without one the first clip plays.
class AnimatorController : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name) : RuntimeAnimatorController(std::move(name)) {}

    void AddParameter(const std::string& name, float defaultValue = 0.0f) { _parameters[name] = defaultValue; }
    const std::map<std::string, float>& Parameters() const { return _parameters; }
    bool HasParameter(const std::string& name) const { return _parameters.count(name) != 0; }

    void AddClip(AnimationClipPtr clip, float threshold = 0.0f);
    const std::vector<float>& Thresholds() const { return _thresholds; }
    // The parameter is added when missing.
    void SetBlendParameter(const std::string& name);
    const std::string& BlendParameter() const { return _blendParameter; }

    std::vector<AnimationClipPtr> AnimationClips() const override { return _clips; }
    const AnimatorController* Definition() const override { return this; }

private:
    std::map<std::string, float> _parameters;
    std::vector<AnimationClipPtr> _clips;
    std::vector<float> _thresholds;
    std::string _blendParameter;
};

}  // namespace Platform::Anim
