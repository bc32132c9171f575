#pragma once

#include "gameplay/kitchen/MatchPresentationHooks.h"

namespace Hobnook::Gameplay::HUD {

// The HUD's part of the match's presentation: the order service's removal
// tags and the round's countdown video. Chained after the kitchen's effects
// link (MatchPresentationLink::SetNext).
class HudPresentationLink : public Kitchen::MatchPresentationHooks {
public:
    void NotifyOrderRemoved(int orderId, bool completed) override;
    void PlayCountdownOverlay() override;
};

}  // namespace Hobnook::Gameplay::HUD
