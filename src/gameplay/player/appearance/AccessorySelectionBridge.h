#pragma once

#include <string>

namespace Hobnook::Config {

// The hat and glasses the local player has equipped (accessory ids; empty
// for none). The player profile writes them; dressing and publishing read them.
class AccessorySelectionBridge {
public:
    static const std::string& Hat();
    static const std::string& Glasses();
    static void SetHat(std::string hat);
    static void SetGlasses(std::string glasses);
    static void Set(std::string hat, std::string glasses);
    static void Reset();
};

}  // namespace Hobnook::Config
