/*
 * Builds the account popup in code and runs its sign-up and sign-in requests. A button press or a
 * submitted field checks the input, locks the form and starts a detached coroutine, which calls
 * the backend, applies the reply through AuthSuccessHydrator, loads the rest of the profile,
 * unlocks the form and raises AuthCompleted. Button callbacks and coroutines hold a Handle instead
 * of a raw pointer, because the popup may be destroyed before they run or resume. The legal links
 * and the URL opener are statics shared by every popup, so they outlive each one.
 */
#include "ui/screens/account/UsernamePopup.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/device/IUrlOpener.h"
#include "platform/device/UrlOpenRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/Toggle.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "save/SignupAuthPolicy.h"
#include "shell/AppShellServices.h"
#include "shell/AuthHydrationOptions.h"
#include "shell/AuthSuccessHydrator.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/account/AccountErrorCode.h"
#include "ui/screens/account/AccountFormRules.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
constexpr const char* SkyArt = "Textures/LayerLab/Button01_Sky";
constexpr const char* PurpleArt = "Textures/LayerLab/Button01_Purple";
constexpr const char* WhiteArt = "Textures/LayerLab/Button01_White";
constexpr const char* BlueArt = "Textures/LayerLab/Button01_Blue";
constexpr const char* GrayArt = "Textures/LayerLab/Button_Square02_Gray";
constexpr const char* NetworkUnavailable = "Network unavailable. Please try again.";
constexpr const char* InvalidResponse = "Error: Invalid response data";
// Passed to Loc::Tr as the key. The first %d takes the minimum and the second the maximum, in the
// order ToastPasswordLength passes them. SubmitSignInAsync also looks for a %d in a reduced error
// to know that this text is wanted.
constexpr const char* PasswordLengthKey = "Password must be between %d and %d characters.";
constexpr Color LabelGrey{0.32f, 0.32f, 0.32f, 1.0f};

// A function-local static is built on the first call, so it is ready even for a caller that runs
// during static initialisation. The reference lets SetLegalLinks and ResetStatics assign straight
// into it.
UsernamePopup::LegalLinks& Links() {
    static UsernamePopup::LegalLinks links;
    return links;
}

// Returns a reference to the pointer so that the setter can replace it. The opener is not owned:
// nothing here deletes it, so whoever sets it must keep it alive until it is replaced or
// ResetStatics runs.
Platform::Device::IUrlOpener*& Opener() {
    static Platform::Device::IUrlOpener* opener = nullptr;
    return opener;
}

void Toast(const std::string& text) {
    Utils::SpawnNotification(text, UsernamePopup::ToastSeconds);
}

void ToastPasswordLength() {
    Toast(Loc::Tr(PasswordLengthKey, {UsernamePopup::PasswordMinLength, UsernamePopup::PasswordMaxLength}));
}

// Rethrows the stored exception, since catching it again is the only way to get at its type and
// message. The pointer must not be null, as std::rethrow_exception requires one that holds an
// exception. A thrown value that is not a std::exception has no message to read and gives a fixed
// text.
std::string FaultText(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// A field that is gone reads as empty text, so the submit handlers treat it like one left blank
// and stop at their own checks.
std::string TextOf(const Handle<Canvas::InputField>& field) {
    const Canvas::InputField* live = field.Get();
    return live != nullptr ? live->GetText() : std::string();
}

void SetInteractable(const Handle<Canvas::Button>& button, bool interactable) {
    if (Canvas::Button* live = button.Get()) {
        live->interactable = interactable;
    }
}

void SetAlpha(const Handle<Canvas::CanvasGroup>& group, float alpha) {
    if (Canvas::CanvasGroup* live = group.Get()) {
        live->SetAlpha(alpha);
    }
}

// Takes y as a distance down from the parent's top edge, while anchored positions grow upwards,
// hence the minus. The title at {60, 18} is placed at {60, -18} from the top left corner.
Canvas::RectTransform* PlaceTopLeft(Canvas::RectTransform* rect, Vector2 position, Vector2 size) {
    return HNUIFactory::SetAnchored(rect, {0.0f, 1.0f}, size, {position.x, -position.y});
}

// Labels ignore raycasts so that a click on the words reaches the button or toggle they belong to.
// A label that is itself the click target, like the footer links, must turn this back on.
Canvas::Text* CreateLabel(const std::string& name, Canvas::RectTransform* parent, const std::string& key,
                          float size, Color color = LabelGrey) {
    Canvas::Text* label = HNUIFactory::CreateText(name, parent, key, size, color, HNTheme::FontBold());
    label->raycastTarget = false;
    return label;
}

Canvas::InputField* CreateField(const std::string& name, Canvas::RectTransform* parent,
                                const std::string& placeholder, float size, bool password) {
    HNUIFactory::InputFieldOptions options;
    options.fontSize = size;
    options.font = HNTheme::FontBold();
    options.isPassword = password;
    Canvas::InputField* field = HNUIFactory::CreateInputField(name, parent, placeholder, options);
    field->lineType = Canvas::LineType::SingleLine;
    HNUIFactory::SetLayoutSize(field, -1.0f, 70.0f);
    return field;
}

// A sliced frame with a canvas group, a label and a transparent button over it.
Canvas::Button* CreateArtButton(const std::string& name, Canvas::RectTransform* parent, const char* art,
                                float border, const std::string& label, float labelSize,
                                Handle<Canvas::CanvasGroup>* group, std::function<void()> onClick) {
    Canvas::Image* frame = HNNineSlice::CreateNineImage(name, parent, art, border);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    // The group sits on the frame, so one alpha value fades the art, its label and any icon
    // together. Pass null when the button never needs dimming.
    if (group != nullptr) {
        *group = frame->GetGameObject().AddComponent<Canvas::CanvasGroup>();
    }
    // The avatar style buttons pass an empty label and add an icon of their own instead.
    if (!label.empty()) {
        Canvas::Text* text = CreateLabel("Label", frameRect, label, labelSize, HNTheme::TextWhite);
        Canvas::RectTransform& textRect = Canvas::RectTransform::Of(text->GetGameObject());
        textRect.Stretch(0.0f, 0.0f, 0.0f, 4.0f);
    }
    // The button returned is a child of the frame, created after the label so that it lies on top.
    // Code that has to size or place the visible art must go through the button's parent, as the
    // tabs, the submit rows and the style buttons do.
    return HNNineSlice::CreateFlatButton(frameRect, std::move(onClick));
}

}  // namespace

