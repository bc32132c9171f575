#pragma once

#include <string>

namespace Platform::Eos {

// One equality test of a lobby search.
struct LobbyAttributeFilter {
    std::string Key;
    std::string Value;
};

}  // namespace Platform::Eos
