/*
 * Plays short scale and position effects on transforms, running each one as a coroutine on the
 * host component. A Play method cancels what already runs on its target, records the rest pose
 * where one is needed, sets the start pose and hands a routine to TrackMotion. Running routines
 * are kept by instance id in two maps, one for motions and one for squashes, while further maps
 * hold rest poses and pending assembly completions. Cancelling or pruning reads those records to
 * put transforms back and to deliver completions. Routines remove their own map entry when they
 * end, and a squash gives way to a motion on the same transform.
 */
#include "gameplay/presentation/feel/FeelMotionRunner.h"

#include <algorithm>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Platform::Engine::Mathf;
using Platform::Engine::NextFrame;
using Platform::Engine::Routine;
using Platform::Engine::Time;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

// The lower bounds on durations keep the divisions by duration away from zero and make each loop
// take at least one step, even when a caller passes 0 or a negative value.
constexpr float MinMotionDuration = 0.01f;
constexpr float MinSegmentDuration = 0.001f;
constexpr float MinKeyDuration = 0.001f;
constexpr float PlateEntranceFromScale = 0.4f;
constexpr float BounceScale = 1.2f;

// A scale shorter than 0.0001 (squared length under 1e-8) counts as collapsed and is replaced by
// one. Without this, a transform left at zero by DestroyShrinkRoutine would get zero as its rest
// scale and stay invisible after its next entrance.
Vector3 RestScaleOrOne(const Vector3& scale) {
    return scale.SqrMagnitude() < 1e-8f ? Vector3::One() : scale;
}

void SetLocalY(Transform& target, float y) {
    Vector3 local = target.LocalPosition();
    local.y = y;
    target.SetLocalPosition(local);
}

// Does not clamp t, so an ease that goes beyond 1 carries the result past the end value.
Vector3 LerpVector(const Vector3& from, const Vector3& to, float t) {
    return from + (to - from) * t;
}

float StartRealtime() {
    return static_cast<float>(Time::RealtimeSinceStartup());
}

}  // namespace

FeelMotionRunner::FeelMotionRunner(Platform::Engine::Component& host) : _host(host) {}

// The log hook is optional; with none set, the label is dropped.
void FeelMotionRunner::Log(const char* label) {
    if (_log) {
        _log(label);
    }
}

// ---- squash ----

void FeelMotionRunner::AnimateScale(Transform* target, SquashKeySet keys) {
    // Starts or restarts a squash. The keys are shared rather than copied per frame, and an empty
    // key set leaves a squash that is already running untouched.
    const TransformHandle handle(target);
    if (!keys || keys->empty() || !handle) {
        return;
    }
    PruneDeadTracked();
    const int id = handle.InstanceId();
    // A motion may be writing this transform's scale every frame, so the squash is dropped rather
    // than queued. The prune above comes first so that entries of destroyed targets are gone
    // before the lookup.
    if (_motionRoutines.count(id) != 0) {
        return;
    }
    auto running = _squashRoutines.find(id);
    if (running != _squashRoutines.end()) {
        _host.StopRoutine(running->second.routine);
        _squashRoutines.erase(running);
    }
    // The record goes in before the routine's first step, which may end it.
    _squashRoutines[id] = Tracked{handle, {}};
    const Platform::Engine::RoutineHandle routine = _host.StartRoutine(SquashRoutine(handle, std::move(keys)));
    // Look the entry up again instead of keeping a reference: if the routine already finished
    // inside StartRoutine, it erased its entry, and writing through operator[] would bring back a
    // record that nothing removes.
    auto entry = _squashRoutines.find(id);
    if (entry != _squashRoutines.end()) {
        entry->second.routine = routine;
    }
}

Routine FeelMotionRunner::SquashRoutine(TransformHandle target, SquashKeySet keys) {
    const int id = target.InstanceId();
    // Taken from the live transform, so a restarted squash continues from wherever the stopped one
    // left the scale.
    const Vector3 start = target->LocalScale();
    Vector3 from = start;
    bool alive = true;
    for (const SquashKey& key : *keys) {
        const float duration = std::max(key.Duration, MinKeyDuration);
        float elapsed = 0.0f;
        float prev = StartRealtime();
        while (alive && elapsed < duration) {
            if (!target) {
                alive = false;
                break;
            }
            elapsed += GameFeelService::JuiceDeltaTime(prev);
            const float u = Mathf::Clamp01(elapsed / duration);
            target->SetLocalScale(LerpVector(from, key.Scale, FeelMotionMath::EvaluateEase(key.Ease, u)));
            co_await NextFrame{};
        }
        if (!alive) {
            break;
        }
        // The target can die during the last wait of a key, after the check inside the loop, so it
        // is tested again before the exact key scale is written.
        if (target) {
            target->SetLocalScale(key.Scale);
        }
        from = key.Scale;
    }
    if (alive && target) {
        target->SetLocalScale(Vector3::One());
    }
    // The id was saved at the start and is used here even when the target is gone, so the entry is
    // removed on every way out of the loop.
    RemoveSquashKey(id);
}

