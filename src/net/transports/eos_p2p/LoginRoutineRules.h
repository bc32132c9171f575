#pragma once

#include <optional>
#include <string>

#include "platform/eos/EosTypes.h"

namespace Hobnook::Net::Transports {

enum class LoginRoutine : int { Direct = 0, DeviceId = 1, Developer = 2 };

// The choices of the online-services login that depend on its settings only.
class LoginRoutineRules {
public:
    // Empty for a value that is none of the credential types.
    static std::optional<LoginRoutine> RoutineFor(Platform::Eos::LoginCredentialType type);
    // Epic account credentials carry their own name; every other type sends ours.
    static bool SendsDisplayName(Platform::Eos::ExternalCredentialType type);
    // The device model the services keep with a new device id.
    static std::string DeviceModel(const std::string& model, const std::string& name, const std::string& type,
                                   const std::string& operatingSystem);
};

}  // namespace Hobnook::Net::Transports
