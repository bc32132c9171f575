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
    using DustRingSink = std::function<void(const Vector3&)>;

    // Adding parts to a stacked dish: the parts above the insert lift, the new
    // parts drop in, the lifted ones settle, then the extra parts of a
    // completed dish drop in. The lists are index-aligned with their rests; a
    // missing rest lets the part's current pose stand in.
    struct AssemblyInsert {
        Transform* driver = nullptr;
        std::vector<Transform*> liftParts;
        std::vector<float> liftRestYs;
        std::vector<Transform*> newParts;
        std::vector<Vector3> newRestScales;
        std::vector<float> newRestYs;
        std::vector<Transform*> extraParts;
        std::vector<Vector3> extraRestScales;
        std::vector<float> extraRestYs;
        float liftHeight = FeelMotionMath::DefaultAssemblyLiftHeight;
        float entranceDuration = FeelMotionMath::DefaultPartEntranceDuration;
        float liftHalfDuration = FeelMotionMath::DefaultAssemblyLiftHalfDuration;
        std::function<void()> onComplete;
        float newDropOffset = FeelMotionMath::DefaultNewPartDropOffset;
        float extraDropOffset = FeelMotionMath::DefaultExtraPartDropOffset;
        // Negative: as long as the new parts' entrance.
        float extraEntranceDuration = FeelMotionMath::DefaultExtraEntranceDuration;
    };

    explicit FeelMotionRunner(Platform::Engine::Component& host);

    void SetLogSink(LogSink sink) { _log = std::move(sink); }
    void SetDustRingSink(DustRingSink sink) { _dustRing = std::move(sink); }

    // Plays the key set on the target's local scale; it ends at scale one.
    void AnimateScale(Transform* target, SquashKeySet keys);

    void PlayPlateScaleIn(Transform* plate, float duration);
    void PlayPlateFoodHop(Transform* foodRoot, float height, float halfDuration);
    void PlayPartEntrance(Transform* part, const Vector3& restScale, float restLocalY, float duration);
    void PlayDestroyShrink(Transform* visual, float duration);
    void PlayPostAttachBounce(Transform* scaleTarget, float moveDuration);
    // A hop along a parabola from start to end; a missing scale target means the move target.
    void PlayAttachJump(Transform* moveTarget, const Vector3& start, const Vector3& end, float duration, float peak,
                        bool dustRing, Transform* scaleTarget, bool postBounce);
    // With no live driver the completion runs at once and nothing moves. A
    // completion runs once however the insert ends; one that throws is dropped.
    void PlayAssemblyInsert(AssemblyInsert insert);

    // Stops the target's motion and squash and snaps it to its recorded rest.
    void CancelMotion(Transform* target);
    bool HasActiveMotion(Transform* target);
    int GetTrackedMotionCount();
    void CancelAllMotion();

private:
    using Routine = Platform::Engine::Routine;
    using TransformHandle = Platform::Engine::Handle<Transform>;

    struct Tracked {
        Platform::Engine::Handle<Transform> target;
        Platform::Engine::RoutineHandle routine;
    };
    struct EntranceRest {
        Platform::Engine::Handle<Transform> target;
        Vector3 restScale;
        float restLocalY = 0.0f;
    };
    struct AssemblyRecord {
        std::vector<TransformHandle> parts;
        std::function<void()> onComplete;
        bool hasCallback = false;
    };
    struct HopRest {
        Platform::Engine::Handle<Transform> target;
        float restLocalY = 0.0f;
    };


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
    Routine AttachJumpRoutine(TransformHandle move, Vector3 start, Vector3 end, float duration, float peak,
                              bool dustRing, TransformHandle scale, bool postBounce);
    struct PartRest {
        TransformHandle part;
        Vector3 scale;
        float y = 0.0f;
    };
    struct InsertTiming {
        float liftHeight;
        float entrance;
        float liftHalf;
        float extraEntrance;
        float newDrop;
        float extraDrop;
    };
    Routine AssemblyInsertRoutine(TransformHandle driver, std::vector<PartRest> lift, std::vector<PartRest> added,
                                  std::vector<PartRest> extra, InsertTiming timing);
    // One phase of the insert: apply(u) each frame until the duration is over;
    // sets *aborted and ends early when the driver is destroyed.
    Routine RunPhase(TransformHandle driver, float duration, std::function<void(float)> apply, bool* aborted);
    void SettleParts(const std::vector<PartRest>& parts);
    void SnapToEntranceRest(const TransformHandle& part);
    void RecordEntranceRest(Transform* part, const Vector3& restScale, float restY);
    void FinishAssembly(int driverId);
    static void RunGuarded(const std::function<void()>& callback);
    Routine ScaleSegment(TransformHandle target, Vector3 from, Vector3 to, float duration, FeelEaseKind ease);

    Platform::Engine::Component& _host;
    LogSink _log;
    std::unordered_map<int, Tracked> _squashRoutines;
    std::unordered_map<int, Tracked> _motionRoutines;
    std::unordered_map<int, HopRest> _plateHopRestLocalY;
    std::unordered_map<int, EntranceRest> _partEntranceRest;
    std::unordered_map<int, AssemblyRecord> _assemblyByDriver;
    DustRingSink _dustRing;
    std::vector<int> _deadKeyScratch;
};

}  // namespace Hobnook::Gameplay::Feel
