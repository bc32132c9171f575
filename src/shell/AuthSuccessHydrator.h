#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/AuthHydrationOptions.h"
#include "shell/BackendReply.h"

namespace Hobnook::Core {

// The profile a login or sign-up reply describes, once validated.
struct AuthProfile {
    std::string uid;
    std::string username;
    std::string gender;
    std::string skin;
    bool hasPassword = false;
    // The reply's own flag; the installed profile also counts the saved one.
    bool replyPassedTutorial = false;
    bool isPassTutorial = false;
    int coin = 0;
    int gem = 0;
    std::vector<std::string> inventory;
    // The session token; none when the reply had none (or the word null).
    std::optional<std::string> token;
};

// Reads login and sign-up replies into the signed-in profile and the saved
// credentials. Stateless; the profile itself is installed through the hook
// the composition root sets (the profile store sits above this shell).
// Neither the token nor the password ever reaches a log line.
class AuthSuccessHydrator {
public:
    static constexpr const char* DefaultSkin = "duck.default";

    // Restores the cached inventory for the uid, makes the profile current
    // and writes the skin bridge, in that order.
    using ProfileInstaller = std::function<void(const AuthProfile& profile)>;
    static void SetProfileInstaller(ProfileInstaller installer);
    static bool HasProfileInstaller();

    struct ReadResult {
        bool ok = false;
        std::string reason;
        AuthProfile profile;
    };
    // Validation and reading only; nothing is installed or saved.
    static ReadResult Read(const nlohmann::ordered_json* data, const AuthHydrationOptions& options);

    static bool TryApply(const BackendReply& reply, const AuthHydrationOptions& options,
                         std::string_view logContext);
    static bool TryApply(const nlohmann::ordered_json* data, const AuthHydrationOptions& options,
                         std::string_view logContext);

private:
    static bool Fail(std::string_view context, const std::string& reason);
};

}  // namespace Hobnook::Core