// ---- motions ----

bool FeelMotionRunner::BeginMotion(Transform* target, const char* label) {
    // Common start of the logged single-target motions. A false result means the target is missing
    // and the caller must not touch it.
    if (!TransformHandle(target)) {
        return false;
    }
    Log(label);
    // CancelMotion also puts a recorded hop height or entrance pose back. Callers therefore read
    // the rest pose only after this call; reading it earlier would store a half-finished pose as
    // the new rest.
    CancelMotion(target);
    return true;
}

// Expects the caller to have cancelled the target's earlier motion, because the assignment below
// overwrites the old entry without stopping its routine.
void FeelMotionRunner::TrackMotion(const TransformHandle& target, Routine routine) {
    const int id = target.InstanceId();
    _motionRoutines[id] = Tracked{target, {}};
    const Platform::Engine::RoutineHandle handle = _host.StartRoutine(std::move(routine));
    // A routine that ended during StartRoutine has already erased its entry, so the handle is
    // stored only if the entry is still there.
    auto entry = _motionRoutines.find(id);
    if (entry != _motionRoutines.end()) {
        entry->second.routine = handle;
    }
}

void FeelMotionRunner::PlayPlateScaleIn(Transform* plate, float duration) {
    if (!BeginMotion(plate, "plate_scale")) {
        return;
    }
    const TransformHandle handle(plate);
    // The plate's own scale is the rest, read after the cancel. The local y is recorded as well
    // because the snap back writes both scale and height.
    const Vector3 rest = RestScaleOrOne(plate->LocalScale());
    _partEntranceRest[handle.InstanceId()] = EntranceRest{handle, rest, plate->LocalPosition().y};
    // Set before the routine starts, with the same factor the routine computes its own start from,
    // so the first animated frame continues from this pose.
    plate->SetLocalScale(FeelMotionMath::EntrancePoseScale(rest, PlateEntranceFromScale));
    TrackMotion(handle, PlateScaleInRoutine(handle, rest, std::max(duration, MinMotionDuration)));
}

Routine FeelMotionRunner::PlateScaleInRoutine(TransformHandle plate, Vector3 rest, float duration) {
    const int id = plate.InstanceId();
    const Vector3 from = FeelMotionMath::EntrancePoseScale(rest, PlateEntranceFromScale);
    float elapsed = 0.0f;
    float prev = StartRealtime();
    bool destroyed = false;
    while (elapsed < duration && !destroyed) {
        if (!plate) {
            destroyed = true;
            break;
        }
        elapsed += GameFeelService::JuiceDeltaTime(prev);
        const float u = Mathf::Clamp01(elapsed / duration);
        plate->SetLocalScale(LerpVector(from, rest, FeelMotionMath::EvaluateEase(FeelEaseKind::BackOut, u)));
        co_await NextFrame{};
    }
    // Covers both a plate lost inside the loop and one lost during the final wait. The records are
    // dropped by the saved id because there is no transform left to restore.
    if (destroyed || !plate) {
        _partEntranceRest.erase(id);
        RemoveMotionKey(id);
        co_return;
    }
    plate->SetLocalScale(rest);
    auto record = _partEntranceRest.find(id);
    // Drops the record only if it still holds this routine's rest scale. A record with a different
    // rest belongs to another entrance and must stay for its cancel. The limit of 1e-6 on the
    // squared length means a difference under 0.001.
    if (record != _partEntranceRest.end() && (record->second.restScale - rest).SqrMagnitude() < 1e-6f) {
        _partEntranceRest.erase(record);
    }
    RemoveMotionKey(id);
}

