#pragma once

#include <string>

namespace Hobnook::Save {

// One saved test account of the developer fast-login screen.
struct FastLoginEntry {
    std::string Uid;
    std::string Token;
    // When empty the screen logs in by Uid and Token.
    std::string Password;
    std::string Name;
    // "duck.default" is used when empty.
    std::string Skin;

    bool operator==(const FastLoginEntry&) const = default;
};

}  // namespace Hobnook::Save
