#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Component;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Feel {

// Squash-and-stretch and the short motions of kitchen items and player
// bodies, run as routines of the host (the feel service) on real time. One
// motion and one squash per transform; a running motion wins over a squash.
// Targets are tracked by identity, so a target destroyed mid-motion is
// noticed at its next step and its records dropped.
class FeelMotionRunner {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;
    using LogSink = std::function<void(const std::string&)>;

    explicit FeelMotionRunner(Platform::Engine::Component& host);

    void SetLogSink(LogSink sink) { _log = std::move(sink); }

    // Plays the key set on the target's local scale; it ends at scale one.
    void AnimateScale(Transform* target, SquashKeySet keys);

    void PlayPlateScaleIn(Transform* plate, float duration);
    void PlayPlateFoodHop(Transform* foodRoot, float height, float halfDuration);
    void PlayPartEntrance(Transform* part, const Vector3& restScale, float restLocalY, float duration);
    void PlayDestroyShrink(Transform* visual, float duration);
    void PlayPostAttachBounce(Transform* scaleTarget, float moveDuration);

    // Stops the target's motion and squash and snaps it to its recorded rest.
    void CancelMotion(Transform* target);
    bool HasActiveMotion(Transform* target);
    int GetTrackedMotionCount();
    void CancelAllMotion();

private:
    struct Tracked {
        Platform::Engine::Handle<Transform> target;
        Platform::Engine::RoutineHandle routine;
    };
    struct EntranceRest {
        Platform::Engine::Handle<Transform> target;
        Vector3 restScale;
        float restLocalY = 0.0f;
    };
    struct HopRest {
        Platform::Engine::Handle<Transform> target;
        float restLocalY = 0.0f;
    };

    using Routine = Platform::Engine::Routine;
    using TransformHandle = Platform::Engine::Handle<Transform>;

    bool BeginMotion(Transform* target, const char* label);
    void TrackMotion(const TransformHandle& target, Routine routine);
    void RemoveMotionKey(int id);
    void RemoveSquashKey(int id);
    void PruneDeadTracked();
    void Log(const char* label);

    Routine SquashRoutine(TransformHandle target, SquashKeySet keys);
    Routine PlateScaleInRoutine(TransformHandle plate, Vector3 rest, float duration);
    Routine PlateFoodHopRoutine(TransformHandle food, float rest, float height, float halfDuration);
    Routine PartEntranceRoutine(TransformHandle part, Vector3 restScale, float restY, float duration);
    Routine DestroyShrinkRoutine(TransformHandle visual, float duration);
    Routine PostAttachBounceRoutine(TransformHandle target, float half);
    Routine ScaleSegment(TransformHandle target, Vector3 from, Vector3 to, float duration, FeelEaseKind ease);

    Platform::Engine::Component& _host;
    LogSink _log;
    std::unordered_map<int, Tracked> _squashRoutines;
    std::unordered_map<int, Tracked> _motionRoutines;
    std::unordered_map<int, HopRest> _plateHopRestLocalY;
    std::unordered_map<int, EntranceRest> _partEntranceRest;
    std::vector<int> _deadKeyScratch;
};

}  // namespace Hobnook::Gameplay::Feel
