/*
 * Creates an account with no one at the keyboard and applies the reply as the signed-in profile.
 * InstallWhenAutoPilot makes SignUpAsync the account popup; when that runs, it builds a name, asks
 * the backend to create the user and passes the reply on to AuthSuccessHydrator.
 */
#include "app/AutoPilotSignUp.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <random>

#include "app/services/AppFlowBinding.h"
#include "backend/LambdaAPI.h"
#include "platform/engine/Log.h"
#include "save/LocalInstance.h"
#include "shell/AuthHydrationOptions.h"
#include "shell/AuthSuccessHydrator.h"
#include "shell/AutoPilotRules.h"

namespace Hobnook::App {

namespace {

using Platform::Engine::Log;

constexpr const char* Tag = "[AutoPilot] ";

// Draws from 0 to 999999, both ends included, which is the range six digits can show.
unsigned RandomNumber() {
    std::random_device device;
    return std::uniform_int_distribution<unsigned>(0, 999999)(device);
}

}  // namespace

void AutoPilotSignUp::InstallWhenAutoPilot(const std::vector<std::string>& arguments) {
    if (Core::AutoPilotRules::ResolveMode(arguments).empty()) {
        return;
    }
    AppFlowBinding::SetAccountPopup([](Core::AccountPopupRequest request) { return SignUpAsync(request); });
}

std::string AutoPilotSignUp::AccountName(std::string_view instanceLabel, unsigned number) {
    std::string name(NamePrefix);
    std::size_t kept = 0;
    for (const char c : instanceLabel) {
        // Skipped characters do not count towards the limit. The cast is needed because isalnum is
        // undefined for negative char values.
        if (kept < MaxLabelLength && std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
            ++kept;
        }
    }
    // Six digits and the terminator fit because the modulo drops anything higher: 1234567 becomes
    // 234567.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", number % 1000000u);
    return name + "_" + digits;
}

Platform::Async::Task<bool> AutoPilotSignUp::SignUpAsync(Core::AccountPopupRequest) {
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error(std::string(Tag) + "no backend client: cannot sign a new account up");
        co_return false;
    }
    const std::string name = AccountName(Save::LocalInstance::Id(), RandomNumber());
    bool applied = false;
    // Exceptions from the request or from applying its reply are logged and end as false, so the
    // awaiting login step gets an answer.
    try {
        const Backend::ServerResponse reply =
            co_await api->CreateUser(name, std::string(Gender), std::nullopt, std::nullopt);
        if (reply.IsError()) {
            Log::Error(std::string(Tag) + "sign-up of a new account refused: " + reply.ErrorMessage());
        } else {
            Core::AuthHydrationOptions options;
            // The gender and name just sent serve as the fallbacks.
            options.FallbackGender = std::string(Gender);
            options.FallbackUsername = name;
            options.RequireNestedUserData = true;
            options.RequireTempToken = true;
            applied = Core::AuthSuccessHydrator::TryApply(reply.GetData(), options, "AutoPilotSignUp");
        }
    } catch (const std::exception& error) {
        Log::Error(std::string(Tag) + "sign-up of a new account failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(Tag) + "sign-up of a new account failed");
    }
    if (applied) {
        Log::Info(std::string(Tag) + "signed a new account up as " + name);
    }
    co_return applied;
}

}  // namespace Hobnook::App