// The full hop takes twice halfDuration: 0.1 gives about 0.1 seconds up and 0.1 down. A negative
// height is treated as 0, which leaves the food at its rest height.
void FeelMotionRunner::PlayPlateFoodHop(Transform* foodRoot, float height, float halfDuration) {
    if (!BeginMotion(foodRoot, "plate_hop")) {
        return;
    }
    const TransformHandle handle(foodRoot);
    // Read after BeginMotion has put an interrupted hop back at its rest height. Otherwise,
    // repeated hops would each start from a raised y and the food would creep upwards.
    const float rest = foodRoot->LocalPosition().y;
    _plateHopRestLocalY[handle.InstanceId()] = HopRest{handle, rest};
    TrackMotion(handle, PlateFoodHopRoutine(handle, rest, std::max(height, 0.0f),
                                            std::max(halfDuration, MinMotionDuration)));
}

Routine FeelMotionRunner::PlateFoodHopRoutine(TransformHandle food, float rest, float height, float halfDuration) {
    const int id = food.InstanceId();
    bool destroyed = false;
    // The first pass rises and the second falls, each with its own clock. If the food is
    // destroyed, the break leaves the inner loop and the flag stops the outer one.
    for (int half = 0; half < 2 && !destroyed; ++half) {
        const bool rising = half == 0;
        float elapsed = 0.0f;
        float prev = StartRealtime();
        while (elapsed < halfDuration) {
            if (!food) {
                destroyed = true;
                break;
            }
            elapsed += GameFeelService::JuiceDeltaTime(prev);
            SetLocalY(*food, FeelMotionMath::PlateHopLocalY(rest, height, elapsed / halfDuration, rising));
            co_await NextFrame{};
        }
    }
    if (destroyed || !food) {
        _plateHopRestLocalY.erase(id);
        RemoveMotionKey(id);
        co_return;
    }
    // Frame steps rarely hit the end exactly, so the rest height is written once more before its
    // record is dropped.
    SetLocalY(*food, rest);
    auto record = _plateHopRestLocalY.find(id);
    if (record != _plateHopRestLocalY.end() && Mathf::Approximately(record->second.restLocalY, rest)) {
        _plateHopRestLocalY.erase(record);
    }
    RemoveMotionKey(id);
}

// Unlike the plate entrance, the rest pose comes from the caller, so the part may be in any pose
// when this is called.
void FeelMotionRunner::PlayPartEntrance(Transform* part, const Vector3& restScale, float restLocalY, float duration) {
    if (!BeginMotion(part, "assembly_part")) {
        return;
    }
    const TransformHandle handle(part);
    const Vector3 rest = RestScaleOrOne(restScale);
    _partEntranceRest[handle.InstanceId()] = EntranceRest{handle, rest, restLocalY};
    part->SetLocalScale(FeelMotionMath::EntrancePoseScale(rest, FeelMotionMath::PartEntranceFromScale));
    SetLocalY(*part, restLocalY);
    TrackMotion(handle, PartEntranceRoutine(handle, rest, restLocalY, std::max(duration, MinMotionDuration)));
}

Routine FeelMotionRunner::PartEntranceRoutine(TransformHandle part, Vector3 restScale, float restY, float duration) {
    const int id = part.InstanceId();
    float elapsed = 0.0f;
    float prev = StartRealtime();
    bool destroyed = false;
    while (elapsed < duration) {
        if (!part) {
            destroyed = true;
            break;
        }
        elapsed += GameFeelService::JuiceDeltaTime(prev);
        // The factor multiplies the full rest scale, so a part with uneven axes keeps its
        // proportions while it grows.
        const float factor =
            FeelMotionMath::PartEntranceScaleFactor(elapsed / duration, FeelMotionMath::PartEntranceFromScale);
        part->SetLocalScale(restScale * factor);
        // The height is written every frame, which holds the part at its rest y even if something
        // else moves it during the entrance.
        SetLocalY(*part, restY);
        co_await NextFrame{};
    }
    if (destroyed || !part) {
        _partEntranceRest.erase(id);
        RemoveMotionKey(id);
        co_return;
    }
    part->SetLocalScale(restScale);
    SetLocalY(*part, restY);
    auto record = _partEntranceRest.find(id);
    // Both height and scale must match before the record is dropped, so a record written for
    // another rest pose survives.
    if (record != _partEntranceRest.end() && Mathf::Approximately(record->second.restLocalY, restY) &&
        (record->second.restScale - restScale).SqrMagnitude() < 1e-6f) {
        _partEntranceRest.erase(record);
    }
    RemoveMotionKey(id);
}

// Only scales the visual down to zero; removing the object is left to the caller. No rest pose is
// recorded, so a cancel stops the shrink where it is.
void FeelMotionRunner::PlayDestroyShrink(Transform* visual, float duration) {
    if (!BeginMotion(visual, "destroy_shrink")) {
        return;
    }
    const TransformHandle handle(visual);
    TrackMotion(handle, DestroyShrinkRoutine(handle, std::max(duration, MinMotionDuration)));
}

