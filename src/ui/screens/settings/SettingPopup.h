/*
 * Holds the state of one settings popup: the chosen tab, an index for each stepped option, the
 * footer switches and the flags that mark account work in progress. The opener builds it,
 * configures the footer rows and version, and subscribes to the replay and exit events; after
 * that, control arrives through the On... handlers. The Build and Create methods make the rows,
 * and the Refresh methods bring the display back in line with the fields. Password and deletion
 * work runs in static tasks that receive a handle instead of the object itself.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ILocalizableUI.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Engine {
// Forward declarations are enough because this header uses these types only as pointers,
// references and Handle arguments. A source that calls their members has to include the full
// headers.
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class CanvasGroup;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The inline LastSupportPopup only passes a pointer through, so the incomplete type is enough;
// calling a member on it in this header would need the full definition.
class CustomerSupportPopup;

// The player's settings: music and effects volume, graphics tier, language
// and the ads privacy choices, camera zoom and projection, account security
// (password and account deletion) and a short FAQ, each on its own tab, with
// the footer rows its opener switches on (the last-match replay on the main
// menu, the exit in a match), a support shortcut and the version line.
// Every change is saved and applied at once. Hiding destroys the popup, so
// each opening reads the stored settings afresh; flows that wait hold only a
// handle and touch the popup again only while it exists. Main thread only.
class SettingPopup : public BasePopupPanel, public Hobnook::Core::ILocalizableUI {
public:
    // The values run from 0 to 4 without a gap because they serve as positions in the per-tab
    // arrays. A new tab takes the next number and TabCount must rise with it, as the compiler does
    // not tie the two together.
    enum class TabId { Audio = 0, Display = 1, Camera = 2, Security = 3, Faq = 4 };
    static constexpr int TabCount = 5;

    // Holds bare pointers and owns no text, so both strings must outlive the table; string
    // literals do.
    struct FaqEntry {
        const char* Question;
        const char* Answer;
    };
    // The size is part of the type: a fifth question needs the 4 changed here as well as a new row
    // in the definition, and a row left out there would hold null pointers.
    static const std::array<FaqEntry, 4> FaqEntries;

    static constexpr const char* DefaultReplayLabelKey = "Relay Last Match";
    static constexpr const char* DefaultExitConfirmMessage = "Exit current match and return to the lobby?";
    static constexpr float ToastSeconds = 3.0f;
    // The end-to-end test advances its clock by 200 ms to get past these 150 ms, so a delay above
    // 0.2 can make it miss the logout.
    static constexpr float LogoutDelaySeconds = 0.15f;
    static constexpr int StackedPopupOffset = 10;

    // Built under parent with the Audio tab shown; the caller pushes it on the UI manager.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Registers Build as "SettingPopup" in the screen registry.
    static void RegisterBuilder();

    void SetSecurityTabVisible(bool visible);
    // A blank message keeps the one set before.
    void ConfigureInGameExit(bool visible, const std::string& confirmMessage = {});
    // An empty label key gives "Relay Last Match".
    void ConfigureReplayAction(bool visible, bool enabled, const std::string& labelKey = {});
    void SetVersion(const std::string& version);
    void SwitchTab(TabId tab);
    void RefreshLocalization() override;

    // Keep the returned token: std::function objects cannot be compared, so the token is what
    // identifies the handler when it is to be removed.
    std::uint64_t SubscribeReplayRequested(std::function<void()> handler);
    void UnsubscribeReplayRequested(std::uint64_t token);
    std::uint64_t SubscribeExitGameRequested(std::function<void()> handler);
    void UnsubscribeExitGameRequested(std::uint64_t token);

    TabId ActiveTab() const { return _activeTab; }
    int GraphicIndex() const { return _graphicIdx; }
    int LanguageIndex() const { return _languageIdx; }
    int ZoomIndex() const { return _zoomIdx; }
    int ModeIndex() const { return _modeIdx; }
    bool IsPasswordSubmitting() const { return _isPasswordSubmitting; }
    bool IsDeleteSubmitting() const { return _isDeleteSubmitting; }
    bool IsDeleteConfirmShowing() const { return _isDeleteConfirmShowing; }
    bool IsExitConfirmShowing() const { return _exitConfirmShowing; }
    bool IsExitTeardownStarted() const { return _exitTeardownStarted; }
    // Gives a raw pointer taken from the handle at the moment of the call. It does not follow the
    // popup's lifetime, so ask again instead of storing it.
    CustomerSupportPopup* LastSupportPopup() const { return _customerSupportPopup.Get(); }

    // Controls, by what they do.
    void OnMusicChanged(float value);
    void OnSfxChanged(float value);
    void OnGraphicPressed();
    void OnLanguagePressed();
    void OnPrivacyChoicesPressed();
    void OnCameraZoomPressed();
    void OnCameraModePressed();
    // The index counts from 0, so the four entries of FaqEntries give 0 to 3.
    void OnFaqQuestionPressed(int index);
    void OnReplayActionPressed();
    void OnExitGamePressed();
    void OnCustomerSupportPressed();
    void OnPasswordActionPressed();
    void OnDeleteAccountPressed();

    Platform::Engine::Handle<Platform::UI::Canvas::Slider> MusicSlider;
    Platform::Engine::Handle<Platform::UI::Canvas::Slider> SfxSlider;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> GraphicButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> GraphicText;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> LanguageButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> LanguageText;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> PrivacyChoicesButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CameraZoomButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CameraZoomText;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CameraModeButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CameraModeText;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> VersionLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CustomerSupportButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> ReplayActionRoot;
    Platform::Engine::Handle<Platform::Engine::GameObject> ReplayFooterSpacer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ReplayActionButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ReplayActionLabel;
    Platform::Engine::Handle<Platform::Engine::GameObject> ExitFooterSpacer;
    Platform::Engine::Handle<Platform::Engine::GameObject> ExitGameRoot;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ExitGameButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;

    // Account security.
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PasswordStatusLabel;
    Platform::Engine::Handle<Platform::Engine::GameObject> CurrentPasswordRow;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> CurrentPasswordInput;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> NewPasswordInput;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> ConfirmPasswordInput;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> PasswordActionButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PasswordActionLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> DeleteAccountButton;

private:
    // Pairs each handler with its token, so that one subscription can be removed even when two
    // handlers do the same thing.
    struct Listener {
        std::uint64_t token;
        std::function<void()> handler;
    };

    // Building.
    void BuildTabDock(Platform::UI::Canvas::RectTransform* root);
    void BuildContent();
    void BuildChrome(Platform::UI::Canvas::RectTransform* root);
    Platform::UI::Canvas::RectTransform* CreateTabPanel(const std::string& name, const std::string& title,
                                                        float spacing);
    void BuildAudioPanel();
    void BuildDisplayPanel();
    void BuildCameraPanel();
    void BuildFaqPanel();
    void BuildFooterRows();
    // The handler comes in as a member pointer, so one builder serves both volume sliders.
    // OnMusicChanged and OnSfxChanged must keep the void(float) signature to fit.
    Platform::UI::Canvas::Slider* CreateVolumeRow(Platform::UI::Canvas::RectTransform* page,
                                                  const std::string& label, const std::string& sliderName,
                                                  float value, void (SettingPopup::*changed)(float));
    // The return value is the button, so the row's text comes back through label, which lets the
    // caller keep it and rewrite it when the option changes. The pressed handler must take no
    // arguments.
    Platform::UI::Canvas::Button* CreateOptionButton(Platform::UI::Canvas::RectTransform* page,
                                                     const std::string& rowName, const char* art,
                                                     Platform::UI::Canvas::Text** label,
                                                     void (SettingPopup::*pressed)());
    void InitializeSettingIndices();

    // Display and footer.
    std::string GraphicLabel() const;
    std::string ZoomLabel() const;
    std::string ModeLabel() const;
    void RefreshPrivacyChoicesVisibility();
    void RefreshFooterRows();
    void ApplyReplayActionLabel();
    void RefreshTabDock();
    Platform::UI::Canvas::RectTransform* StackParent();
    void RaiseExitGameRequested();
    // Receives a refusal as well as a consent, so the state of the open question can be settled on
    // both paths.
    void OnExitConfirmAnswered(bool confirmed);

    // Account security (in its own source).
    void BuildSecurityPanel();
    Platform::UI::Canvas::InputField* CreatePasswordField(Platform::UI::Canvas::RectTransform* page,
                                                          const std::string& placeholder);
    void RefreshPasswordUiState();
    void RefreshPasswordActionLabel();
    void RefreshDeleteButtonState();
    void SetPasswordSubmittingState(bool submitting);
    void SetDeleteSubmittingState(bool submitting);
    void ClearPasswordFields();
    static bool CurrentUserHasPassword();
    // The account a security press was made for: its reply changes that
    // account only while that sign-in lasts.
    struct PressedAccount {
        std::string uid;
        // The uid alone cannot tell two sign-ins of one account apart: after signing out and in
        // again it is the same, while the generation marks which sign-in the press belonged to.
        std::uint64_t generation = 0;
        // Call it at the press, before anything waits. Taken later, it would describe whoever is
        // signed in by then, and StillSignedIn would compare that account with itself.
        static PressedAccount Now();
        bool StillSignedIn() const;
    };
    // Static, with its parameters by value, because the popup may be destroyed while the request
    // runs: there is no this to dangle, and the strings do not refer to the input fields.
    // hadPassword likewise records the state at the press, not at the reply.
    static Platform::Async::Task<void> SubmitPasswordAsync(Platform::Engine::Handle<SettingPopup> self,
                                                           PressedAccount account, bool hadPassword,
                                                           std::string current, std::string next);
    // The answer comes back as the task's result, so the deletion can wait for it before anything
    // is sent.
    static Platform::Async::Task<bool> ShowDeleteConfirmAsync(Platform::Engine::Handle<SettingPopup> self);
    static Platform::Async::Task<void> DeleteAccountAsync(Platform::Engine::Handle<SettingPopup> self,
                                                          PressedAccount account, std::string current);

    // This array and the two after it are parallel: one index means the same tab in each. TabId is
    // a scoped enum and needs a cast, so TabId::Camera becomes 2 and selects the third entry.
    std::array<Platform::Engine::Handle<Platform::Engine::GameObject>, TabCount> _tabPanels{};
    std::array<Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup>, TabCount> _tabGroups{};
    std::array<Platform::Engine::Handle<Platform::Engine::GameObject>, TabCount> _tabRoots{};
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _content;
    TabId _activeTab = TabId::Audio;
    // Starts at 2 while the three indices below start at 0, so a reader that comes before the
    // stored settings are loaded sees these values.
    int _graphicIdx = 2;
    int _languageIdx = 0;
    int _zoomIdx = 0;
    int _modeIdx = 0;
    // The Security tab is on unless the opener turns it off; the exit and replay rows below are
    // the reverse and need switching on.
    bool _isSecurityTabVisible = true;
    bool _isInGameExitVisible = false;
    bool _isReplayActionVisible = false;
    bool _isReplayActionEnabled = false;
    std::string _replayActionLabelKey = DefaultReplayLabelKey;
    // Kept apart from the teardown flag because the question can close without an exit following,
    // as when the player declines.
    bool _exitConfirmShowing = false;
    bool _exitTeardownStarted = false;
    std::string _exitGameConfirmMessage = DefaultExitConfirmMessage;
    Platform::Engine::Handle<CustomerSupportPopup> _customerSupportPopup;
    // Answers are found by position, so they must be added in the order of FaqEntries for a
    // question's index to open its own answer.
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _faqAnswers;
    std::string _version = "0";

    bool _isPasswordSubmitting = false;
    bool _isDeleteSubmitting = false;
    // Covers the time when the question is open but no deletion is being submitted, which
    // _isDeleteSubmitting alone would not show.
    bool _isDeleteConfirmShowing = false;

    std::vector<Listener> _replayRequested;
    std::vector<Listener> _exitGameRequested;
    // Shared by both listener lists, so a token from one does not also name a listener in the
    // other. It stays 0 until the first subscription.
    std::uint64_t _lastListenerToken = 0;
};

}  // namespace HN::UI::Screens
