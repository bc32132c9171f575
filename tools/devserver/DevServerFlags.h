#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Hobnook::DevServer {

struct ParsedDevServerFlags;

// The command line of hobnook-devserver: "--port=N" (or "--port N"; 0 for
// any free port), "--data=PATH" (the SQLite file; ":memory:" keeps
// nothing), "--config=PATH" (the backend's prices and configuration; the
// packaged tools/devserver/config/backend-config.json by default) and
// "--clock-offset=SECONDS" (added to the backend's clock, so a test can
// restart the server a day later without waiting). There is no flag for
// the address: the server listens on 127.0.0.1 only.
struct DevServerFlags {
    static constexpr std::uint16_t DefaultPort = 7789;
    static constexpr std::uint16_t DefaultStoragePort = 7790;
    static constexpr const char* DefaultDataPath = "hobnook-devserver.sqlite";

    std::uint16_t Port = DefaultPort;
    std::uint16_t StoragePort = DefaultStoragePort;
    std::string DataPath = DefaultDataPath;
    // Empty: the packaged configuration.
    std::string ConfigPath;
    std::int64_t ClockOffsetSeconds = 0;

    static ParsedDevServerFlags Parse(const std::vector<std::string>& arguments);
};

// The flags, or why the command line was refused.
struct ParsedDevServerFlags {
    std::optional<DevServerFlags> Flags;
    std::string Error;
};

}  // namespace Hobnook::DevServer
