#pragma once

namespace Hobnook::Gameplay::Emotes {

// How an emote bubble moves over its life: it pops in with an overshoot,
// holds, then rises, shrinks a little and fades out at the end.
class EmoteMotion {
public:
    static constexpr float PopInSeconds = 0.22f;
    static constexpr float FadeOutSeconds = 0.35f;
    static constexpr float RiseDistance = 36.0f;  // canvas units
    static constexpr float Overshoot = 1.18f;

    struct Pose {
        float scale = 1.0f;
        float alpha = 1.0f;
        float rise = 0.0f;
    };

    // The pose at elapsed seconds of a bubble that lives total seconds.
    static Pose Envelope(float elapsed, float total);
    static float IdleBob(float elapsed, float amplitude, float hz);

    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
};

}  // namespace Hobnook::Gameplay::Emotes
