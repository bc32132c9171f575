/*
 * Builds the support popup and carries out what its contact rows do: copy the contact text, open
 * its link, or both. The contacts and the two devices are file-wide state set through static
 * methods, so popups share them and they stay set after a popup is gone. Build reads the contacts
 * for the row labels and a press reads them again, so they must be set before Build for label and
 * action to agree. A press goes from the row's button to an On...Pressed method, which turns the
 * contact into text and link and hands both to OpenContact.
 */
#include "ui/toolkit/CustomerSupportPopup.h"

#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/device/IClipboard.h"
#include "platform/device/IUrlOpener.h"
#include "platform/device/UrlOpenRules.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

CustomerSupportPopup::Contacts g_contacts;
// Borrowed pointers: whoever calls SetDevices must keep both objects alive until it passes other
// ones or null.
Platform::Device::IClipboard* g_clipboard = nullptr;
Platform::Device::IUrlOpener* g_opener = nullptr;

// Makes one row: a frame with icon and label inside, and a flat button laid on the frame so that
// the whole row takes the press. Without an action the row is still built, but the result is null.
Canvas::Button* ContactRow(Canvas::RectTransform* parent, const char* icon, const std::string& label,
                           std::function<void()> action) {
    Canvas::Image* frame = HNNineSlice::CreateNineImage("Option_" + label, parent, SystemUiKit::SquareGray, 10.0f);
    HNUIFactory::SetLayoutSize(frame, 450.0f, 80.0f);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    Canvas::RectTransform* box = HNUIFactory::CreateRect("HBox", frameRect);
    box->Stretch(15.0f, 12.0f, 15.0f, 3.0f);
    HNUIFactory::AddHLayout(&box->GetGameObject(), 15.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    HNUIFactory::SetLayoutSize(HNUIFactory::CreateImage("Icon", box, HNUIAssets::LoadSprite(icon)), 60.0f, 60.0f);
    // A contact is no localisation key and no markup.
    Canvas::Text* text = HNUIFactory::CreateLiteralText("Label", box, label, 30.0f, std::nullopt, nullptr,
                                                        Canvas::TextAlignment::Left);
    // A long contact must stay on one line, because the row has height for only one.
    text->wordWrap = false;
    // Icon 60, spacing 15 and label 345 make 420, which leaves 30 of the frame's 450 for the box's
    // side insets.
    HNUIFactory::SetLayoutSize(text, 345.0f, 60.0f);
    if (!action) {
        return nullptr;
    }
    return HNNineSlice::CreateFlatButton(frameRect, std::move(action));
}

}  // namespace

void CustomerSupportPopup::SetContacts(Contacts contacts) { g_contacts = std::move(contacts); }

const CustomerSupportPopup::Contacts& CustomerSupportPopup::GetContacts() { return g_contacts; }

void CustomerSupportPopup::SetDevices(Platform::Device::IClipboard* clipboard, Platform::Device::IUrlOpener* opener) {
    g_clipboard = clipboard;
    g_opener = opener;
}

// Contact links have no rule of their own here; the decision is the shared UrlOpenRules one.
// OpenContact asks it before calling the opener, so operator-set links and the built "mailto:"
// link pass the same check.
bool CustomerSupportPopup::MayOpenContactLink(const std::string& url) {
    return Platform::Device::UrlOpenRules::MayOpen(url);
}

