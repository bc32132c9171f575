#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Hobnook::App {

// What start-up found for each port the game's areas expose: a required
// port (its implementation exists and the root must bind it) or an optional
// slot (a later capability fills it; until then the game boots without it).
struct PortVerdict {
    // Required ports found unbound, by name, in the order they were checked.
    std::vector<std::string> missingRequired;
    // Optional slots nobody filled, by name, each once.
    std::vector<std::string> unfilledOptional;

    bool Ok() const { return missingRequired.empty(); }
    // "required port(s) left unbound: A, B"; empty when nothing is missing.
    std::string FailureText() const;
};

// The list of ports start-up checks once every service has bound its hooks.
// Each port says how to tell whether it is bound; nothing is bound by the
// list itself.
class PortChecklist {
public:
    using BoundQuery = std::function<bool()>;

    void Require(std::string name, BoundQuery bound);
    void Optional(std::string name, BoundQuery bound);

    PortVerdict Check() const;
    std::vector<std::string> RequiredNames() const;

private:
    struct Port {
        std::string name;
        bool required = false;
        BoundQuery bound;
    };
    std::vector<Port> _ports;
};

}  // namespace Hobnook::App
