// The account security tab of SettingPopup: create or change the password,
// and delete the account (which signs the device out).
#include <exception>
#include <optional>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/PasswordAccountPolicy.h"
#include "save/SaveData.h"
#include "ui/screens/settings/AccountSecurityRules.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/SystemUiKit.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::PasswordAccountPolicy;
using Hobnook::Save::SessionGuard;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

constexpr const char* DeleteConfirmMessage =
    "Delete this account now? This action will log you out immediately.";
// Shown by both the password and the deletion flow when there is no LambdaAPI instance.
constexpr const char* NetworkUnavailable = "Network unavailable. Please try again.";

// A 230 x 70 row of the tab holding a purple or yellow button that fills it.
Canvas::Button* CreateTabButton(Canvas::RectTransform* page, const char* name, const char* art,
                                Canvas::Text** label, SystemUiKit::ClickAction onClick) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect(name, page);
    HNUIFactory::SetLayoutSize(row, 230.0f, 70.0f);
    Canvas::Button* button =
        SystemUiKit::CreateNineButton("Frame", row, art, "", 24.0f, label, std::move(onClick), 28.0f);
    // The button sits inside a parent object of its own, and it is that parent which has to fill
    // the row.
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(button->GetTransform().Parent()->GetGameObject()));
    return button;
}

// Picks one of three forms. Length limits go in as arguments, giving for example "Password must be
// between 6 and 64 characters."; they win if a suffix is set too. A plain notice is handed over as
// its bare key.
void Notify(const AccountSecurityRules::Notice& notice) {
    std::string text;
    if (notice.withLengthLimits) {
        text = Loc::Tr(notice.key,
                       {PasswordAccountPolicy::PasswordMinLength, PasswordAccountPolicy::PasswordMaxLength});
    } else if (!notice.suffix.empty()) {
        // The key is translated before the suffix is added, since the joined text, such as one
        // ending in a raw server code, would no longer match a key.
        text = Loc::Tr(notice.key) + notice.suffix;
    } else {
        text = notice.key;
    }
    Utils::SpawnNotification(text, SettingPopup::ToastSeconds);
}

// A field that no longer exists reads as empty, so the form checks treat it like one left blank.
std::string TrimmedText(const Handle<Canvas::InputField>& field) {
    const Canvas::InputField* live = field.Get();
    return live != nullptr ? AccountSecurityRules::TrimPassword(live->GetText()) : std::string();
}

void SetInteractable(const Handle<Canvas::Button>& button, bool interactable) {
    if (Canvas::Button* live = button.Get()) {
        live->interactable = interactable;
    }
}

