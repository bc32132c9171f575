/*
 * Holds one raw pointer to the installed flight without owning it, so the installer must clear it
 * before destroying the flight.
 */
#include "ui/screens/shop/WalletRewardFlight.h"

namespace HN::UI::Screens {

namespace {

IWalletRewardFlight*& Slot() {
    static IWalletRewardFlight* flight = nullptr;
    return flight;
}

}  // namespace

IWalletRewardFlight* WalletRewardFlight::Instance() { return Slot(); }

void WalletRewardFlight::Install(IWalletRewardFlight* flight) { Slot() = flight; }

}  // namespace HN::UI::Screens
