#include "net/session/EosLoginSwitches.h"

#include <optional>

#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

namespace {

// The trimmed value of the first argument with the prefix; none when no
// argument has it or its value is blank.
std::optional<std::string> SwitchValue(const std::vector<std::string>& arguments, std::string_view prefix) {
    for (const std::string& argument : arguments) {
        if (argument.size() >= prefix.size() && std::string_view(argument).substr(0, prefix.size()) == prefix) {
            const std::string_view value = SessionText::Trim(std::string_view(argument).substr(prefix.size()));
            if (value.empty()) {
                return std::nullopt;
            }
            return std::string(value);
        }
    }
    return std::nullopt;
}

}  // namespace

EosLoginPlan EosLoginSwitches::FromArguments(const std::vector<std::string>& arguments, bool developerLoginAllowed) {
    EosLoginPlan plan;
    const std::optional<std::string> host = SwitchValue(arguments, DeveloperHostSwitch);
    const std::optional<std::string> credential = SwitchValue(arguments, CredentialSwitch);
    if (!host && !credential) {
        return plan;
    }
    if (!developerLoginAllowed) {
        plan.Ignored.emplace_back("developer login switches ignored: developer logins are off");
        return plan;
    }
    if (!host) {
        plan.Ignored.emplace_back("credential switch ignored without a developer host");
        return plan;
    }
    plan.Developer = true;
    plan.DeveloperHost = *host;
    plan.Credential = credential.value_or("");
    return plan;
}

std::string EosLoginSwitches::Describe(const EosLoginPlan& plan) {
    if (!plan.Developer) {
        return "device-id login";
    }
    return "developer login via " + plan.DeveloperHost +
           (plan.Credential.empty() ? " (no credential name given)" : " (credential given)");
}

}  // namespace Hobnook::Net::Session
