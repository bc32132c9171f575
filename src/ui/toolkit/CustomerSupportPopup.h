#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Device {
class IClipboard;
class IUrlOpener;
}  // namespace Platform::Device
namespace Platform::UI::Canvas {
class Button;
}

namespace HN::UI::Screens {

// The support contacts: e-mail, Telegram and Instagram rows that copy the
// contact and open its link.
class CustomerSupportPopup : public BasePopupPanel {
public:
    // The operator's contacts; set at start-up (empty until then: the row's
    // missing steps are skipped).
    struct Contacts {
        std::string supportEmail;
        std::string telegramUsername;
        std::string instagramUsername;
        std::string telegramLink;
        std::string instagramLink;
    };
    static void SetContacts(Contacts contacts);
    static const Contacts& GetContacts();
    // Not owned; none leaves the step out.
    static void SetDevices(Platform::Device::IClipboard* clipboard, Platform::Device::IUrlOpener* opener);
    // Only https and "mailto:" links are opened.
    static bool MayOpenContactLink(const std::string& url);

    Platform::Engine::Handle<Platform::UI::Canvas::Button> EmailButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> InstagramButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ThreadsButton;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void OpenContact(const std::string& clipboardText, const std::string& url, bool toastCopied = false);
    void OnEmailPressed();
    void OnTelegramPressed();
    void OnInstagramPressed();
};

}  // namespace HN::UI::Screens