GameObject* CustomerSupportPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<CustomerSupportPopup>("CustomerSupportPopup", &parent, {600.0f, 569.0f}, false);
    popup->DestroyWhenHidden = true;
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    SystemUiKit::ApplyPanelTexture(panel, SystemUiKit::PopupWhiteBg, 30.0f);
    // Moved right to leave room for the chef picture, which hangs off the panel's left side.
    panel->SetAnchoredPosition({245.0f, -13.0f});

    Canvas::RectTransform* box = HNUIFactory::FullStretch(HNUIFactory::CreateRect("VBox", panel));
    // The column nearly fills the 569-high panel: rows of 60, 120 and 260, two gaps of 30 and
    // padding of 30 at top and bottom come to 560. Making a row taller means shrinking another or
    // enlarging the panel.
    HNUIFactory::AddVLayout(&box->GetGameObject(), 30.0f, Canvas::Padding{40.0f, 40.0f, 30.0f, 30.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    Canvas::Text* title = HNUIFactory::CreateOutlinedText("Title", box, "Customer Support", 45.0f, 0.35f, true);
    Loc::Bind(title, "Customer Support");
    HNUIFactory::SetLayoutSize(title, 520.0f, 60.0f);
    // This string is both the first text and the key given to Loc::Bind, so changing even a space
    // or line break in it changes the key.
    const char* messageKey = "Got questions or found a bug? \nDon't worry, I'm here to help!\nHit me up through:";
    Canvas::Text* message = HNUIFactory::CreateOutlinedText("Message", box, messageKey, 28.0f, 0.35f, true);
    Loc::Bind(message, messageKey);
    HNUIFactory::SetLayoutSize(message, 520.0f, 120.0f);

    Canvas::RectTransform* options = HNUIFactory::CreateRect("ContactOptions", box);
    // Three rows of 80 with two gaps of 10 need exactly 260; a fourth row needs more height.
    HNUIFactory::SetLayoutSize(options, 520.0f, 260.0f);
    HNUIFactory::AddVLayout(&options->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperCenter,
                            true);
    // The button callbacks hold a Handle and test it before use, since the popup is set to be
    // destroyed when hidden and a plain pointer could then dangle.
    Handle<CustomerSupportPopup> self(popup);
    popup->EmailButton = ContactRow(options, SystemUiKit::GmailIcon, g_contacts.supportEmail, [self] {
        if (self) {
            self->OnEmailPressed();
        }
    });
    // The Telegram row's button is kept in ThreadsButton, so look for it under that name.
    popup->ThreadsButton = ContactRow(options, SystemUiKit::TelegramIcon, "@" + g_contacts.telegramUsername, [self] {
        if (self) {
            self->OnTelegramPressed();
        }
    });
    popup->InstagramButton = ContactRow(options, SystemUiKit::InstagramIcon, "@" + g_contacts.instagramUsername, [self] {
        if (self) {
            self->OnInstagramPressed();
        }
    });

    Canvas::Image* chef = HNUIFactory::CreateImage("SupportChef", panel, HNUIAssets::LoadSprite(SystemUiKit::SupportChef));
    chef->preserveAspect = false;
    Canvas::RectTransform& chefRect = Canvas::RectTransform::Of(chef->GetGameObject());
    chefRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    chefRect.SetPivot({0.0f, 1.0f});
    chefRect.SetSizeDelta({354.0f, 473.0f});
    // Measured from the panel's top-left corner: 354 wide and starting at -423, the picture ends
    // at -69, clear of the panel.
    chefRect.SetAnchoredPosition({-423.0f, -48.0f});
    const std::pair<const char*, Platform::Engine::Vector2> tapes[] = {{SystemUiKit::Ducktape1, {-98.0f, -10.0f}},
                                                                       {SystemUiKit::Ducktape2, {211.0f, -430.0f}}};
    int index = 1;
    for (const auto& [art, position] : tapes) {
        Canvas::Image* tape = HNUIFactory::CreateImage("Ducktape" + std::to_string(index++), &chefRect,
                                                       HNUIAssets::LoadSprite(art));
        Canvas::RectTransform& tapeRect = Canvas::RectTransform::Of(tape->GetGameObject());
        // Tapes are children of the picture, so their positions count from its top-left corner and
        // they move with it. The pivot is the tape's own top-left corner, which stays put when the
        // tape is rotated.
        tapeRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        tapeRect.SetPivot({0.0f, 1.0f});
        tapeRect.SetSizeDelta({181.0f, 181.0f});
        tapeRect.SetAnchoredPosition(position);
        tapeRect.SetLocalRotationZ(35.1f);
    }
    SystemUiKit::CreateCloseButton(panel, [self] {
        if (self) {
            self->Hide();
        }
    }, 64.0f, Platform::Engine::Vector2{14.0f, 7.0f});
    return &popup->GetGameObject();
}

// The steps are independent: empty text skips the copy, an empty link skips the opening, and a
// refused link does not undo the copy. Being static, it needs no popup on screen.
void CustomerSupportPopup::OpenContact(const std::string& clipboardText, const std::string& url, bool toastCopied) {
    if (!clipboardText.empty() && g_clipboard != nullptr) {
        g_clipboard->SetText(clipboardText);
    }
    if (!url.empty()) {
        // Checked before the opener is looked at, so a refused link is logged even when no opener
        // is set.
        if (!MayOpenContactLink(url)) {
            Hobnook::Core::Utils::AttentionLog("[CustomerSupportPopup] refused link " + url);
        } else if (g_opener != nullptr) {
            g_opener->OpenUrl(url);
        }
    }
    if (toastCopied && !clipboardText.empty()) {
        Hobnook::Core::Utils::SpawnNotification(Loc::Tr("Copied: ") + clipboardText, 3.0f);
    }
    Hobnook::Core::Utils::Log("[CustomerSupportPopup] open contact url=" + url + " clipboard=" + clipboardText);
}

void CustomerSupportPopup::OnEmailPressed() {
    const std::string& email = g_contacts.supportEmail;
    // An empty address must give an empty link; a bare "mailto:" would otherwise be passed on as
    // something to open.
    OpenContact(email, email.empty() ? std::string() : "mailto:" + email, true);
}

void CustomerSupportPopup::OnTelegramPressed() {
    // The "@" is added only to a real username, so an unset one stays empty and OpenContact skips
    // the copy.
    OpenContact(g_contacts.telegramUsername.empty() ? std::string() : "@" + g_contacts.telegramUsername,
                g_contacts.telegramLink, false);
}

// Username and link are separate fields: with only the link set it still opens and nothing is
// copied, and with only the username set the reverse holds.
void CustomerSupportPopup::OnInstagramPressed() {
    OpenContact(g_contacts.instagramUsername.empty() ? std::string() : "@" + g_contacts.instagramUsername,
                g_contacts.instagramLink, false);
}

}  // namespace HN::UI::Screens
