#pragma once

#include <string>

namespace Hobnook::Core {

// Which side-by-side copy of the game this is on a development machine (the "-hnInstance="
// switch); a normal install is the only copy and has no id.
class DevInstanceIsolation {
public:
    static std::string InstanceId();
    static bool IsSecondaryInstance();
};

}  // namespace Hobnook::Core
