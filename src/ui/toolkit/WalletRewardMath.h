#pragma once

#include "platform/engine/Vector2.h"

namespace HN::UI::Effects {

// The numbers of the wallet's reward flight: how many icons a gain sends, how
// long a burst lasts and the path each icon takes. Pure.
class WalletRewardMath {
public:
    static constexpr int MinIconCount = 4;
    static constexpr int MaxIconCount = 12;
    static constexpr int MaxActiveIcons = 36;
    static constexpr float SpawnStaggerSeconds = 0.035f;
    static constexpr float ScatterDurationSeconds = 0.18f;
    static constexpr float FlightDurationSeconds = 0.55f;
    static constexpr int PathStraight = 0;
    static constexpr int PathSideArc = 1;
    static constexpr int PathHighArc = 2;
    static constexpr int PathModeCount = 3;

    // ceil(sqrt(amount)) + 2 within 4..12: 1 to 4 give 4, 50 gives 10, 100 and more 12.
    static int IconCount(int amount);
    // The icons a burst may add with activeIcons already in flight, under the cap of 36.
    static int CappedIconCount(int amount, int activeIcons);
    // Until the last icon of a burst of count icons lands; 0 below one icon.
    static float BurstDuration(int count);
    static int PathMode(int index) { return index % PathModeCount; }
    // The bow of a curved path: odd and even indexes bow to opposite sides,
    // the high arc rises more and bows less. The straight path gives the middle.
    static Platform::Engine::Vector2 ControlPoint(Platform::Engine::Vector2 start, Platform::Engine::Vector2 end,
                                                  int index, int pathMode);
    // Straight: the line from start to end; curved: the quadratic curve through control.
    static Platform::Engine::Vector2 FlightPosition(Platform::Engine::Vector2 start, Platform::Engine::Vector2 control,
                                                    Platform::Engine::Vector2 end, int pathMode, float progress);
};

}  // namespace HN::UI::Effects
