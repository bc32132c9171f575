/*
 * Fills the screen registry with build functions, so that a screen can be made from its key by
 * code that does not know its class. Registering stores function addresses and builds nothing; a
 * screen comes into being when its key is looked up later.
 */
#include "ui/toolkit/SystemScreens.h"

#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/CustomerSupportPopup.h"
#include "ui/toolkit/FloatingBubbleChat.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/InitLoadingScreen.h"
#include "ui/toolkit/NotificationPopup.h"
#include "ui/toolkit/PreConsentPopup.h"
#include "ui/toolkit/TransitionEffectOverlay.h"

namespace HN::UI {

void SystemScreens::RegisterBuilders() {
    // Callers such as UIManager::ShowScreenByName pass these strings, and the compiler does not
    // compare them, so a key has to be renamed at both ends.
    HNUIScreenRegistry::Register("ConfirmPopup", &Screens::ConfirmPopup::Build);
    HNUIScreenRegistry::Register("CustomerSupportPopup", &Screens::CustomerSupportPopup::Build);
    HNUIScreenRegistry::Register("HeadphoneWarningPopup", &Screens::HeadphoneWarningPopup::Build);
    HNUIScreenRegistry::Register("LoadingPopup", &Screens::LoadingPopup::Build);
    HNUIScreenRegistry::Register("NotificationPopup", &Screens::NotificationPopup::Build);
    HNUIScreenRegistry::Register("PreConsentPopup", &Screens::PreConsentPopup::Build);
    HNUIScreenRegistry::Register("InitLoadingScreen", &InitLoadingScreen::Build);
    HNUIScreenRegistry::Register("FloatingBubbleChat", &FloatingBubbleChat::Build);
    HNUIScreenRegistry::Register("TransitionEffectOverlay", &TransitionEffectOverlay::Build);
}

}  // namespace HN::UI
