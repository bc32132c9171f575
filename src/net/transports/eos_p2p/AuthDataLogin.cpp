/*
 * Runs a login as a coroutine chosen by credential type and leaves one final answer in a shared
 * result object. Login checks the type and the platform, then starts one of three routines, which
 * await their steps in turn. Each step reports into an object of its own, and the routine copies
 * only the last outcome to the caller's slot, because a filled slot means the login is done.
 */
#include "net/transports/eos_p2p/AuthDataLogin.h"

#include <stdexcept>

#include "net/transports/eos_p2p/AuthLogin.h"
#include "net/transports/eos_p2p/ConnectLogin.h"
#include "net/transports/eos_p2p/DeviceIdCreate.h"
#include "net/transports/eos_p2p/LoginRoutineRules.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;
using Platform::Engine::Routine;

namespace {

// Makes an answer from a code alone; the other two fields stay empty, so a reader must check
// ResultCode before using them.
ConnectLoginCallbackInfo AnswerWithCode(Result code) {
    return ConnectLoginCallbackInfo{code, {}, {}};
}

}  // namespace

std::shared_ptr<AuthDataLogin> AuthDataLogin::Login(const EosServices& services, const Settings& settings) {
    auto login = std::make_shared<AuthDataLogin>();
    // The type is checked before the platform, so a bad value throws even when there is no
    // platform to log in on.
    const std::optional<LoginRoutine> routine = LoginRoutineRules::RoutineFor(settings.LoginCredentialType);
    if (!routine.has_value()) {
        throw std::out_of_range("loginCredentialType");
    }
    if (services.Platform == nullptr) {
        // No routine is started here, so RunningRoutine keeps its default value and the filled
        // slot is what tells the caller the login has ended.
        login->loginCallbackInfo = AnswerWithCode(Result::UnexpectedError);
        return login;
    }
    switch (*routine) {
        case LoginRoutine::Direct:
            // The routine shares ownership of the result and gets its own copy of the settings, so
            // both outlast the caller's. The platform is a raw pointer and must stay valid until
            // the routine ends.
            login->RunningRoutine = services.StartRoutine(DirectRoutine(services.Platform, login, settings));
            break;
        case LoginRoutine::DeviceId:
            login->RunningRoutine = services.StartRoutine(DeviceIdRoutine(services.Platform, login, settings));
            break;
        case LoginRoutine::Developer:
            login->RunningRoutine = services.StartRoutine(DeveloperRoutine(services.Platform, login, settings));
            break;
    }
    return login;
}

Routine AuthDataLogin::DirectRoutine(PlatformInterface* platform, std::shared_ptr<AuthDataLogin> out,
                                     Settings settings) {
    out->loginCallbackInfo.reset();
    auto connect = std::make_shared<ConnectLogin>();
    Routine step = ConnectLogin::Login(&platform->GetConnectInterface(), connect, settings.Token,
                                       settings.ExternalCredentialType, settings.DisplayName,
                                       settings.AutomaticallyCreateConnectAccount, settings.Timeout);
    co_await step;
    // A step that ends with its slot still empty is reported as UnexpectedError, so the caller's
    // slot is filled even then.
    out->loginCallbackInfo = connect->loginCallbackInfo.value_or(AnswerWithCode(Result::UnexpectedError));
}