// Rethrows to get at the message, so the fault must not be null; callers test it first. Anything
// not derived from std::exception gets a fixed text.
std::string FaultText(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- building and state ----

void SettingPopup::BuildSecurityPanel() {
    // Builds the tab from top to bottom and keeps handles to the parts that change later. The
    // status label starts empty because the refresh at the end fills it in.
    Canvas::RectTransform* page = CreateTabPanel("SecurityPanel", "Account Security", 14.0f);
    _tabPanels[static_cast<std::size_t>(TabId::Security)] = &page->GetGameObject();

    Canvas::Text* status =
        HNUIFactory::CreateOutlinedText("PasswordStatusLabel", page, "", 20.0f, 0.35f, true);
    status->raycastTarget = false;
    HNUIFactory::SetLayoutSize(status, 560.0f, 30.0f);
    PasswordStatusLabel = status;

    Canvas::InputField* current = CreatePasswordField(page, "Current password");
    CurrentPasswordInput = current;
    // The row is kept apart from the input because it is hidden as a whole while the account has
    // no password.
    CurrentPasswordRow = &current->GetGameObject();
    NewPasswordInput = CreatePasswordField(page, "New password");
    ConfirmPasswordInput = CreatePasswordField(page, "Confirm new password");

    // The click handlers hold a handle instead of a bare this, so a click that arrives after the
    // popup is destroyed does nothing.
    Handle<SettingPopup> self(this);
    Canvas::Text* actionLabel = nullptr;
    PasswordActionButton =
        CreateTabButton(page, "PasswordAction", SystemUiKit::ButtonPurple, &actionLabel, [self] {
            if (self) {
                self->OnPasswordActionPressed();
            }
        });
    // Kept because its text switches between creating and changing; the delete label is bound once
    // and needs no handle.
    PasswordActionLabel = actionLabel;

    Canvas::Text* deleteLabel = nullptr;
    DeleteAccountButton =
        CreateTabButton(page, "DeleteAccount", SystemUiKit::ButtonYellow, &deleteLabel, [self] {
            if (self) {
                self->OnDeleteAccountPressed();
            }
        });
    Loc::Bind(deleteLabel, "Delete Account");

    // Has to come last, as it writes through the label and row handles stored above.
    RefreshPasswordUiState();
}

// The placeholder also serves as the object's name, so changing the wording changes the name the
// field is found by.
Canvas::InputField* SettingPopup::CreatePasswordField(Canvas::RectTransform* page,
                                                      const std::string& placeholder) {
    HNUIFactory::InputFieldOptions options;
    options.font = HNTheme::FontBlack();
    options.alignment = Canvas::TextAlignment::Left;
    options.fontSize = 22.0f;
    options.isPassword = true;
    Canvas::InputField* field = HNUIFactory::CreateInputField(placeholder, page, placeholder, options);
    field->lineType = Canvas::LineType::SingleLine;
    HNUIFactory::SetLayoutSize(field, 560.0f, 68.0f);
    Handle<SettingPopup> self(this);
    // Enter in any of the three fields takes the same path as the button. It does not depend on
    // the button being enabled, which is why the handler checks for running work itself.
    field->onSubmit.Subscribe([self](const std::string&) {
        if (self) {
            self->OnPasswordActionPressed();
        }
    });
    return field;
}

// Nobody signed in counts as having no password.
bool SettingPopup::CurrentUserHasPassword() {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    return user != nullptr && user->HasPassword();
}

// Reads the password flag from the current user, so after a successful request the user must be
// updated before this is called.
void SettingPopup::RefreshPasswordUiState() {
    const bool hasPassword = CurrentUserHasPassword();
    if (GameObject* row = CurrentPasswordRow.Get()) {
        row->SetActive(hasPassword);
    }
    Loc::Bind(PasswordStatusLabel.Get(), hasPassword ? "Change password for this account."
                                                     : "Set a password to link and secure your account.");
    RefreshPasswordActionLabel();
}

void SettingPopup::RefreshPasswordActionLabel() {
    Loc::Bind(PasswordActionLabel.Get(), CurrentUserHasPassword() ? "Change Password" : "Create Password");
}

// Works out all three buttons from the busy flags, not just the delete button. Whatever changes
// one of those flags has to call this afterwards, or the buttons show the old state.
void SettingPopup::RefreshDeleteButtonState() {
    const bool deleteBusy = _isDeleteSubmitting || _isDeleteConfirmShowing;
    // Only deletion locks the close button. A password request may outlive the popup, so closing
    // stays possible while one runs.
    SetInteractable(CloseButton, !deleteBusy);
    SetInteractable(PasswordActionButton,
                    PasswordAccountPolicy::CanSubmitPassword(_isPasswordSubmitting, deleteBusy));
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    SetInteractable(DeleteAccountButton, PasswordAccountPolicy::CanStartDeleteAccount(
                                             user != nullptr, user != nullptr && user->HasPassword(),
                                             _isPasswordSubmitting || deleteBusy));
}

void SettingPopup::SetPasswordSubmittingState(bool submitting) {
    _isPasswordSubmitting = submitting;
    RefreshDeleteButtonState();
}

void SettingPopup::SetDeleteSubmittingState(bool submitting) {
    _isDeleteSubmitting = submitting;
    RefreshDeleteButtonState();
}

// Skips fields that are gone, and also clears the current password while its row is hidden.
void SettingPopup::ClearPasswordFields() {
    for (const Handle<Canvas::InputField>* field :
         {&CurrentPasswordInput, &NewPasswordInput, &ConfirmPasswordInput}) {
        if (Canvas::InputField* live = field->Get()) {
            live->SetText("");
        }
    }
}

// ---- set or change the password ----

void SettingPopup::OnPasswordActionPressed() {
    const bool deleteBusy = _isDeleteSubmitting || _isDeleteConfirmShowing;
    // Checked again here because Enter and direct calls bypass the disabled button.
    if (!PasswordAccountPolicy::CanSubmitPassword(_isPasswordSubmitting, deleteBusy)) {
        return;
    }
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const bool hasPassword = user != nullptr && user->HasPassword();
    // The trimmed copies are what gets checked and sent; the text in the fields stays as typed, so
    // a refused form can be corrected in place.
    const std::string current = TrimmedText(CurrentPasswordInput);
    const std::string next = TrimmedText(NewPasswordInput);
    const std::string confirm = TrimmedText(ConfirmPasswordInput);
    const AccountSecurityRules::PasswordForm form =
        AccountSecurityRules::CheckPasswordForm(user != nullptr, hasPassword, current, next, confirm);
    // No notice means that the form is ready to send.
    if (const std::optional<AccountSecurityRules::Notice> notice = AccountSecurityRules::NoticeFor(form)) {
        Notify(*notice);
        return;
    }
    // Set before the task starts, so that a second press is already refused.
    SetPasswordSubmittingState(true);
    const Handle<SettingPopup> self(this);
    // Recorded at the press, because someone else may be signed in by the time the reply arrives.
    const PressedAccount account = PressedAccount::Now();
    Platform::Async::DetachedTask::Start(
        "SettingPopup.PasswordAction", [self, account, hasPassword, current, next] {
            return SubmitPasswordAsync(self, account, hasPassword, current, next);
        });
}

// Pairs the uid with the sign-in generation. The uid alone is not enough: if uid-1 signs out and
// in again while a request runs, the uid still matches but the generation does not.
SettingPopup::PressedAccount SettingPopup::PressedAccount::Now() {
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (user == nullptr) {
        return PressedAccount{};
    }
    return PressedAccount{user->Uid(), user->SignInGeneration()};
}

bool SettingPopup::PressedAccount::StillSignedIn() const {
    return UserData::IsStillSignedIn(uid, generation);
}

// Takes its arguments by value, so they live in the coroutine's own frame and outlast the lambda
// that started it. The popup may be destroyed during the request, so it is looked up again through
// the handle at each use. There are four outcomes: no client, an exception, success and a refusal.
Task<void> SettingPopup::SubmitPasswordAsync(Handle<SettingPopup> self, PressedAccount account,
                                             bool hadPassword, std::string current, std::string next) {
    LambdaAPI* api = LambdaAPI::Instance();
    std::optional<ServerResponse> response;
    std::exception_ptr fault;
    if (api == nullptr) {
        Utils::SpawnNotification(NetworkUnavailable, ToastSeconds);
    } else {
        try {
            // Decided by the state at the press, the same one the form was checked against.
            if (hadPassword) {
                response = co_await api->ChangePassword(current, next);
            } else {
                response = co_await api->SetPassword(next);
            }
        } catch (...) {
            // Kept for later instead of leaving the coroutine, so that a failed request still
            // reaches the reset of the submitting flag at the end.
            fault = std::current_exception();
        }
    }
    // Without a client both fault and response are empty, so none of these branches runs and the
    // user sees only the network notice.
    if (fault) {
        Utils::ErrorLog("[SettingPopup] Password action failed: " + FaultText(fault));
        Utils::SpawnNotification("Failed to update password. Please try again.", ToastSeconds);
    } else if (response && response->IsSuccess()) {
        if (account.StillSignedIn()) {
            // The account is updated whether or not the popup is still open; only the fields and
            // labels depend on it.
            if (const std::shared_ptr<UserData> user = UserData::CurrentUser()) {
                // Must precede RefreshPasswordUiState, which reads this flag to show the current
                // password row and the change wording.
                user->SetHasPassword(true);
                Hobnook::Save::SaveData::SetUserName(user->Username());
            }
            if (SettingPopup* popup = self.Get()) {
                popup->ClearPasswordFields();
                popup->RefreshPasswordUiState();
            }
            Utils::SpawnNotification("Password updated successfully.", ToastSeconds);
        } else {
            // The password belongs to the account that pressed, which is no longer signed in.
            Platform::Engine::Log::Warning(
                "[SettingPopup] Password reply landed after the account changed; ignored");
        }
    } else if (response) {
        // Looks for a known code inside the server's text, so "rejected: password_unchanged (same
        // as before)" is treated as password_unchanged. Matching respects case:
        // PASSWORD_ALREADY_SET is not recognised and ends up in the general failure text.
        const std::string code = Utils::ExtractServerMessage(response->ErrorMessage(),
                                                             AccountSecurityRules::PasswordFailureCodes());
        Notify(AccountSecurityRules::PasswordFailure(code));
    }
    // Every outcome gets here, which is what unlocks the buttons again.
    if (SettingPopup* popup = self.Get()) {
        popup->SetPasswordSubmittingState(false);
    }
}

// ---- delete the account ----

void SettingPopup::OnDeleteAccountPressed() {
    // Validates the press and starts the deletion task. The password is read now, before the
    // question is shown, so later edits to the field do not change what is sent.
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    const bool busy = _isPasswordSubmitting || _isDeleteSubmitting || _isDeleteConfirmShowing;
    const std::string current = TrimmedText(CurrentPasswordInput);
    const AccountSecurityRules::DeleteForm form = AccountSecurityRules::CheckDeleteForm(
        user != nullptr, user != nullptr && user->HasPassword(), busy, current);
    if (form != AccountSecurityRules::DeleteForm::Ready) {
        // A form can be unready without having a notice, and then the press is dropped silently.
        if (const std::optional<AccountSecurityRules::Notice> notice =
                AccountSecurityRules::NoticeFor(form)) {
            Notify(*notice);
        }
        return;
    }
    const Handle<SettingPopup> self(this);
    const PressedAccount account = PressedAccount::Now();
    Platform::Async::DetachedTask::Start("SettingPopup.DeleteAccount", [self, account, current] {
        return DeleteAccountAsync(self, account, current);
    });
}

// Shows the question and returns a task that completes with the answer. While it is open,
// _isDeleteConfirmShowing keeps the other actions locked.
Task<bool> SettingPopup::ShowDeleteConfirmAsync(Handle<SettingPopup> self) {
    SettingPopup* popup = self.Get();
    // A popup that is gone, or one already asking, gives the same result as a cancel, so the
    // caller stops and no second question is stacked.
    if (popup == nullptr || popup->_isDeleteConfirmShowing) {
        return Platform::Async::FromResult(false);
    }
    popup->_isDeleteConfirmShowing = true;
    popup->RefreshDeleteButtonState();
    auto* confirm = ConfirmPopup::Build(*popup->StackParent())->GetComponent<ConfirmPopup>();
    confirm->SetTitle("Confirmation");
    confirm->SetMessage(DeleteConfirmMessage);
    const Platform::Async::TaskCompletionSource<bool> answer;
    // The handler holds its own copy of the completion source, since it runs long after this
    // function has returned. It is subscribed before the push, so no choice can be missed.
    confirm->SubscribeChoiceMade([self, answer](bool confirmed) {
        if (SettingPopup* live = self.Get()) {
            // Cleared before the answer is delivered, so the waiting deletion does not continue
            // with its own question still marked as open.
            live->_isDeleteConfirmShowing = false;
            live->RefreshDeleteButtonState();
        }
        // Outside the handle check, so the waiting task completes even when the settings popup has
        // gone.
        answer.TrySetResult(confirmed);
    });
    UIManager::Instance().PushPopup(confirm, StackedPopupOffset);
    return answer.Task();
}

// Asks, sends, reports and then signs out if needed. The account is checked twice, before sending
// and before signing out, because it may change during either wait.
Task<void> SettingPopup::DeleteAccountAsync(Handle<SettingPopup> self, PressedAccount account,
                                            std::string current) {
    const bool confirmed = co_await ShowDeleteConfirmAsync(self);
    if (!confirmed) {
        co_return;
    }
    if (!account.StillSignedIn()) {
        // The question was answered for an account that has signed out meanwhile.
        Platform::Engine::Log::Warning(
            "[SettingPopup] Delete account confirmed after the account changed; nothing sent");
        co_return;
    }
    // Takes over from the question's flag as the lock. The earlier exits need no clean-up because
    // it was not set yet.
    if (SettingPopup* popup = self.Get()) {
        popup->SetDeleteSubmittingState(true);
    }
    LambdaAPI* api = LambdaAPI::Instance();
    std::optional<ServerResponse> response;
    std::exception_ptr fault;
    if (api == nullptr) {
        Utils::SpawnNotification(NetworkUnavailable, ToastSeconds);
    } else {
        try {
            response = co_await api->DeleteAccount(current);
        } catch (...) {
            fault = std::current_exception();
        }
    }
    // Signing out is decided here and carried out below, so success and session-ending refusals
    // share one account check. Only success waits first.
    bool signOut = false;
    bool waitBeforeSignOut = false;
    if (fault) {
        Utils::ErrorLog("[SettingPopup] Delete account failed: " + FaultText(fault));
        Utils::SpawnNotification("Failed to delete account. Please try again.", ToastSeconds);
    } else if (response && response->IsSuccess()) {
        if (SettingPopup* popup = self.Get()) {
            popup->ClearPasswordFields();
            // Closed before the pause, so the old account's settings are not on screen while the
            // sign-out is pending.
            popup->Hide();
        }
        Utils::SpawnNotification("Account deleted. Returning to setup...", ToastSeconds);
        signOut = true;
        waitBeforeSignOut = true;
    } else if (response) {
        const std::string code =
            Utils::ExtractServerMessage(response->ErrorMessage(), AccountSecurityRules::DeleteFailureCodes());
        const AccountSecurityRules::DeleteFailure failure = AccountSecurityRules::DeleteFailureFor(code);
        Notify(failure.notice);
        // Refusals such as account_deleted or token_not_correct leave no usable session, so they
        // close the popup and sign out at once. A wrong password does not, and the popup stays
        // open for another try.
        if (failure.endsSession) {
            if (SettingPopup* popup = self.Get()) {
                popup->Hide();
            }
            signOut = true;
        }
    }
    if (waitBeforeSignOut) {
        co_await Utils::DelayRealtimeAsync(nullptr, LogoutDelaySeconds);
    }
    // Checked after the pause, not before it, so a sign-in made during the request or the pause is
    // not thrown out.
    if (signOut && account.StillSignedIn()) {
        SessionGuard::Instance().ForceLogout();
    } else if (signOut) {
        Platform::Engine::Log::Warning(
            "[SettingPopup] Delete account reply landed after the account changed; no sign-out");
    }
    // A hidden popup may still exist at this point, so its flag is reset as well, if the handle
    // still finds it.
    if (SettingPopup* popup = self.Get()) {
        popup->SetDeleteSubmittingState(false);
    }
}

}  // namespace HN::UI::Screens
