#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Net::Session {

// How the start-up login reaches the online services. By default the
// device's own id; a developer may point it at a local developer
// authentication tool instead.
struct EosLoginPlan {
    bool Developer = false;
    // "host:port" of the developer authentication tool.
    std::string DeveloperHost;
    // The credential name the tool knows. A secret: never logged or shown.
    std::string Credential;
    // Why a given switch was not used (safe to log).
    std::vector<std::string> Ignored;
};

// Reads the developer login switches "-hnEosDevAuth=<host:port>" and
// "-hnEosCredential=<name>" from the command line. The credential only
// travels with the developer route; on its own it is ignored, so it never
// reaches the device-id login. Where developer logins are not allowed the
// switches are ignored and the device id is used.
class EosLoginSwitches {
public:
    static constexpr std::string_view DeveloperHostSwitch = "-hnEosDevAuth=";
    static constexpr std::string_view CredentialSwitch = "-hnEosCredential=";

    static EosLoginPlan FromArguments(const std::vector<std::string>& arguments, bool developerLoginAllowed);
    // A log line for the plan; it names the route and the host, never the credential.
    static std::string Describe(const EosLoginPlan& plan);
};

}  // namespace Hobnook::Net::Session