// Logs in, and if the services answer NotFound, creates a device id and logs in once more. Timeout
// is passed to each login anew rather than shared: with 30 seconds, two logins may wait about 60
// in all, plus the time the creation takes.
Routine AuthDataLogin::DeviceIdRoutine(PlatformInterface* platform, std::shared_ptr<AuthDataLogin> out,
                                       Settings settings) {
    out->loginCallbackInfo.reset();
    ConnectInterface* connectInterface = &platform->GetConnectInterface();
    auto first = std::make_shared<ConnectLogin>();
    Routine firstStep = ConnectLogin::Login(connectInterface, first, settings.Token, settings.ExternalCredentialType,
                                            settings.DisplayName, settings.AutomaticallyCreateConnectAccount,
                                            settings.Timeout);
    co_await firstStep;
    // Held in a local because the answer may not be final: writing NotFound to the slot now would
    // make IsDone true while the device id is still being created.
    const ConnectLoginCallbackInfo firstAnswer =
        first->loginCallbackInfo.value_or(AnswerWithCode(Result::UnexpectedError));
    // Only NotFound leads to the creation. Success and every other failure are final, and with
    // automatic creation off, NotFound itself goes to the caller.
    if (firstAnswer.ResultCode != Result::NotFound || !settings.AutomaticallyCreateDeviceId) {
        out->loginCallbackInfo = firstAnswer;
    } else {
        auto device = std::make_shared<DeviceIdCreate>();
        Routine deviceStep = DeviceIdCreate::Create(connectInterface, device);
        co_await deviceStep;
        const Result deviceResult = device->createDeviceIdCallbackInfo.has_value()
                                        ? device->createDeviceIdCallbackInfo->ResultCode
                                        : Result::UnexpectedError;
        // The second login is tried only after a successful creation; any other result ends the
        // routine with the creation's own code.
        if (deviceResult == Result::Success) {
            auto second = std::make_shared<ConnectLogin>();
            Routine secondStep = ConnectLogin::Login(connectInterface, second, settings.Token,
                                                     settings.ExternalCredentialType, settings.DisplayName,
                                                     settings.AutomaticallyCreateConnectAccount, settings.Timeout);
            co_await secondStep;
            // The second answer is final whatever it is, so a repeated NotFound cannot start
            // another round.
            out->loginCallbackInfo = second->loginCallbackInfo.value_or(AnswerWithCode(Result::UnexpectedError));
        } else {
            out->loginCallbackInfo = AnswerWithCode(deviceResult);
        }
    }
}

// Works in three stages: an account login with Id and Token, a copy of that account's auth token,
// and a connect login with the copied token. The first stage that fails ends the routine with its
// code.
Routine AuthDataLogin::DeveloperRoutine(PlatformInterface* platform, std::shared_ptr<AuthDataLogin> out,
                                        Settings settings) {
    out->loginCallbackInfo.reset();
    AuthInterface* auth = &platform->GetAuthInterface();
    auto account = std::make_shared<AuthLogin>();
    // The credential type is fixed here rather than read from the settings; the external type from
    // the settings goes to both this login and the connect login.
    Routine accountStep = AuthLogin::Login(auth, account, settings.Id, settings.Token, LoginCredentialType::Developer,
                                           settings.ExternalCredentialType, settings.AuthScopeFlags, settings.Timeout);
    co_await accountStep;
    const bool accountOk =
        account->loginCallbackInfo.has_value() && account->loginCallbackInfo->ResultCode == Result::Success;
    if (!accountOk) {
        const Result code = account->loginCallbackInfo.has_value() ? account->loginCallbackInfo->ResultCode
                                                                   : Result::UnexpectedError;
        out->loginCallbackInfo = AnswerWithCode(code);
    } else {
        // The copy needs the LocalUserId from the account answer, so it can only follow a
        // successful account login.
        const CopyUserAuthTokenResult token = auth->CopyUserAuthToken(account->loginCallbackInfo->LocalUserId);
        if (token.ResultCode != Result::Success || !token.Token.has_value()) {
            // A Success code without a token is turned into UnexpectedError; passing the code on
            // as it is would report a login that never reached the connect step as successful.
            out->loginCallbackInfo =
                AnswerWithCode(token.ResultCode != Result::Success ? token.ResultCode : Result::UnexpectedError);
        } else {
            auto connect = std::make_shared<ConnectLogin>();
            // The access token just copied takes the place of settings.Token, which served only
            // the account login.
            Routine connectStep = ConnectLogin::Login(&platform->GetConnectInterface(), connect,
                                                      token.Token->AccessToken, settings.ExternalCredentialType,
                                                      settings.DisplayName, settings.AutomaticallyCreateConnectAccount,
                                                      settings.Timeout);
            co_await connectStep;
            out->loginCallbackInfo = connect->loginCallbackInfo.value_or(AnswerWithCode(Result::UnexpectedError));
        }
    }
}

}  // namespace Hobnook::Net::Transports
