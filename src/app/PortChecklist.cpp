/*
 * Keeps a list of named ports, each with a query telling whether it is bound. Registering asks
 * nothing; Check runs the queries each time it is called, so its verdict reflects that moment.
 * Unbound ports are split by whether they were required, and FailureText turns the required ones
 * into a message, empty when none is missing.
 */
#include "app/PortChecklist.h"

#include <algorithm>

namespace Hobnook::App {

std::string PortVerdict::FailureText() const {
    if (missingRequired.empty()) {
        return {};
    }
    std::string text = "required port(s) left unbound: ";
    for (std::size_t i = 0; i < missingRequired.size(); ++i) {
        text += (i == 0 ? "" : ", ") + missingRequired[i];
    }
    return text;
}

void PortChecklist::Require(std::string name, BoundQuery bound) {
    _ports.push_back({std::move(name), true, std::move(bound)});
}

void PortChecklist::Optional(std::string name, BoundQuery bound) {
    _ports.push_back({std::move(name), false, std::move(bound)});
}

PortVerdict PortChecklist::Check() const {
    PortVerdict verdict;
    for (const Port& port : _ports) {
        // A port without a way to ask is unbound: nothing can show it was bound.
        const bool bound = port.bound && port.bound();
        if (bound) {
            continue;
        }
        std::vector<std::string>& list = port.required ? verdict.missingRequired : verdict.unfilledOptional;
        // A name registered twice and unbound both times is reported once, in registration order.
        if (std::find(list.begin(), list.end(), port.name) == list.end()) {
            list.push_back(port.name);
        }
    }
    return verdict;
}

// Lists required names without running their queries; repeated names stay repeated here.
std::vector<std::string> PortChecklist::RequiredNames() const {
    std::vector<std::string> names;
    for (const Port& port : _ports) {
        if (port.required) {
            names.push_back(port.name);
        }
    }
    return names;
}

}  // namespace Hobnook::App
