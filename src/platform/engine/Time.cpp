/*
 * Forwards each static call to the current Runtime, which is looked up anew every time, so no
 * clock state is kept here. Without a Runtime the getters answer with fixed fallbacks: zero for
 * the deltas, clocks and frame count, but usable non-zero values for the fixed step, the scale and
 * the delta cap. The setters then do nothing, and the value passed is not remembered for a later
 * Runtime.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Runtime.h"

namespace Platform::Engine {

float Time::DeltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->DeltaTime() : 0.0f;
}

float Time::UnscaledDeltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->UnscaledDeltaTime() : 0.0f;
}

float Time::TimeSeconds() {
    // Narrowing costs precision as the clock grows: from 131072 seconds on, neighbouring floats
    // are 1/64 s apart. Long-running sums and differences should use TimeAsDouble.
    return static_cast<float>(TimeAsDouble());
}

double Time::TimeAsDouble() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->GameTime() : 0.0;
}

float Time::UnscaledTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? static_cast<float>(runtime->UnscaledTime()) : 0.0f;
}

double Time::RealtimeSinceStartup() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->RealtimeSinceStartup() : 0.0;
}

float Time::FixedDeltaTime() {
    const Runtime* runtime = Runtime::Current();
    // Not 0, so a caller that divides by the step still gets a finite result.
    return runtime != nullptr ? runtime->FixedDeltaTime() : 0.02f;
}

float Time::TimeScale() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->TimeScale() : 1.0f;
}

void Time::SetTimeScale(float scale) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->SetTimeScale(scale);
    }
}

void Time::SetFixedDeltaTime(float seconds) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->SetFixedDeltaTime(seconds);
    }
}

int Time::FrameCount() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FrameCount() : 0;
}

float Time::MaximumDeltaTime() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->MaximumDeltaTime() : 1.0f / 3.0f;
}

}  // namespace Platform::Engine
