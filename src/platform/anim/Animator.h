#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/engine/Component.h"

namespace Platform::Anim {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Plays a controller's clips onto the bones below its object. Each frame (in
// Update, when active and enabled) it advances its clock by the frame's time
// step times Speed and writes the blended pose of the controller's clips onto
// the bones, found by the clips' paths below the animator's object. Float
// parameters come from the controller with its defaults; setting one the
// controller does not declare is ignored with a warning (once per name).
class Animator : public Platform::Engine::Component {
public:
    static std::int32_t StringToHash(const std::string& name);

    const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return _controller; }
    // Assigning a controller rebinds.
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorCullingMode CullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { _cullingMode = mode; }

    bool HasParameter(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves the parameter towards value as a spring settling in dampTime seconds.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetFloat(std::int32_t hash, float value);
    void SetFloat(std::int32_t hash, float value, float dampTime, float deltaTime);
    // 0 for a parameter the controller does not declare.
    float GetFloat(const std::string& name) const;
    float GetFloat(std::int32_t hash) const;

    // Back to the controller's defaults and the start of its clips. Bones are
    // looked up by path at each evaluation, so a changed model is followed.
    void Rebind();
    // Advances by deltaTime (0 samples the current time) and writes the pose.
    void Evaluate(float deltaTime);

    float PlaybackTime() const { return _time; }
    // The weight each clip had in the last pose, in the controller's clip order.
    const std::vector<float>& LastWeights() const { return _lastWeights; }
    int EvaluateCount() const { return _evaluations; }

    void Update() override;

private:
    struct Parameter {
        std::string name;
        float value = 0.0f;
        float velocity = 0.0f;
    };

    Parameter* FindParameter(const std::string& name);
    Parameter* FindParameter(std::int32_t hash);
    const Parameter* FindParameter(const std::string& name) const;
    void WarnMissing(const std::string& what);
    float ClipTime(const AnimationClip& clip) const;

    std::shared_ptr<RuntimeAnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    std::map<std::int32_t, Parameter> _parameters;
    std::set<std::string> _warned;
    float _time = 0.0f;
    std::vector<float> _lastWeights;
    int _evaluations = 0;
};

}  // namespace Platform::Anim