// ---- settings ----

void UsernamePopup::SetLegalLinks(LegalLinks links) {
    Links() = std::move(links);
}

const UsernamePopup::LegalLinks& UsernamePopup::GetLegalLinks() {
    return Links();
}

void UsernamePopup::SetUrlOpener(Platform::Device::IUrlOpener* opener) {
    Opener() = opener;
}

// Puts both statics back to their unset state, in which OpenLegalLink only logs. The opener is
// dropped, not deleted. The account test scene calls this so that its opener does not stay set for
// the next test.
void UsernamePopup::ResetStatics() {
    Links() = LegalLinks{};
    Opener() = nullptr;
}

// This is the spelling sent to the backend with a sign-up and used as the hydrator's fallback. No
// choice is the word "Null", not an empty string, and any value outside the two named cases gives
// the same.
std::string UsernamePopup::GenderToString(GenderType gender) {
    switch (gender) {
        case GenderType::Male:
            return "Male";
        case GenderType::Female:
            return "Female";
        default:
            return "Null";
    }
}

// ---- building ----

GameObject* UsernamePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<UsernamePopup>("UsernamePopup", &parent, {460.0f, 666.0f}, false);
    Canvas::RectTransform* panel = popup->MainPanel.Get();
    HNNineSlice::SkinPanel(panel, PanelArt, 20.0f, std::nullopt, true);
    popup->BuildHeader(panel);

    Canvas::RectTransform* signUp = HNUIFactory::CreateRect("SignUpPanel", panel);
    signUp->Stretch(34.0f, 32.0f, 34.0f, 162.0f);
    HNUIFactory::AddVLayout(&signUp->GetGameObject(), 14.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperCenter,
                            true);
    popup->SignUpPanel = &signUp->GetGameObject();
    popup->BuildSignUpPage(signUp);

    Canvas::RectTransform* signIn = HNUIFactory::CreateRect("SignInPanel", panel);
    signIn->Stretch(34.0f, 32.0f, 34.0f, 162.0f);
    HNUIFactory::AddVLayout(&signIn->GetGameObject(), 14.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperCenter,
                            true);
    popup->SignInPanel = &signIn->GetGameObject();
    popup->BuildSignInPage(signIn);
    signIn->GetGameObject().SetActive(false);

    popup->BuildLegalFooter(panel);
    // The close callback can be called later than this function's locals live, so it captures the
    // handle by value and does nothing once the popup is gone.
    Handle<UsernamePopup> self(popup);
    popup->CloseButton = SystemUiKit::CreateCloseButton(
        panel,
        [self] {
            if (self) {
                self->Hide();
            }
        },
        64.0f, Vector2{14.0f, 8.0f});
    // These three calls bring the visuals in line with the starting state, and they come last
    // because they act on the pages, groups and buttons created above. The agreement toggle starts
    // unticked, so RefreshNextGate leaves Next dimmed and not interactable.
    popup->SwitchTab(TabId::SignUp);
    popup->ApplyGenderVisual();
    popup->RefreshNextGate();
    return &popup->GetGameObject();
}

