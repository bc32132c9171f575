/*
 * Looks a variable up with getenv and copies the value, keeping unset (nullopt) apart from empty.
 */
#include <cstdlib>

#include "platform/device/IEnvironment.h"

namespace Platform::Device {

std::optional<std::string> ProcessEnvironment::Get(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace Platform::Device
