#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The decisions of the settings popup's account security tab: which typed
// form may be sent, and what each backend refusal tells the player. Codes
// are compared exactly (a code in other letter case is no code). Pure.
class AccountSecurityRules {
public:
    // A message for the player: a localisation key, optionally filled with the
    // password length limits or followed by an untranslated code.
    struct Notice {
        std::string key;
        bool withLengthLimits = false;
        std::string suffix;
        bool operator==(const Notice&) const = default;
    };

    enum class PasswordForm {
        Ready,
        NotSignedIn,
        FieldsEmpty,
        BadLength,
        ConfirmMismatch,
        CurrentMissing,
        SameAsCurrent,
    };
    enum class DeleteForm {
        Ready,
        NotSignedIn,
        NoPassword,
        Busy,
        CurrentMissing,
        BadLength,
    };

    struct DeleteFailure {
        Notice notice;
        // The server no longer knows this session: sign the device out.
        bool endsSession = false;
    };

    static constexpr const char* RequestFailed = "request_failed";

    // Passwords are compared and sent without surrounding white space.
    static std::string TrimPassword(std::string_view typed);

    // The fields already trimmed; the current one is looked at only when
    // the account has a password.
    static PasswordForm CheckPasswordForm(bool userPresent, bool hasPassword, std::string_view current,
                                          std::string_view next, std::string_view confirm);
    // userPresent and hasPassword as the profile says now; busy when any
    // password or deletion step is running or confirming.
    static DeleteForm CheckDeleteForm(bool userPresent, bool hasPassword, bool busy,
                                      std::string_view current);
    // None for Ready and for a busy tab (which stays silent).
    static std::optional<Notice> NoticeFor(PasswordForm form);
    static std::optional<Notice> NoticeFor(DeleteForm form);

    // The codes looked for inside a failure text.
    static std::span<const std::string> PasswordFailureCodes();
    static std::span<const std::string> DeleteFailureCodes();
    static Notice PasswordFailure(std::string_view code);
    static DeleteFailure DeleteFailureFor(std::string_view code);
};

}  // namespace HN::UI::Screens