void UsernamePopup::BuildHeader(Canvas::RectTransform* panel) {
    Canvas::Text* title = SystemUiKit::CreateTitleText("TitleLabel", panel, "Account", 40.0f);
    PlaceTopLeft(&Canvas::RectTransform::Of(title->GetGameObject()), {60.0f, 18.0f}, {340.0f, 49.0f});
    Canvas::Image* line = HNUIFactory::CreateTitleLineImage(panel, Color{0.0f, 0.0f, 0.0f, 0.63f});
    PlaceTopLeft(&Canvas::RectTransform::Of(line->GetGameObject()), {30.0f, 88.0f}, {400.0f, 34.0f});

    Canvas::RectTransform* dock = HNUIFactory::CreateRect("TabDock", panel);
    PlaceTopLeft(dock, {40.0f, 130.0f}, {380.0f, 58.0f});
    HNUIFactory::AddHLayout(&dock->GetGameObject(), 18.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Handle<UsernamePopup> self(this);
    // The tab callbacks test _isSubmitting themselves as well, so the page cannot be switched
    // under a running request even if the button is still interactable.
    TabSignUpButton = CreateArtButton("TabSignUp", dock, SkyArt, 24.0f, "Sign up", 22.0f, &_tabSignUpGroup, [self] {
        if (self && !self->_isSubmitting) {
            self->SwitchTab(TabId::SignUp);
        }
    });
    TabSignInButton =
        CreateArtButton("TabSignIn", dock, PurpleArt, 24.0f, "Sign in", 22.0f, &_tabSignInGroup, [self] {
            if (self && !self->_isSubmitting) {
                self->SwitchTab(TabId::SignIn);
            }
        });
    // The size goes on the frame, which is the button's parent and the dock's direct child. Two
    // tabs of 160 with the gap of 18 take 338 of the dock's 380.
    for (Canvas::Button* tab : {TabSignUpButton.Get(), TabSignInButton.Get()}) {
        GameObject& frame = tab->GetTransform().Parent()->GetGameObject();
        Canvas::RectTransform::Of(frame).SetSizeDelta({160.0f, 56.0f});
    }
}

// Builds a row with one centred button. Which submit handler the button runs is decided by
// buttonName alone: "Next" signs up and any other name signs in, so renaming the sign-up button
// without changing the test below would send its presses to the sign-in handler.
Canvas::Button* UsernamePopup::BuildSubmitRow(Canvas::RectTransform* page, const std::string& rowName,
                                              const std::string& buttonName, const std::string& label,
                                              Handle<Canvas::CanvasGroup>* group) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect(rowName, page);
    HNUIFactory::SetLayoutSize(row, -1.0f, 72.0f);
    Handle<UsernamePopup> self(this);
    const bool isNext = buttonName == "Next";
    Canvas::Button* button =
        CreateArtButton(buttonName, row, BlueArt, 30.0f, label, 30.0f, group, [self, isNext] {
            if (!self) {
                return;
            }
            if (isNext) {
                self->OnNextButtonPressed();
            } else {
                self->OnSignInButtonPressed();
            }
        });
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(button->GetTransform().Parent()->GetGameObject()),
                             {0.5f, 0.5f}, {172.0f, 70.0f});
    return button;
}

// Creates a field whose submit event runs a member function of the popup. The submitted text is
// ignored, because the handlers read the fields themselves. This route does not pass through the
// submit button, so a handler given here must repeat the checks that the button's interactable
// state stands for.
Canvas::InputField* UsernamePopup::CreateSubmitField(const std::string& name, Canvas::RectTransform* page,
                                                     const std::string& placeholder, bool password,
                                                     void (UsernamePopup::*onSubmit)()) {
    Canvas::InputField* field = CreateField(name, page, placeholder, 26.0f, password);
    Handle<UsernamePopup> self(this);
    field->onSubmit.Subscribe([self, onSubmit](const std::string&) {
        if (UsernamePopup* popup = self.Get()) {
            (popup->*onSubmit)();
        }
    });
    return field;
}

void UsernamePopup::BuildSignUpPage(Canvas::RectTransform* page) {
    Canvas::RectTransform* top = HNUIFactory::CreateRect("TopSpacer", page);
    HNUIFactory::SetLayoutSize(top, -1.0f, 2.0f, -1.0f, 1.0f);

    Handle<UsernamePopup> self(this);
    UserNameInput = CreateSubmitField("UsernameBlock", page, "Enter your username", false,
                                      &UsernamePopup::OnNextButtonPressed);

    Canvas::RectTransform* toggleRow = HNUIFactory::CreateRect("OptionalToggleRow", page);
    HNUIFactory::SetLayoutSize(toggleRow, -1.0f, 58.0f);
    Canvas::Image* toggleFrame = HNNineSlice::CreateNineImage("OptionalToggle", toggleRow, GrayArt, 20.0f);
    Canvas::RectTransform* toggleRect = &Canvas::RectTransform::Of(toggleFrame->GetGameObject());
    toggleRect->Stretch();
    CreateLabel("Label", toggleRect, "More options", 22.0f);
    // The flat button covers the whole frame, so the entire bar opens and closes the section, not
    // just its words.
    OptionalToggleButton = HNNineSlice::CreateFlatButton(toggleRect, [self] {
        if (self) {
            self->OnOptionalTogglePressed();
        }
    });

    BuildOptionalSection(page);

    Canvas::RectTransform* spacer = HNUIFactory::CreateRect("Spacer", page);
    HNUIFactory::SetLayoutSize(spacer, -1.0f, 0.0f, -1.0f, 1.0f);
    BuildAgreementRow(page);
    NextButton = BuildSubmitRow(page, "NextRow", "Next", "Next", &_nextButtonGroup);
}

