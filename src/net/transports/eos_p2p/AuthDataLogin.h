#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/transports/eos_p2p/EosServices.h"
#include "platform/engine/Routine.h"
#include "platform/eos/ConnectInterface.h"
#include "platform/eos/EosTypes.h"

namespace Hobnook::Net::Transports {

// A running login and its final answer. The slot stays empty until the
// whole routine has ended (a device-id creation and a repeated login in
// between do not show), so a caller watches the slot or waits for the
// routine. Nothing cancels a login; one nobody watches any more finishes
// on its host.
class AuthDataLogin {
public:
    struct Settings {
        Platform::Eos::LoginCredentialType LoginCredentialType = Platform::Eos::LoginCredentialType::DeviceCode;
        Platform::Eos::ExternalCredentialType ExternalCredentialType =
            Platform::Eos::ExternalCredentialType::DeviceidAccessToken;
        std::string Id;
        std::string Token;
        std::string DisplayName;
        bool AutomaticallyCreateDeviceId = true;
        bool AutomaticallyCreateConnectAccount = true;
        Platform::Eos::AuthScopeFlags AuthScopeFlags = Platform::Eos::AuthScopeFlags::NoFlags;
        float Timeout = 30.0f;
    };

    std::optional<Platform::Eos::ConnectLoginCallbackInfo> loginCallbackInfo;
    Platform::Engine::RoutineHandle RunningRoutine;

    // True once the routine has put its answer in the slot.
    bool IsDone() const { return loginCallbackInfo.has_value(); }

    // Starts the routine that the credential type picks on the services'
    // routine host. Throws std::out_of_range naming "loginCredentialType"
    // for a value that is no credential type. Without a platform the answer
    // is UnexpectedError at once.
    static std::shared_ptr<AuthDataLogin> Login(const EosServices& services, const Settings& settings);

private:
    static Platform::Engine::Routine DirectRoutine(Platform::Eos::PlatformInterface* platform,
                                                   std::shared_ptr<AuthDataLogin> out, Settings settings);
    static Platform::Engine::Routine DeviceIdRoutine(Platform::Eos::PlatformInterface* platform,
                                                     std::shared_ptr<AuthDataLogin> out, Settings settings);
    static Platform::Engine::Routine DeveloperRoutine(Platform::Eos::PlatformInterface* platform,
                                                      std::shared_ptr<AuthDataLogin> out, Settings settings);
};

}  // namespace Hobnook::Net::Transports
