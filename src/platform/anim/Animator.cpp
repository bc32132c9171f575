/*
 * Keeps a table of float parameters copied from the controller's definition and, on each
 * evaluation, turns the blend parameter into clip weights, samples the clips and writes the mixed
 * pose to the bones. Setting a controller rebinds, which refills the table and restarts the clock,
 * so values set earlier are lost. Parameters are keyed by the hash of their name, and the name and
 * hash overloads reach the same entry. Update feeds the engine's frame time into Evaluate, which
 * can also be called directly.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorMath.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform::Anim {

std::int32_t Animator::StringToHash(const std::string& name) {
    // 32-bit FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        // The xor comes before the multiply, which is what makes this the 1a variant; the order
        // and the unsigned wraparound must stay for hashes to keep their values.
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    _parameters.clear();
    _time = 0.0f;
    // Cleared before the null check, so an animator left without a controller reports no
    // parameters and no weights. The set of names already warned about is kept.
    _lastWeights.clear();
    const AnimatorController* definition = _controller != nullptr ? _controller->Definition() : nullptr;
    if (definition == nullptr) {
        return;
    }
    for (const auto& [name, value] : definition->Parameters()) {
        // Values are copied, so a parameter added to the controller later is unknown here until
        // the next Rebind.
        _parameters[StringToHash(name)] = Parameter{name, value, 0.0f};
    }
}

Animator::Parameter* Animator::FindParameter(std::int32_t hash) {
    const auto found = _parameters.find(hash);
    return found != _parameters.end() ? &found->second : nullptr;
}

Animator::Parameter* Animator::FindParameter(const std::string& name) { return FindParameter(StringToHash(name)); }

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    const auto found = _parameters.find(StringToHash(name));
    return found != _parameters.end() ? &found->second : nullptr;
}

void Animator::WarnMissing(const std::string& what) {
    // The insert succeeds only the first time, which limits a setter called every frame to one
    // warning. Hash callers pass "#" plus the number, so they are tracked apart from names.
    if (_warned.insert(what).second) {
        Platform::Engine::Log::Warning("Animator: parameter '" + what + "' does not exist", this);
    }
}

bool Animator::HasParameter(const std::string& name) const { return FindParameter(name) != nullptr; }

void Animator::SetFloat(const std::string& name, float value) {
    Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        WarnMissing(name);
        return;
    }
    // NaN and infinity are dropped and the old value stays. A direct set also clears the velocity,
    // so a later damped set starts from rest.
    if (std::isfinite(value)) {
        parameter->value = value;
        parameter->velocity = 0.0f;
    }
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        WarnMissing(name);
        return;
    }
    // The velocity is passed by reference and stored with the parameter, which lets the spring
    // continue smoothly over successive calls. A non-finite target leaves the value as it was.
    parameter->value = AnimatorMath::DampTowards(parameter->value, value, parameter->velocity, dampTime, deltaTime);
}

void Animator::SetFloat(std::int32_t hash, float value) {
    Parameter* parameter = FindParameter(hash);
    if (parameter == nullptr) {
        WarnMissing("#" + std::to_string(hash));
        return;
    }
    // Goes through the name overload so that the finite check and the velocity reset live in one
    // place.
    SetFloat(parameter->name, value);
}

void Animator::SetFloat(std::int32_t hash, float value, float dampTime, float deltaTime) {
    Parameter* parameter = FindParameter(hash);
    if (parameter == nullptr) {
        WarnMissing("#" + std::to_string(hash));
        return;
    }
    SetFloat(parameter->name, value, dampTime, deltaTime);
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter != nullptr ? parameter->value : 0.0f;
}

float Animator::GetFloat(std::int32_t hash) const {
    const auto found = _parameters.find(hash);
    return found != _parameters.end() ? found->second.value : 0.0f;
}

float Animator::ClipTime(const AnimationClip& clip) const {
    const float length = clip.LengthSeconds();
    if (!clip.Looping() || length <= 0.0f) {
        return _time;
    }
    const float wrapped = std::fmod(_time, length);
    // fmod keeps the sign of the clock, which runs backwards at negative speed: -0.25 in a
    // one-second clip becomes 0.75.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

void Animator::Evaluate(float deltaTime) {
    ++_evaluations;
    // A non-finite step is skipped because adding it would spoil the clock until the next Rebind.
    // The pose is still written at the current time.
    if (std::isfinite(deltaTime)) {
        _time += deltaTime * _speed;
    }
    const AnimatorController* definition = _controller != nullptr ? _controller->Definition() : nullptr;
    if (definition == nullptr) {
        _lastWeights.clear();
        return;
    }
    const std::vector<AnimationClipPtr> clips = _controller->AnimationClips();
    std::vector<float> weights(clips.size(), 0.0f);
    // Weights and clips are matched by index, so blending needs one threshold per clip. Without
    // that, or without a blend parameter, the first clip gets the full weight.
    if (!definition->BlendParameter().empty() && definition->Thresholds().size() == clips.size()) {
        weights = AnimatorMath::BlendWeights(definition->Thresholds(), GetFloat(definition->BlendParameter()));
    } else if (!weights.empty()) {
        weights.front() = 1.0f;
    }
    _lastWeights = weights;

    // Blend the clips' poses bone by bone: each clip pulls the running pose
    // towards its own by its share of the weight seen so far.
    struct Blended {
        BonePose pose;
        float weight = 0.0f;
        Vector3 position;
        float positionWeight = 0.0f;
    };
    std::map<std::string, Blended> blended;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (weights[i] <= 0.0f || clips[i] == nullptr) {
            continue;
        }
        for (const auto& [path, pose] : clips[i]->Evaluate(ClipTime(*clips[i]))) {
            Blended& bone = blended[path];
            // The sum must grow before the Slerp. With weights 0.5 and 0.5, the first clip's share
            // is 0.5 / 0.5 = 1, which replaces the initial rotation entirely, and the second's is
            // 0.5 / 1.0, which goes halfway.
            bone.weight += weights[i];
            bone.pose.localRotation =
                Quaternion::Slerp(bone.pose.localRotation, pose.localRotation, weights[i] / bone.weight);
            if (pose.localPosition) {
                bone.position += *pose.localPosition * weights[i];
                // Positions have their own weight sum because a key may carry no position. A lone
                // clip at weight 0.25 with height 2 adds 0.5, and dividing by 0.25 below gives 2
                // again.
                bone.positionWeight += weights[i];
            }
        }
    }
    Platform::Engine::Transform& root = GetTransform();
    for (const auto& [path, bone] : blended) {
        // An empty path means the animator's own object. Paths with no matching bone are skipped,
        // so a clip can drive a model that lacks some bones.
        Platform::Engine::Transform* target = path.empty() ? &root : root.Find(path);
        if (target == nullptr) {
            continue;
        }
        target->SetLocalRotation(bone.pose.localRotation);
        // With no position from any contributing clip, the bone keeps its current one and the
        // division by zero is avoided.
        if (bone.positionWeight > 0.0f) {
            target->SetLocalPosition(bone.position * (1.0f / bone.positionWeight));
        }
    }
}

void Animator::Update() { Evaluate(Platform::Engine::Time::DeltaTime()); }

}  // namespace Platform::Anim