// Builds the avatar style buttons and the referral field in a container that starts hidden.
// Folding the container away later does not clear it: OnNextButtonPressed reads the chosen style
// and the referral text whether or not the section is showing.
void UsernamePopup::BuildOptionalSection(Canvas::RectTransform* page) {
    Canvas::RectTransform* section = HNUIFactory::CreateRect("OptionalContainer", page);
    HNUIFactory::SetLayoutSize(section, -1.0f, 236.0f);
    HNUIFactory::AddVLayout(&section->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperCenter,
                            true);
    OptionalContainer = &section->GetGameObject();

    // The heights have to fit the section's 236: label 26, style row 62, referral field 70 and
    // hint 22, plus three gaps of 10, make 210. Anything added here needs more height above.
    HNUIFactory::SetLayoutSize(CreateLabel("GenderLabel", section, "Choose avatar style (optional)", 20.0f), -1.0f,
                               26.0f);
    Canvas::RectTransform* row = HNUIFactory::CreateRect("GenderRow", section);
    HNUIFactory::SetLayoutSize(row, -1.0f, 62.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 20.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    struct StyleButton {
        const char* name;
        GenderType gender;
        const char* art;
        const char* icon;
        Handle<Canvas::Button>* button;
        Handle<Canvas::CanvasGroup>* group;
    };
    // Each row ties a style to its art and to the member handles that ApplyGenderVisual dims
    // later. The order here is the order in which the buttons are added to the row.
    const StyleButton styles[] = {
        {"Null", GenderType::Null, WhiteArt, "Textures/LayerLab/Pictoicon_Question", &NullGenderButton, &_nullGroup},
        {"Male", GenderType::Male, SkyArt, "Textures/LayerLab/Pictoicon_Male", &MaleButton, &_maleGroup},
        {"Female", GenderType::Female, PurpleArt, "Textures/LayerLab/Pictoicon_Female", &FemaleButton,
         &_femaleGroup},
    };
    Handle<UsernamePopup> self(this);
    for (const StyleButton& style : styles) {
        // Copied to a local so that the callback holds the value itself; the table is gone once
        // this function returns.
        const GenderType gender = style.gender;
        Canvas::Button* button =
            CreateArtButton(style.name, row, style.art, 20.0f, "", 0.0f, style.group, [self, gender] {
                if (self) {
                    self->OnGenderClicked(gender);
                }
            });
        Canvas::RectTransform* frame = &Canvas::RectTransform::Of(button->GetTransform().Parent()->GetGameObject());
        frame->SetSizeDelta({60.0f, 60.0f});
        Canvas::Image* icon = HNUIFactory::CreateImage("Icon", frame, HNUIAssets::LoadSprite(style.icon),
                                                       Color{0.0f, 0.0f, 0.0f, 1.0f});
        icon->raycastTarget = false;
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, {40.0f, 40.0f},
                                 {0.0f, 4.0f});
        // The icon was added after the button and would lie over it. Moving the button to the end
        // puts it back on top, where it receives the clicks.
        button->GetTransform().SetAsLastSibling();
        *style.button = button;
    }

    // Uses CreateField rather than CreateSubmitField, so submitting this optional field does not
    // start a sign-up.
    ReferralCodeInput = CreateField("ReferralEditBox", section, "Referral code (optional)", 22.0f, false);
    Canvas::Text* hint = CreateLabel("ReferralHint", section, "Enter invite code to receive +5 gem", 17.0f);
    HNUIFactory::SetLayoutSize(hint, -1.0f, 22.0f);
    ReferralHintLabel = hint;
    section->GetGameObject().SetActive(false);
}

void UsernamePopup::BuildAgreementRow(Canvas::RectTransform* page) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect("TosAgreeRow", page);
    HNUIFactory::SetLayoutSize(row, -1.0f, 40.0f);
    // An image with zero alpha draws nothing but still gives the toggle something to hit, so a
    // click anywhere on the row ticks the box, not only one on the small square.
    Canvas::Image* target = row->GetGameObject().AddComponent<Canvas::Image>();
    target->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    auto* toggle = row->GetGameObject().AddComponent<Canvas::Toggle>();
    toggle->targetGraphic = target;
    toggle->transition = Canvas::Transition::None;

    Canvas::Image* box = HNUIFactory::CreatePanel("Checkbox", row, HNTheme::TextWhite, false, 6.0f);
    box->raycastTarget = false;
    Canvas::RectTransform* boxRect = &Canvas::RectTransform::Of(box->GetGameObject());
    HNUIFactory::SetAnchored(boxRect, {0.0f, 0.5f}, {28.0f, 28.0f}, {6.0f, 0.0f});
    // The negative stretch lets the ring reach 2 beyond the 28 wide box on every side, 32 in all.
    // The checkmark below is inset by 6 on every side and so is 16 wide.
    Canvas::Image* ring = HNUIFactory::CreatePanel("Border", boxRect, LabelGrey, false, 6.0f);
    ring->raycastTarget = false;
    Canvas::RectTransform::Of(ring->GetGameObject()).Stretch(-2.0f, -2.0f, -2.0f, -2.0f);
    ring->GetTransform().SetAsFirstSibling();
    Canvas::Image* mark = HNUIFactory::CreatePanel("Checkmark", boxRect, Color{0.16f, 0.55f, 0.95f, 1.0f}, false, 4.0f);
    mark->raycastTarget = false;
    Canvas::RectTransform::Of(mark->GetGameObject()).Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    toggle->graphic = mark;
    // Agreement is not remembered: every new popup starts unticked. The mark is switched off by
    // hand to match, and nothing is notified, since the gate is first worked out at the end of
    // Build.
    toggle->SetIsOnWithoutNotify(false);
    mark->SetEnabled(false);

    Canvas::Text* label = CreateLabel("TosLabel", row, "I agree to the Terms of Service", 15.0f);
    label->alignment = Canvas::TextAlignment::Left;
    Canvas::RectTransform::Of(label->GetGameObject()).Stretch(44.0f, 0.0f, 0.0f, 0.0f);

    // Each change of the toggle recomputes the gate from the toggle itself, so the callback has no
    // use for the new value it is given.
    Handle<UsernamePopup> self(this);
    toggle->onValueChanged.Subscribe([self](bool) {
        if (self) {
            self->RefreshNextGate();
        }
    });
    _tosAgreeToggle = toggle;
}

