#pragma once

#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class RectTransform;
}

namespace HN::UI::Screens {

// Where the wallet's reward flight starts and what it shows. The main menu's
// wallet animation installs itself here; without one, no flight plays and
// the sellers skip this step.
class IWalletRewardFlight {
public:
    virtual ~IWalletRewardFlight() = default;
    // The next burst starts from this screen point (pixels, origin bottom left).
    virtual void NoteSourcePosition(Platform::Engine::Vector2 screenPoint) = 0;
    virtual void NoteSourceNode(Platform::UI::Canvas::RectTransform* node) = 0;
    virtual void ClearSource() = 0;
    virtual void PlayWalletRewardDelta(int coinGained, int gemGained) = 0;
};

class WalletRewardFlight {
public:
    // None when no wallet animation exists.
    static IWalletRewardFlight* Instance();
    static void Install(IWalletRewardFlight* flight);
    static void ResetStatics() { Install(nullptr); }
};

}  // namespace HN::UI::Screens