Routine FeelMotionRunner::DestroyShrinkRoutine(TransformHandle visual, float duration) {
    const int id = visual.InstanceId();
    // The starting scale is read when the routine first runs, so the shrink begins from whatever
    // size the visual has then.
    co_await ScaleSegment(visual, visual->LocalScale(), Vector3::Zero(), duration, FeelEaseKind::CubicIn);
    RemoveMotionKey(id);
}

void FeelMotionRunner::PlayPostAttachBounce(Transform* scaleTarget, float moveDuration) {
    // The bounce logs nothing of its own: it ends a flight that was logged.
    const TransformHandle handle(scaleTarget);
    if (!handle) {
        return;
    }
    CancelMotion(scaleTarget);
    // The two halves share the move duration: 0.3 gives 0.15 seconds growing and 0.15 settling.
    // The minimum is applied before halving, so a half can be as short as 0.005.
    TrackMotion(handle, PostAttachBounceRoutine(handle, std::max(moveDuration, MinMotionDuration) * 0.5f));
}

// Grows from one to 1.2 and returns to one, whatever scale the target had before. The target is
// checked between the segments because it can be destroyed while the first one is awaited.
Routine FeelMotionRunner::PostAttachBounceRoutine(TransformHandle target, float half) {
    const int id = target.InstanceId();
    co_await ScaleSegment(target, Vector3::One(), Vector3::One() * BounceScale, half, FeelEaseKind::CubicOut);
    if (target) {
        co_await ScaleSegment(target, Vector3::One() * BounceScale, Vector3::One(), half, FeelEaseKind::BounceOut);
    }
    if (target) {
        target->SetLocalScale(Vector3::One());
    }
    RemoveMotionKey(id);
}

// Building block awaited by other routines. It touches none of the maps, so the awaiting routine
// stays responsible for removing its key. A destroyed target simply ends the segment early, and a
// live one always finishes exactly on the end scale.
Routine FeelMotionRunner::ScaleSegment(TransformHandle target, Vector3 from, Vector3 to, float duration,
                                       FeelEaseKind ease) {
    const float length = std::max(duration, MinSegmentDuration);
    float elapsed = 0.0f;
    float prev = StartRealtime();
    while (elapsed < length && target) {
        elapsed += GameFeelService::JuiceDeltaTime(prev);
        const float u = Mathf::Clamp01(elapsed / length);
        target->SetLocalScale(LerpVector(from, to, FeelMotionMath::EvaluateEase(ease, u)));
        co_await NextFrame{};
    }
    if (target) {
        target->SetLocalScale(to);
    }
}

// ---- attach jump ----

void FeelMotionRunner::PlayAttachJump(Transform* moveTarget, const Vector3& start, const Vector3& end, float duration,
                                      float peak, bool dustRing, Transform* scaleTarget, bool postBounce) {
    const TransformHandle move(moveTarget);
    if (!move) {
        return;
    }
    Log(dustRing ? "attach+dust" : "attach");
    CancelMotion(moveTarget);
    TransformHandle scale(scaleTarget);
    // The bounce writes to a second transform, so motions on it must end too. When both handles
    // name the same transform, it was already cancelled just above.
    if (scale && scale != move) {
        CancelMotion(scaleTarget);
    }
    // Without a separate scale target, the moved transform itself takes the bounce.
    if (!scale) {
        scale = move;
    }
    // Flight and bounce form one routine tracked under the move target's id, so cancelling the
    // move target stops both.
    TrackMotion(move, AttachJumpRoutine(move, start, end, std::max(duration, MinMotionDuration), peak, dustRing, scale,
                                        postBounce));
}

Routine FeelMotionRunner::AttachJumpRoutine(TransformHandle move, Vector3 start, Vector3 end, float duration,
                                            float peak, bool dustRing, TransformHandle scale, bool postBounce) {
    const int id = move.InstanceId();
    float elapsed = 0.0f;
    float prev = StartRealtime();
    while (elapsed < duration && move) {
        elapsed += GameFeelService::JuiceDeltaTime(prev);
        move->SetPosition(FeelMotionMath::AttachParabola(start, end, elapsed / duration, peak));
        co_await NextFrame{};
    }
    // Landing effects depend on the mover surviving the flight. The dust hook is optional and gets
    // the exact end point, after the position has been set to it.
    if (move) {
        move->SetPosition(end);
        if (dustRing && _dustRing) {
            _dustRing(end);
        }
        if (postBounce && scale) {
            // Each half of the bounce lasts half the flight time, so a 0.4 second jump is followed
            // by 0.2 up and 0.2 down.
            const float half = duration * 0.5f;
            co_await ScaleSegment(scale, Vector3::One(), Vector3::One() * BounceScale, half, FeelEaseKind::CubicOut);
            if (scale) {
                co_await ScaleSegment(scale, Vector3::One() * BounceScale, Vector3::One(), half,
                                      FeelEaseKind::BounceOut);
            }
            if (scale) {
                scale->SetLocalScale(Vector3::One());
            }
        }
    }
    RemoveMotionKey(id);
}