void UsernamePopup::BuildSignInPage(Canvas::RectTransform* page) {
    HNUIFactory::SetLayoutSize(CreateLabel("SignInHint", page, "Sign in with your username", 20.0f), -1.0f, 26.0f);
    // Submitting the username moves on to an empty password field first, while submitting the
    // password signs in directly. The name "UsernameBlock" is also used on the sign-up page, so a
    // lookup by name has to start from the right page.
    SignInUsernameInput = CreateSubmitField("UsernameBlock", page, "Username", false,
                                            &UsernamePopup::OnSignInUsernameSubmitted);
    SignInPasswordInput =
        CreateSubmitField("PasswordBlock", page, "Password", true, &UsernamePopup::OnSignInButtonPressed);
    Canvas::RectTransform* spacer = HNUIFactory::CreateRect("Spacer", page);
    HNUIFactory::SetLayoutSize(spacer, -1.0f, 0.0f, -1.0f, 1.0f);
    SignInButton = BuildSubmitRow(page, "SignInRow", "SignIn", "Sign in", &_signInButtonGroup);
}

void UsernamePopup::BuildLegalFooter(Canvas::RectTransform* panel) {
    Canvas::RectTransform* footer = HNUIFactory::CreateRect("LegalFooter", panel);
    HNUIFactory::SetAnchored(footer, {0.5f, 0.0f}, {420.0f, 26.0f}, {0.0f, 108.0f});
    HNUIFactory::AddHLayout(&footer->GetGameObject(), 6.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Canvas::Text* hint = HNUIFactory::CreateText("HintLabel", footer, "By continuing, you accept", 13.0f,
                                                 Color{0.35f, 0.35f, 0.35f, 1.0f}, HNTheme::FontBody());
    hint->raycastTarget = false;
    Canvas::RectTransform::Of(hint->GetGameObject()).SetSizeDelta({156.0f, 26.0f});
    struct Link {
        const char* name;
        const char* label;
        bool termsOfService;
    };
    Handle<UsernamePopup> self(this);
    for (const Link& link : {Link{"TermsOfServiceButton", "Terms of Service", true},
                             Link{"TermsOfUseButton", "Terms of Use", false}}) {
        // The text is its own click target here, so raycasts are turned back on after CreateLabel
        // turned them off. The width follows the measured text plus 6, which keeps the link's hit
        // area close to its words.
        Canvas::Text* text = CreateLabel(link.name, footer, link.label, 13.0f);
        text->fontStyle = static_cast<int>(Canvas::FontStyle::Bold) | static_cast<int>(Canvas::FontStyle::Underline);
        text->raycastTarget = true;
        Canvas::RectTransform::Of(text->GetGameObject()).SetSizeDelta({text->PreferredWidth() + 6.0f, 26.0f});
        auto* button = text->GetGameObject().AddComponent<Canvas::Button>();
        button->targetGraphic = text;
        const bool tos = link.termsOfService;
        const std::string name = link.label;
        // The URL is looked up at the time of the click, so links set after the popup was built
        // are still used. The name is carried along only for the log.
        button->onClick.Subscribe([self, tos, name] {
            if (self) {
                self->OpenLegalLink(tos ? Links().TosUrl : Links().TouUrl, name);
            }
        });
    }
}

// ---- the opener's calls ----

void UsernamePopup::SetForceSignUpOnly(bool forced) {
    _forceSignUpOnly = forced;
    // Forcing shows the sign-up page at once and locks the other tab. SwitchTab and
    // SetSubmittingState both read the flag, so the sign-in page stays hidden and its tab stays
    // locked after a request ends too.
    if (forced) {
        SwitchTab(TabId::SignUp);
        SetInteractable(TabSignInButton, false);
    }
}

void UsernamePopup::SetInitialSignInMode(bool signIn) {
    SwitchTab(signIn ? TabId::SignIn : TabId::SignUp);
}

void UsernamePopup::SetIsCreateUserMode(bool createUser) {
    Canvas::Button* close = CloseButton.Get();
    if (close == nullptr) {
        return;
    }
    Platform::Engine::Transform* parent = close->GetTransform().Parent();
    // Hides the holder of the close button when it has one, so that no decoration is left behind.
    // When the button sits directly on the main panel only the button is hidden, because hiding
    // its parent would take the whole panel away.
    GameObject& holder = parent != nullptr && parent != &MainPanel->GetTransform() ? parent->GetGameObject()
                                                                                     : close->GetGameObject();
    holder.SetActive(!createUser);
}

void UsernamePopup::SetUserDisplayName(const std::string& name) {
    if (Canvas::InputField* field = UserNameInput.Get()) {
        field->SetText(name);
    }
}

// ---- tabs, options and gates ----

void UsernamePopup::SwitchTab(TabId tab) {
    _activeTab = tab;
    const bool showSignIn = tab == TabId::SignIn && !_forceSignUpOnly;
    if (GameObject* page = SignUpPanel.Get()) {
        page->SetActive(!showSignIn);
    }
    if (GameObject* page = SignInPanel.Get()) {
        page->SetActive(showSignIn);
    }
    SetAlpha(_tabSignUpGroup, showSignIn ? InactiveTabAlpha : 1.0f);
    SetAlpha(_tabSignInGroup, showSignIn ? 1.0f : InactiveTabAlpha);
}

void UsernamePopup::OnOptionalTogglePressed() {
    _isOptionalExpanded = !_isOptionalExpanded;
    if (GameObject* section = OptionalContainer.Get()) {
        section->SetActive(_isOptionalExpanded);
    }
}

void UsernamePopup::OnGenderClicked(GenderType gender) {
    _genderType = gender;
    ApplyGenderVisual();
    const std::string name = GenderToString(gender);
    std::string lower;
    // Analytics gets the lower case word while the log and the backend get the original: "Male"
    // becomes "male" because 'M' - 'A' + 'a' is 'm'. Only A to Z are changed, so the result does
    // not depend on the locale.
    for (const char c : name) {
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    AnalyticsEvents::TrackOnboardingGenderSelected(lower, 0);
    Log::Info("[UsernamePopup] Gender selected: " + name);
}

void UsernamePopup::ApplyGenderVisual() {
    SetAlpha(_nullGroup, _genderType == GenderType::Null ? 1.0f : UnchosenGenderAlpha);
    SetAlpha(_maleGroup, _genderType == GenderType::Male ? 1.0f : UnchosenGenderAlpha);
    SetAlpha(_femaleGroup, _genderType == GenderType::Female ? 1.0f : UnchosenGenderAlpha);
}

// Next is open when the terms are agreed to and no request is running. A missing toggle counts as
// agreed, the same rule OnNextButtonPressed applies.
bool UsernamePopup::IsNextInteractable() const {
    const Canvas::Toggle* agree = _tosAgreeToggle.Get();
    return (agree == nullptr || agree->IsOn()) && !_isSubmitting;
}

void UsernamePopup::RefreshNextGate() {
    const bool open = IsNextInteractable();
    SetInteractable(NextButton, open);
    SetAlpha(_nextButtonGroup, open ? 1.0f : DisabledNextAlpha);
}

// Locks or unlocks the form around a request. The text fields and style buttons stay usable, which
// does not disturb the request, since it works on copies taken before it started. The flag is set
// first because RefreshNextGate reads it, and the sign-in tab is not unlocked while sign-up is
// forced.
void UsernamePopup::SetSubmittingState(bool submitting) {
    _isSubmitting = submitting;
    SetInteractable(OptionalToggleButton, !submitting);
    SetInteractable(SignInButton, !submitting);
    SetInteractable(TabSignUpButton, !submitting);
    SetInteractable(TabSignInButton, !submitting && !_forceSignUpOnly);
    RefreshNextGate();
}

// Unlocks the form if the popup still exists. Each way out of the two submit coroutines has to
// call this, or the form stays locked.
void UsernamePopup::FinishSubmit(const Handle<UsernamePopup>& self) {
    if (UsernamePopup* popup = self.Get()) {
        popup->SetSubmittingState(false);
    }
}

// Listeners are told before the popup hides. ShowForLoginAsync depends on this order: its listener
// answers true first, so a Closed event that follows cannot turn the result into false.
void UsernamePopup::RaiseCompleted(const std::string& kind) {
    AuthCompleted.Raise(kind);
    Hide();
}

// Opens a link only if it is set, uses https and there is an opener to pass it to. Each refusal is
// logged under the link's name and shows nothing to the player.
void UsernamePopup::OpenLegalLink(const std::string& url, const std::string& linkName) {
    if (url.empty()) {
        Log::Warning("[UsernamePopup] Missing legal link URL for " + linkName);
        return;
    }
    if (!Platform::Device::UrlOpenRules::IsHttps(url)) {
        Log::Warning("[UsernamePopup] Refused a legal link that is not https for " + linkName);
        return;
    }
    if (Opener() == nullptr) {
        Log::Warning("[UsernamePopup] No browser to open the legal link for " + linkName);
        return;
    }
    Opener()->OpenUrl(url);
}

// ---- sign up ----

void UsernamePopup::OnNextButtonPressed() {
    // A submit from the username field gets here without the Next button, so the lock and the
    // agreement are both checked again instead of relying on the button being disabled.
    if (_isSubmitting) {
        return;
    }
    const Canvas::Toggle* agree = _tosAgreeToggle.Get();
    if (agree != nullptr && !agree->IsOn()) {
        Toast("Please agree to the Terms of Service to continue.");
        return;
    }
    const std::string userName = AccountFormRules::TrimName(TextOf(UserNameInput));
    if (userName.empty()) {
        Toast("Please enter a username.");
        return;
    }
    // Shows the player the name that is really sent: "  ana " turns into "ana" in the field. It is
    // set without notifying, so no change listener runs.
    if (Canvas::InputField* field = UserNameInput.Get()) {
        field->SetTextWithoutNotify(userName);
    }
    const std::string referral = AccountFormRules::TrimName(TextOf(ReferralCodeInput));
    // The form is locked before the task starts. If the coroutine finishes straight away, as it
    // can when there is no backend client, its FinishSubmit must come after this lock or the form
    // would stay locked.
    SetSubmittingState(true);
    const Handle<UsernamePopup> self(this);
    const std::string gender = GenderToString(_genderType);
    Platform::Async::DetachedTask::Start("UsernamePopup.SignUp", [self, userName, referral, gender] {
        return SubmitCreateUserAsync(self, userName, referral, gender);
    });
}

// Runs a sign-up from request to completion. It works through the handle and never through this,
// and it takes its strings by value, so the coroutine keeps valid data when the popup goes away
// during the wait.
Task<void> UsernamePopup::SubmitCreateUserAsync(Handle<UsernamePopup> self, std::string userName,
                                                std::string referralCode, std::string genderText) {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Toast(NetworkUnavailable);
        FinishSubmit(self);
        co_return;
    }
    std::exception_ptr fault;
    bool completed = false;
    try {
        const ServerResponse reply = co_await api->CreateUser(userName, genderText, referralCode, std::string());
        const Hobnook::Backend::Json* data = reply.GetData();
        // The order of the tests matters: ApplyAuthSuccessResponse changes the signed-in state, so
        // it may run only for a successful reply that carries data. If it returns false for a
        // reply that is not an error, the last branch reports an invalid response.
        if (reply.IsSuccess() && data != nullptr && ApplyAuthSuccessResponse(data, genderText, userName)) {
            SaveData::SetForceSignUpOnly(false);
            AnalyticsEvents::TrackSignUp("username");
            co_await HydratePostAuthAsync();
            completed = true;
        } else if (reply.IsError()) {
            const AccountErrorCode::Reduced reduced = AccountErrorCode::ReduceSignUpError(reply.ErrorMessage());
            AnalyticsEvents::TrackSignUpFailed(reduced.code,
                                               Hobnook::Save::SignupAuthPolicy::ShouldSendReferralCode(referralCode));
            // A known error has a toast of its own. For any other, the reduction leaves the toast
            // empty and the extracted server text is shown after "Error: ".
            Toast(reduced.toast.empty() ? Loc::Tr("Error: ") + reduced.extracted : reduced.toast);
        } else {
            AnalyticsEvents::TrackSignUpFailed("invalid_response", false);
            Toast(InvalidResponse);
        }
    } catch (...) {
        fault = std::current_exception();
    }
    // The fault is only stored in the handler and reported here, after which control runs on to
    // the same FinishSubmit as every other result.
    if (fault) {
        Utils::ErrorLog("[UsernamePopup] Sign up failed: " + FaultText(fault));
        AnalyticsEvents::TrackSignUpFailed("exception", false);
        Toast("Sign up failed. Please try again.");
    }
    FinishSubmit(self);
    // The handle is looked up again after the unlock. If the popup went away during the request,
    // the account is signed in all the same, but AuthCompleted is not raised.
    if (completed) {
        if (UsernamePopup* popup = self.Get()) {
            popup->RaiseCompleted("sign_up");
        }
    }
}

// ---- sign in ----

void UsernamePopup::OnSignInUsernameSubmitted() {
    Canvas::InputField* password = SignInPasswordInput.Get();
    // Only a password field that is still empty takes the focus. With something already typed, the
    // submit goes on to the full sign-in checks.
    if (password != nullptr && password->GetText().empty()) {
        password->ActivateInputField();
        return;
    }
    OnSignInButtonPressed();
}

void UsernamePopup::OnSignInButtonPressed() {
    if (_isSubmitting) {
        return;
    }
    const std::string userName = AccountFormRules::TrimName(TextOf(SignInUsernameInput));
    if (userName.empty()) {
        Toast("Please enter your username.");
        return;
    }
    const std::string password = AccountFormRules::TrimPassword(TextOf(SignInPasswordInput));
    // The trimmed password is what gets counted and sent, so spaces around it neither help to
    // reach the minimum nor count towards the maximum.
    if (!AccountFormRules::IsPasswordAccepted(password)) {
        ToastPasswordLength();
        return;
    }
    SetSubmittingState(true);
    const Handle<UsernamePopup> self(this);
    Platform::Async::DetachedTask::Start("UsernamePopup.SignIn", [self, userName, password] {
        return SubmitSignInAsync(self, userName, password);
    });
}

// Follows the same path as SubmitCreateUserAsync, with two additions: a reply that the account was
// deleted clears the local user, and the password copy held by this coroutine is overwritten
// before anything is reported.
Task<void> UsernamePopup::SubmitSignInAsync(Handle<UsernamePopup> self, std::string userName, std::string password) {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Toast(NetworkUnavailable);
        FinishSubmit(self);
        co_return;
    }
    std::exception_ptr fault;
    bool completed = false;
    try {
        const ServerResponse reply = co_await api->LoginWithPassword(userName, password);
        const Hobnook::Backend::Json* data = reply.GetData();
        // A sign-in has no chosen style, so "Null" is handed over as the fallback gender. The
        // typed name is the fallback username.
        if (reply.IsSuccess() && data != nullptr && ApplyAuthSuccessResponse(data, "Null", userName)) {
            AnalyticsEvents::TrackLogin("password");
            co_await HydratePostAuthAsync();
            completed = true;
        } else if (reply.IsError()) {
            const AccountErrorCode::Reduced reduced = AccountErrorCode::ReduceSignInError(reply.ErrorMessage());
            AnalyticsEvents::TrackLoginFailed(reduced.code, "password");
            // A deleted account must not linger on the device, so the saved data, the current user
            // and the skin bridge are all cleared. The toast below is shown as for any other
            // error.
            if (AccountErrorCode::IsAccountDeleted(reduced.extracted)) {
                SaveData::ClearUserData();
                UserData::SetCurrentUser(nullptr);
                UserData::WriteSkinBridge(std::nullopt);
            }
            if (reduced.toast.empty()) {
                Toast(Loc::Tr("Sign in failed: ") + reduced.code);
            } else if (reduced.toast.find("%d") != std::string::npos) {
                ToastPasswordLength();
            } else {
                Toast(reduced.toast);
            }
        } else {
            Toast(InvalidResponse);
        }
    } catch (...) {
        fault = std::current_exception();
    }
    // The password goes no further than its request.
    password.assign(password.size(), '\0');
    // The zeros are written first because clear only sets the length to zero and need not touch
    // the characters.
    password.clear();
    if (fault) {
        const std::string message = FaultText(fault);
        Utils::ErrorLog("[UsernamePopup] Sign in failed: " + message);
        Toast(Loc::Tr("Sign in failed: ") + message);
    }
    FinishSubmit(self);
    if (completed) {
        if (UsernamePopup* popup = self.Get()) {
            popup->RaiseCompleted("sign_in");
        }
    }
}

