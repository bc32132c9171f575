#pragma once

namespace Platform::Engine {

// The frame clock of the running Runtime (zeros when none runs). Main thread only.
//
// DeltaTime is the frame's real duration, capped at MaximumDeltaTime, times
// TimeScale; UnscaledDeltaTime is the uncapped real duration. TimeSeconds and
// UnscaledTime add those up; RealtimeSinceStartup reads the clock directly and
// keeps counting between frames.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSeconds();    // game clock: the sum of scaled deltas
    static double TimeAsDouble();  // the same, without float rounding
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static void SetFixedDeltaTime(float seconds);
    static int FrameCount();  // frames begun since start-up; 0 before the first
    static float MaximumDeltaTime();
};

}  // namespace Platform::Engine
