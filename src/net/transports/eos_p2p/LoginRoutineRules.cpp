/*
 * Maps login settings to a routine, a yes or no, and a text, from the arguments alone and without
 * any stored state.
 */
#include "net/transports/eos_p2p/LoginRoutineRules.h"

namespace Hobnook::Net::Transports {

using Platform::Eos::ExternalCredentialType;
using Platform::Eos::LoginCredentialType;

std::optional<LoginRoutine> LoginRoutineRules::RoutineFor(LoginCredentialType type) {
    // There is no default case, so a number cast to the enum that matches no case, such as 8,
    // drops out to the empty result.
    switch (type) {
        case LoginCredentialType::Password:
        case LoginCredentialType::ExchangeCode:
        case LoginCredentialType::PersistentAuth:
        case LoginCredentialType::RefreshToken:
        case LoginCredentialType::AccountPortal:
        case LoginCredentialType::ExternalAuth:
            return LoginRoutine::Direct;
        case LoginCredentialType::DeviceCode:
            return LoginRoutine::DeviceId;
        case LoginCredentialType::Developer:
            return LoginRoutine::Developer;
    }
    return std::nullopt;
}

bool LoginRoutineRules::SendsDisplayName(ExternalCredentialType type) {
    // Written as an exclusion: a credential type added later sends the display name unless it is
    // listed here.
    return type != ExternalCredentialType::Epic && type != ExternalCredentialType::EpicIdToken;
}

std::string LoginRoutineRules::DeviceModel(const std::string& model, const std::string& name,
                                           const std::string& type, const std::string& operatingSystem) {
    // Empty parts keep their separators, so an empty name leaves two spaces in a row.
    return model + " " + name + " " + type + " " + operatingSystem;
}

}  // namespace Hobnook::Net::Transports