// ---- after a success ----

bool UsernamePopup::ApplyAuthSuccessResponse(const nlohmann::ordered_json* data, const std::string& fallbackGender,
                                             const std::string& fallbackUserName) {
    Hobnook::Core::AuthHydrationOptions options;
    options.FallbackGender = fallbackGender;
    options.FallbackUsername = fallbackUserName;
    // A reply has to bring both a nested user object and a temporary token to be applied, in the
    // shape {"userData": {...}, "tempToken": "..."}. The fallbacks give the hydrator a gender and
    // a name to use besides the reply.
    options.RequireNestedUserData = true;
    options.RequireTempToken = true;
    // Passwords are never written to the device.
    options.PersistPassword = false;
    return Hobnook::Core::AuthSuccessHydrator::TryApply(data, options, "UsernamePopup");
}

Task<void> UsernamePopup::HydratePostAuthAsync() {
    // Holding the shared pointer keeps this user alive through all the waits below, even if the
    // current user is replaced meanwhile.
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (user == nullptr) {
        co_return;
    }
    // The loads run one after another, each in a try block of its own, so a failure is logged and
    // the next one still runs. None of these errors reaches the submit coroutine: the player is
    // signed in by now, and a missing inventory must not show up as a failed sign-in.
    try {
        co_await user->FetchInventory();
    } catch (...) {
        Log::Warning("[UsernamePopup] FetchInventory skipped: " + FaultText(std::current_exception()));
    }
    try {
        co_await user->FetchUserLevels();
    } catch (...) {
        Log::Warning("[UsernamePopup] FetchUserLevels skipped: " + FaultText(std::current_exception()));
    }
    try {
        co_await user->FetchAchievements();
    } catch (...) {
        Log::Warning("[UsernamePopup] FetchAchievements skipped: " + FaultText(std::current_exception()));
    }
    try {
        co_await Hobnook::Backend::WalletReconciler::RefreshCurrentUserBestEffortAsync("UsernamePopup");
    } catch (...) {
        Log::Warning("[UsernamePopup] wallet refresh skipped: " + FaultText(std::current_exception()));
    }
}

