#pragma once

#include <string>

namespace Platform::Engine {

// What the game may know about the device it runs on.
//
// The unique id is a random id made on first use and kept in the persistent
// data folder ("device_id"), not a hardware or machine id: it tells installs
// apart without identifying the machine. It is "" when the folder cannot be
// written, which callers already treat like a missing id.
class DeviceInfo {
public:
    static std::string UniqueIdentifier();
    static std::string Model();            // "headless"
    static std::string Name();             // "Hobnook headless"
    static std::string OperatingSystem();  // e.g. "Linux 6.1.0"
    static int ProcessId();

    // Tests fix the id (an empty string is a valid setting); Reset forgets it.
    static void SetUniqueIdentifier(std::string id);
    static void Reset();
};

}  // namespace Platform::Engine