// ---- dish assembly insert ----

void FeelMotionRunner::RunGuarded(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (...) {
        // A failing completion must not stop the effects; the dish is already built.
    }
}

// Stores the pose a part must return to if the insert is cut short.
void FeelMotionRunner::RecordEntranceRest(Transform* part, const Vector3& restScale, float restY) {
    const TransformHandle handle(part);
    const int id = handle.InstanceId();
    // The cancel has to come before the new record is written, since CancelMotion snaps to the
    // stored rest and erases it.
    if (_motionRoutines.count(id) != 0 || _partEntranceRest.count(id) != 0) {
        CancelMotion(part);
    }
    _partEntranceRest[id] = EntranceRest{handle, RestScaleOrOne(restScale), restY};
}

// Does nothing for a transform without a record, so it can be called for any handle. The record is
// used up even if its target has died.
void FeelMotionRunner::SnapToEntranceRest(const TransformHandle& part) {
    auto rest = _partEntranceRest.find(part.InstanceId());
    if (rest == _partEntranceRest.end()) {
        return;
    }
    if (Transform* live = rest->second.target.Get()) {
        live->SetLocalScale(rest->second.restScale);
        SetLocalY(*live, rest->second.restLocalY);
    }
    _partEntranceRest.erase(rest);
}

// Writes the rest poses from the routine's own list rather than from the map, then erases the
// records so that a later cancel cannot move the parts back to this pose.
void FeelMotionRunner::SettleParts(const std::vector<PartRest>& parts) {
    for (const PartRest& rest : parts) {
        if (Transform* live = rest.part.Get()) {
            live->SetLocalScale(rest.scale);
            SetLocalY(*live, rest.y);
        }
        _partEntranceRest.erase(rest.part.InstanceId());
    }
}

void FeelMotionRunner::PlayAssemblyInsert(AssemblyInsert insert) {
    const TransformHandle driver(insert.driver);
    // Without a driver there is nothing to run the routine on, so the parts are left alone and the
    // completion is called at once.
    if (!driver) {
        if (insert.onComplete) {
            insert.onComplete();
        }
        return;
    }
    Log("assembly_insert");
    CancelMotion(insert.driver);

    // Pairs each part with its rest pose by index and skips missing parts. Lists shorter than the
    // parts are allowed: with three parts and two heights, the third keeps its current local y.
    // Lift parts pass no scale list and use their current scale.
    auto collect = [this](const std::vector<Transform*>& parts, const std::vector<Vector3>* scales,
                          const std::vector<float>& ys) {
        std::vector<PartRest> rests;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const TransformHandle part(parts[i]);
            if (!part) {
                continue;
            }
            const Vector3 scale = scales != nullptr && i < scales->size() ? (*scales)[i] : part->LocalScale();
            const float y = i < ys.size() ? ys[i] : part->LocalPosition().y;
            RecordEntranceRest(parts[i], scale, y);
            rests.push_back(PartRest{part, RestScaleOrOne(scale), y});
        }
        return rests;
    };
    std::vector<PartRest> lift = collect(insert.liftParts, nullptr, insert.liftRestYs);
    std::vector<PartRest> added = collect(insert.newParts, &insert.newRestScales, insert.newRestYs);
    std::vector<PartRest> extra = collect(insert.extraParts, &insert.extraRestScales, insert.extraRestYs);

    AssemblyRecord record;
    for (const auto* list : {&lift, &added, &extra}) {
        for (const PartRest& rest : *list) {
            record.parts.push_back(rest.part);
        }
    }
    // Must be read before the move on the next line, after which the source function's state is
    // unspecified.
    record.hasCallback = static_cast<bool>(insert.onComplete);
    record.onComplete = std::move(insert.onComplete);
    // From here until TrackMotion adds the driver's entry, nothing may call PruneDeadTracked: it
    // treats an assembly without a motion entry as orphaned and would finish this one immediately.
    _assemblyByDriver[driver.InstanceId()] = std::move(record);

    InsertTiming timing{};
    timing.newDrop = std::max(insert.newDropOffset, 0.0f);
    timing.extraDrop = std::max(insert.extraDropOffset, 0.0f);
    timing.liftHeight = std::max(insert.liftHeight, 0.0f);
    timing.entrance = std::max(insert.entranceDuration, MinMotionDuration);
    timing.liftHalf = std::max(insert.liftHalfDuration, MinMotionDuration);
    // A negative extra duration means "same as the main entrance". With an entrance of 0.2, -1
    // gives 0.2, while 0 is a real value and is raised to 0.01.
    timing.extraEntrance = insert.extraEntranceDuration < 0.0f
                               ? timing.entrance
                               : std::max(insert.extraEntranceDuration, MinMotionDuration);
    // New and extra parts take their start pose now, because the lift phase runs first and they
    // would otherwise be visible at rest during it.
    for (const PartRest& rest : added) {
        rest.part->SetLocalScale(FeelMotionMath::EntrancePoseScale(rest.scale, FeelMotionMath::PartEntranceFromScale));
        SetLocalY(*rest.part, FeelMotionMath::EntranceStartLocalY(rest.y, timing.newDrop));
    }
    for (const PartRest& rest : extra) {
        rest.part->SetLocalScale(FeelMotionMath::EntrancePoseScale(rest.scale, FeelMotionMath::ExtraEntranceFromScale));
        SetLocalY(*rest.part, FeelMotionMath::EntranceStartLocalY(rest.y, timing.extraDrop));
    }
    TrackMotion(driver, AssemblyInsertRoutine(driver, std::move(lift), std::move(added), std::move(extra), timing));
}