// ---- the boot's login step ----

Task<bool> UsernamePopup::ShowForLoginAsync(const Hobnook::Core::AccountPopupRequest& request) {
    // The listeners below hold copies of this source, so the answer can still be given after this
    // function has returned. The function itself does not wait; the caller awaits the task.
    const Platform::Async::TaskCompletionSource<bool> answer;
    UIManager& manager = UIManager::Instance();
    GameObject* built = Build(Canvas::RectTransform::Of(manager.GetGameObject()));
    UsernamePopup* popup = built != nullptr ? built->GetComponent<UsernamePopup>() : nullptr;
    if (popup == nullptr) {
        Log::Error("[UsernamePopup] the account popup could not be built");
        answer.TrySetResult(false);
        return answer.Task();
    }
    // This comes before the initial tab is chosen. When only sign-up is allowed it has already
    // switched to that page, so the request's tab wish is skipped.
    popup->SetForceSignUpOnly(request.signUpOnly);
    // Hides the close button, so the login step offers no way to dismiss the popup from its own
    // corner.
    popup->SetIsCreateUserMode(true);
    if (!request.signUpOnly) {
        popup->SetInitialSignInMode(request.openSignInTab);
    }
    const Handle<UsernamePopup> self(popup);
    popup->AuthCompleted.Subscribe([answer, self](const std::string&) {
        // The answer is set before the popup is popped, because popping can raise Closed, whose
        // listener tries to answer false. The first result stands and the later attempt is
        // ignored.
        answer.TrySetResult(true);
        if (UsernamePopup* live = self.Get()) {
            if (UIManager* existing = UIManager::Existing()) {
                existing->PopPopup(live);
            }
        }
    });
    // Closing without a completed sign-in answers false, so the caller is not left waiting. Both
    // listeners are attached before the popup is pushed, so no event can be missed.
    popup->Closed.Subscribe([answer] { answer.TrySetResult(false); });
    manager.PushPopup(popup, 0);
    return answer.Task();
}

}  // namespace HN::UI::Screens
