#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Device {
class IUrlOpener;
}
namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Core {
struct AccountPopupRequest;
}

namespace HN::UI::Screens {

// The "Account" popup: Sign up makes a backend account from a user name
// (with an optional avatar style and invite code, once the terms are agreed
// to); Sign in logs in with user name and password. A success installs the
// signed-in profile, loads its inventory, levels, achievements and wallet,
// raises AuthCompleted ("sign_up" or "sign_in") and hides the popup. One
// request at a time; the password is sent only in its request and never
// stored, logged or shown. Main thread only.
class UsernamePopup : public BasePopupPanel {
public:
    enum class TabId { SignUp = 0, SignIn = 1 };
    enum class GenderType { Null = 0, Male = 1, Female = 2 };

    static constexpr int PasswordMinLength = 6;
    static constexpr int PasswordMaxLength = 64;
    static constexpr float ToastSeconds = 3.0f;
    static constexpr float InactiveTabAlpha = 0.58f;
    static constexpr float DisabledNextAlpha = 0.45f;
    static constexpr float UnchosenGenderAlpha = 0.2f;

    // The two legal pages of the footer: settings of the build, with
    // placeholder pages until the real ones are published. Only https
    // links are opened.
    struct LegalLinks {
        std::string TosUrl = "https://hobnook.example/legal/terms-of-service";
        std::string TouUrl = "https://hobnook.example/legal/terms-of-use";
    };
    static void SetLegalLinks(LegalLinks links);
    static const LegalLinks& GetLegalLinks();
    // Not owned; none opens nothing (logged).
    static void SetUrlOpener(Platform::Device::IUrlOpener* opener);
    // Default links and no opener again.
    static void ResetStatics();

    static std::string GenderToString(GenderType gender);

    // Built under parent on the Sign up tab; the caller pushes it.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The login step of the boot: builds the popup under the UI manager in
    // the order the flow needs (force flag, create-user mode, first tab),
    // pushes it and answers true on AuthCompleted (the popup is then popped),
    // false when it closes without one.
    static Platform::Async::Task<bool> ShowForLoginAsync(const Hobnook::Core::AccountPopupRequest& request);

    void SetForceSignUpOnly(bool forced);
    void SetInitialSignInMode(bool signIn);
    void SetIsCreateUserMode(bool createUser);
    void SetUserDisplayName(const std::string& name);

    void SwitchTab(TabId tab);
    void OnOptionalTogglePressed();
    void OnGenderClicked(GenderType gender);
    void OnNextButtonPressed();
    void OnSignInButtonPressed();
    void OpenLegalLink(const std::string& url, const std::string& linkName);

    bool IsSubmitting() const { return _isSubmitting; }
    bool IsOptionalExpanded() const { return _isOptionalExpanded; }
    GenderType ChosenGender() const { return _genderType; }
    bool IsNextInteractable() const;

    Platform::Engine::Handle<Platform::UI::Canvas::InputField> UserNameInput;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> ReferralCodeInput;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ReferralHintLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NullGenderButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> MaleButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> FemaleButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> OptionalToggleButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> OptionalContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> TabSignUpButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> TabSignInButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> SignUpPanel;
    Platform::Engine::Handle<Platform::Engine::GameObject> SignInPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> SignInUsernameInput;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> SignInPasswordInput;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> SignInButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    // "sign_up" or "sign_in", once per successful account step.
    Platform::Engine::EngineEvent<const std::string&> AuthCompleted{"[UsernamePopup] AuthCompleted: "};

private:
    void BuildHeader(Platform::UI::Canvas::RectTransform* panel);
    void BuildSignUpPage(Platform::UI::Canvas::RectTransform* page);
    void BuildOptionalSection(Platform::UI::Canvas::RectTransform* page);
    void BuildAgreementRow(Platform::UI::Canvas::RectTransform* page);
    void BuildSignInPage(Platform::UI::Canvas::RectTransform* page);
    void BuildLegalFooter(Platform::UI::Canvas::RectTransform* panel);
    Platform::UI::Canvas::Button* BuildSubmitRow(Platform::UI::Canvas::RectTransform* page, const std::string& rowName,
                                                 const std::string& buttonName, const std::string& label,
                                                 Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup>* group);
    // A single-line field, size 26, whose submit (the return key) calls onSubmit while the popup lives.
    Platform::UI::Canvas::InputField* CreateSubmitField(const std::string& name,
                                                        Platform::UI::Canvas::RectTransform* page,
                                                        const std::string& placeholder, bool password,
                                                        void (UsernamePopup::*onSubmit)());
    void ApplyGenderVisual();
    void RefreshNextGate();
    void SetSubmittingState(bool submitting);
    void OnSignInUsernameSubmitted();
    void RaiseCompleted(const std::string& kind);

    static Platform::Async::Task<void> SubmitCreateUserAsync(Platform::Engine::Handle<UsernamePopup> self,
                                                             std::string userName, std::string referralCode,
                                                             std::string genderText);
    static Platform::Async::Task<void> SubmitSignInAsync(Platform::Engine::Handle<UsernamePopup> self,
                                                         std::string userName, std::string password);
    static bool ApplyAuthSuccessResponse(const nlohmann::ordered_json* data, const std::string& fallbackGender,
                                         const std::string& fallbackUserName);
    static Platform::Async::Task<void> HydratePostAuthAsync();
    static void FinishSubmit(const Platform::Engine::Handle<UsernamePopup>& self);

    GenderType _genderType = GenderType::Null;
    bool _isOptionalExpanded = false;
    bool _forceSignUpOnly = false;
    bool _isSubmitting = false;
    TabId _activeTab = TabId::SignUp;
    Platform::Engine::Handle<Platform::UI::Canvas::Toggle> _tosAgreeToggle;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _nextButtonGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _signInButtonGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _tabSignUpGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _tabSignInGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _nullGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _maleGroup;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _femaleGroup;
};

}  // namespace HN::UI::Screens