// Drives one timed phase, passing progress from 0 to 1 to the callback. The loop ends only after
// elapsed reaches the duration, so an unaborted phase always finishes with exactly 1: with
// duration 0.2 and steps of 0.15, it passes 0.75 and then 1. The aborted flag is only ever set,
// never cleared, and must outlive the awaited phase.
Routine FeelMotionRunner::RunPhase(TransformHandle driver, float duration, std::function<void(float)> apply,
                                   bool* aborted) {
    float elapsed = 0.0f;
    float prev = StartRealtime();
    while (elapsed < duration) {
        if (!driver) {
            *aborted = true;
            break;
        }
        elapsed += GameFeelService::JuiceDeltaTime(prev);
        apply(Mathf::Clamp01(elapsed / duration));
        co_await NextFrame{};
    }
}

// Runs up to four phases in order: lift the existing parts, bring in the new ones, lower the
// lifted ones, then bring in the extras. The part lists are held by value in the coroutine, so the
// lambdas can refer to them across waits. If the driver dies, the remaining phases are skipped.
Routine FeelMotionRunner::AssemblyInsertRoutine(TransformHandle driver, std::vector<PartRest> lift,
                                                std::vector<PartRest> added, std::vector<PartRest> extra,
                                                InsertTiming timing) {
    const int id = driver.InstanceId();
    bool aborted = false;
    const bool liftRuns = !lift.empty() && timing.liftHeight > 0.0f;
    auto setLift = [&lift](float height) {
        for (const PartRest& rest : lift) {
            if (Transform* live = rest.part.Get()) {
                SetLocalY(*live, rest.y + height);
            }
        }
    };

    if (liftRuns) {
        std::function<void(float)> liftUp = [&](float u) {
            setLift(FeelMotionMath::EvaluateEase(FeelEaseKind::SineOut, u) * timing.liftHeight);
        };
        co_await RunPhase(driver, timing.liftHalf, liftUp, &aborted);
        if (!aborted) {
            setLift(timing.liftHeight);
        }
    }
    if (!aborted && !added.empty()) {
        std::function<void(float)> entrance = [&](float u) {
            // Repeats the raised height each frame so the lifted parts stay clear while the new
            // ones arrive beneath or between them.
            if (liftRuns) {
                setLift(timing.liftHeight);
            }
            for (const PartRest& rest : added) {
                if (Transform* live = rest.part.Get()) {
                    live->SetLocalScale(rest.scale *
                                        FeelMotionMath::PartEntranceScaleFactor(u, FeelMotionMath::PartEntranceFromScale));
                    SetLocalY(*live, FeelMotionMath::PartEntranceLocalY(rest.y, timing.newDrop, u, false));
                }
            }
        };
        co_await RunPhase(driver, timing.entrance, entrance, &aborted);
        if (!aborted) {
            SettleParts(added);
        }
    }
    // The parts may outlive the driver, so all three lists are put at rest, including parts whose
    // phase never began.
    if (aborted) {
        SettleParts(lift);
        SettleParts(added);
        SettleParts(extra);
    } else if (liftRuns) {
        // Height falls as the eased value grows: with a lift height of 0.2, an eased value of 0.25
        // leaves the parts 0.15 above rest.
        std::function<void(float)> lower = [&](float u) {
            setLift((1.0f - FeelMotionMath::EvaluateEase(FeelEaseKind::SineIn, u)) * timing.liftHeight);
        };
        co_await RunPhase(driver, timing.liftHalf, lower, &aborted);
        SettleParts(lift);
        if (aborted) {
            SettleParts(extra);
        }
    }
    if (!aborted && !extra.empty()) {
        // Several frames may have passed since the start pose was first set, so it is written
        // again right before the phase begins.
        for (const PartRest& rest : extra) {
            if (Transform* live = rest.part.Get()) {
                live->SetLocalScale(FeelMotionMath::EntrancePoseScale(rest.scale, FeelMotionMath::ExtraEntranceFromScale));
                SetLocalY(*live, FeelMotionMath::EntranceStartLocalY(rest.y, timing.extraDrop));
            }
        }
        std::function<void(float)> extraEntrance = [&](float u) {
            for (const PartRest& rest : extra) {
                if (Transform* live = rest.part.Get()) {
                    live->SetLocalScale(rest.scale *
                                        FeelMotionMath::PartEntranceScaleFactor(u, FeelMotionMath::ExtraEntranceFromScale));
                    SetLocalY(*live, FeelMotionMath::PartEntranceLocalY(rest.y, timing.extraDrop, u, true));
                }
            }
        };
        co_await RunPhase(driver, timing.extraEntrance, extraEntrance, &aborted);
        // Runs whether or not the phase was aborted, so the extras end at rest either way.
        SettleParts(extra);
    }
    FinishAssembly(id);
}

