#pragma once

namespace HN::UI {

// Registers the builders of the system popups and the start-up loading
// screen under their registry keys: "ConfirmPopup", "CustomerSupportPopup",
// "HeadphoneWarningPopup", "LoadingPopup", "NotificationPopup",
// "PreConsentPopup" and "InitLoadingScreen".
class SystemScreens {
public:
    static void RegisterBuilders();
};

}  // namespace HN::UI
