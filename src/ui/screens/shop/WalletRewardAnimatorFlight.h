#pragma once

#include "ui/screens/shop/WalletRewardFlight.h"

namespace HN::UI::Screens {

// The wallet reward flight played by the kit's wallet reward animator. Each
// call reaches the animator only while it exists (the main menu makes it when
// it registers its wallet icons); it never makes it, so that a grant away
// from any wallet read-out flies nothing.
class WalletRewardAnimatorFlight : public IWalletRewardFlight {
public:
    void NoteSourcePosition(Platform::Engine::Vector2 screenPoint) override;
    void NoteSourceNode(Platform::UI::Canvas::RectTransform* node) override;
    void ClearSource() override;
    void PlayWalletRewardDelta(int coinGained, int gemGained) override;
};

}  // namespace HN::UI::Screens