void FeelMotionRunner::FinishAssembly(int driverId) {
    std::function<void()> callback;
    auto record = _assemblyByDriver.find(driverId);
    if (record != _assemblyByDriver.end()) {
        // The callback is taken out and the record erased before RemoveMotionKey, whose prune
        // would otherwise see an assembly with no motion and complete it as an orphan.
        callback = std::move(record->second.onComplete);
        _assemblyByDriver.erase(record);
    }
    RemoveMotionKey(driverId);
    // Called last, when no entry for this run is left, so a callback that starts a new insert on
    // the same driver does not have its fresh entries erased.
    RunGuarded(callback);
}

// ---- control ----

void FeelMotionRunner::CancelMotion(Transform* target) {
    PruneDeadTracked();
    const TransformHandle handle(target);
    // Tests the id rather than whether the object is alive; the restores below check for a live
    // transform themselves before writing.
    if (handle.InstanceId() == 0) {
        return;
    }
    const int id = handle.InstanceId();
    if (auto motion = _motionRoutines.find(id); motion != _motionRoutines.end()) {
        // The handle is copied because erasing destroys the entry, and the entry goes first so
        // that cleanup run by the stop finds no trace of this motion.
        const Platform::Engine::RoutineHandle routine = motion->second.routine;
        _motionRoutines.erase(motion);
        _host.StopRoutine(routine);
    }
    if (auto squash = _squashRoutines.find(id); squash != _squashRoutines.end()) {
        const Platform::Engine::RoutineHandle routine = squash->second.routine;
        _squashRoutines.erase(squash);
        _host.StopRoutine(routine);
    }
    if (auto hop = _plateHopRestLocalY.find(id); hop != _plateHopRestLocalY.end()) {
        if (Transform* live = hop->second.target.Get()) {
            SetLocalY(*live, hop->second.restLocalY);
        }
        _plateHopRestLocalY.erase(hop);
    }
    if (auto assembly = _assemblyByDriver.find(id); assembly != _assemblyByDriver.end()) {
        // Moved out and erased before anything is called, so the completion runs once even if it
        // calls back into the runner. Cancelling an insert still puts its parts at rest and
        // reports completion.
        AssemblyRecord record = std::move(assembly->second);
        _assemblyByDriver.erase(assembly);
        for (const TransformHandle& part : record.parts) {
            SnapToEntranceRest(part);
        }
        RunGuarded(record.onComplete);
    }
    SnapToEntranceRest(handle);
}

