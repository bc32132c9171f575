/*
 * Forwards wallet flight calls to the shared wallet reward animator and drops them while there is
 * none. All four methods go through Existing, so the check for a live animator sits in one place.
 */
#include "ui/screens/shop/WalletRewardAnimatorFlight.h"

#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {

using HN::UI::Effects::WalletRewardAnimator;

namespace {

// HasInstance must be asked first: Instance() makes the animator when there is none, which this
// adapter must not cause.
WalletRewardAnimator* Existing() {
    return WalletRewardAnimator::HasInstance() ? &WalletRewardAnimator::Instance() : nullptr;
}

}  // namespace

void WalletRewardAnimatorFlight::NoteSourcePosition(Platform::Engine::Vector2 screenPoint) {
    if (WalletRewardAnimator* animator = Existing()) {
        animator->NoteSourcePosition(screenPoint);
    }
}

void WalletRewardAnimatorFlight::NoteSourceNode(Platform::UI::Canvas::RectTransform* node) {
    if (WalletRewardAnimator* animator = Existing()) {
        animator->NoteSourceNode(node);
    }
}

void WalletRewardAnimatorFlight::ClearSource() {
    if (WalletRewardAnimator* animator = Existing()) {
        animator->ClearSourceHint();
    }
}

void WalletRewardAnimatorFlight::PlayWalletRewardDelta(int coinGained, int gemGained) {
    if (WalletRewardAnimator* animator = Existing()) {
        animator->PlayWalletRewardDelta(coinGained, gemGained);
    }
}

}  // namespace HN::UI::Screens
