#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "shell/AppShellServices.h"

namespace Hobnook::App {

// The account popup of an autopilot run: nobody is there to type a name, so a copy without a
// saved account signs a new one up on its own, and the boot's login step carries on as after
// the popup. The account is saved like any other, so the next run on the same data folder
// signs in with it. Developer builds only.
class AutoPilotSignUp {
public:
    static constexpr std::string_view NamePrefix = "Auto";
    static constexpr std::string_view Gender = "Male";
    static constexpr std::size_t MaxLabelLength = 12;

    // With "-hnAuto=" on the command line, makes this sign-up the account popup.
    static void InstallWhenAutoPilot(const std::vector<std::string>& arguments);
    // Signs a new account up; true once the reply is applied as the signed-in profile.
    static Platform::Async::Task<bool> SignUpAsync(Core::AccountPopupRequest request);
    // "Auto" + the copy's label (letters and digits only, at most 12) + "_" + the number
    // (six digits), so two copies and two runs on one server never ask for the same name.
    static std::string AccountName(std::string_view instanceLabel, unsigned number);
};

}  // namespace Hobnook::App