bool FeelMotionRunner::HasActiveMotion(Transform* target) {
    PruneDeadTracked();
    const TransformHandle handle(target);
    // A squash does not count as an active motion here, though GetTrackedMotionCount includes it.
    return handle && _motionRoutines.count(handle.InstanceId()) != 0;
}

int FeelMotionRunner::GetTrackedMotionCount() {
    PruneDeadTracked();
    return static_cast<int>(_motionRoutines.size() + _squashRoutines.size());
}

void FeelMotionRunner::CancelAllMotion() {
    for (auto& [id, hop] : _plateHopRestLocalY) {
        if (Transform* live = hop.target.Get()) {
            SetLocalY(*live, hop.restLocalY);
        }
    }
    _plateHopRestLocalY.clear();
    for (auto& [id, rest] : _partEntranceRest) {
        if (Transform* live = rest.target.Get()) {
            live->SetLocalScale(rest.restScale);
            SetLocalY(*live, rest.restLocalY);
        }
    }
    _partEntranceRest.clear();
    // Completions are collected first and called after the map is cleared, since a callback may
    // start or cancel motions and so change the map during the loop.
    std::vector<std::function<void()>> callbacks;
    for (auto& [id, record] : _assemblyByDriver) {
        if (record.onComplete) {
            callbacks.push_back(std::move(record.onComplete));
        }
    }
    _assemblyByDriver.clear();
    for (const auto& callback : callbacks) {
        RunGuarded(callback);
    }
    // Stopping may run routine cleanup, so the maps are emptied before the stops.
    std::vector<Platform::Engine::RoutineHandle> stops;
    for (auto& [id, tracked] : _motionRoutines) {
        stops.push_back(tracked.routine);
    }
    _motionRoutines.clear();
    for (auto& [id, tracked] : _squashRoutines) {
        stops.push_back(tracked.routine);
    }
    _squashRoutines.clear();
    for (const Platform::Engine::RoutineHandle& routine : stops) {
        _host.StopRoutine(routine);
    }
}

// ---- bookkeeping ----

void FeelMotionRunner::RemoveMotionKey(int id) {
    _motionRoutines.erase(id);
    PruneDeadTracked();
}

void FeelMotionRunner::RemoveSquashKey(int id) {
    _squashRoutines.erase(id);
    PruneDeadTracked();
}

// Drops entries whose transform was destroyed and finishes their assemblies. Map changes come
// first, then the stops, and callbacks last, because both stops and callbacks can lead back into
// the runner.
void FeelMotionRunner::PruneDeadTracked() {
    std::vector<Platform::Engine::RoutineHandle> stops;
    for (auto* routines : {&_motionRoutines, &_squashRoutines}) {
        // Ids are gathered first and erased in a second loop, since erasing from the map while
        // iterating over it would invalidate the iteration.
        _deadKeyScratch.clear();
        for (const auto& [id, tracked] : *routines) {
            if (!tracked.target) {
                _deadKeyScratch.push_back(id);
            }
        }
        for (int id : _deadKeyScratch) {
            stops.push_back((*routines)[id].routine);
            routines->erase(id);
        }
    }
    // A dish whose part container died still settles its parts and hears its completion.
    _deadKeyScratch.clear();
    // Relies on the loop above having removed dead drivers from the motion map: an assembly whose
    // driver id is missing there has no routine left to finish it.
    for (const auto& [id, record] : _assemblyByDriver) {
        if (_motionRoutines.count(id) == 0) {
            _deadKeyScratch.push_back(id);
        }
    }
    std::vector<std::function<void()>> orphaned;
    for (int id : _deadKeyScratch) {
        AssemblyRecord record = std::move(_assemblyByDriver[id]);
        _assemblyByDriver.erase(id);
        for (const TransformHandle& part : record.parts) {
            SnapToEntranceRest(part);
        }
        orphaned.push_back(std::move(record.onComplete));
    }
    std::erase_if(_plateHopRestLocalY, [](const auto& entry) { return !entry.second.target; });
    std::erase_if(_partEntranceRest, [](const auto& entry) { return !entry.second.target; });
    for (const Platform::Engine::RoutineHandle& routine : stops) {
        _host.StopRoutine(routine);
    }
    // Runs after the last use of the shared id scratch list, which a nested prune would overwrite.
    // Empty completions are skipped by RunGuarded.
    for (const auto& callback : orphaned) {
        RunGuarded(callback);
    }
}

}  // namespace Hobnook::Gameplay::Feel
