#pragma once

#include <string_view>

namespace Hobnook::Save {

// Profile values read from the save and the preference store: the identity
// of the local player is unset while a value is blank or the save's "null".
class ProfileBridge {
public:
    static constexpr const char* UnsetSentinel = "null";
    static constexpr const char* SkinPrefsKey = "UserData.skin";
    static constexpr const char* DefaultCharacterId = "duck.default";

    static bool IsUnset(std::string_view value);
};

}  // namespace Hobnook::Save
