/*
 * Checks the command line parser through tables of argument lists, each row with the result it
 * must give. The first test covers accepted and refused lines together, while the other two hold
 * only lines that must be accepted and look at the remaining fields. Rows with an empty list pin
 * the defaults.
 */
#include "DevServerFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hobnook::DevServer {
namespace {

TEST(DevServerFlags, CommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        // Port and data are compared only when ok is true.
        std::uint16_t port;
        std::string data;
    };
    // The rows sit on both sides of the limits: 65535 is the last port taken and 65536 the first
    // refused. The offset 999999999999 is a valid number, but above the limit of 3162240000
    // seconds.
    const Case cases[] = {
        {{}, true, DevServerFlags::DefaultPort, DevServerFlags::DefaultDataPath},
        {{"--port=0"}, true, 0, DevServerFlags::DefaultDataPath},
        {{"--port", "9100", "--data", ":memory:"}, true, 9100, ":memory:"},
        {{"--port=65535", "--data=/tmp/x.sqlite"}, true, 65535, "/tmp/x.sqlite"},
        {{"--port=65536"}, false, 0, ""},
        {{"--port=-1"}, false, 0, ""},
        {{"--port=80x"}, false, 0, ""},
        {{"--port"}, false, 0, ""},
        {{"--data="}, false, 0, ""},
        {{"--host=0.0.0.0"}, false, 0, ""},
        {{"--config="}, false, 0, ""},
        {{"--clock-offset=1.5"}, false, 0, ""},
        {{"--clock-offset=day"}, false, 0, ""},
        {{"--clock-offset=999999999999"}, false, 0, ""},
        {{"--storage-port=70000"}, false, 0, ""},
        {{"--storage-port"}, false, 0, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += argument + " ";
        }
        const ParsedDevServerFlags parsed = DevServerFlags::Parse(c.arguments);
        // This has to be an ASSERT: the lines below read through Flags, which is empty for a
        // refused line. The joined arguments tell which row failed.
        ASSERT_EQ(parsed.Flags.has_value(), c.ok) << line;
        if (c.ok) {
            EXPECT_EQ(parsed.Flags->Port, c.port) << line;
            EXPECT_EQ(parsed.Flags->DataPath, c.data) << line;
        } else {
            EXPECT_FALSE(parsed.Error.empty()) << line;
        }
    }
}

TEST(DevServerFlags, ConfigAndClockOffset) {
    struct Case {
        std::vector<std::string> arguments;
        std::string config;
        std::int64_t offset;
    };
    // "-3600" stands alone as an argument and must be taken as the value, although it starts with
    // a dash.
    const Case cases[] = {
        {{}, "", 0},
        {{"--config=/tmp/prices.json", "--clock-offset=86400"}, "/tmp/prices.json", 86400},
        {{"--clock-offset", "-3600", "--config", "a.json"}, "a.json", -3600},
        {{"--clock-offset=+60"}, "", 60},
    };
    for (const Case& c : cases) {
        const ParsedDevServerFlags parsed = DevServerFlags::Parse(c.arguments);
        ASSERT_TRUE(parsed.Flags) << parsed.Error;
        EXPECT_EQ(parsed.Flags->ConfigPath, c.config);
        EXPECT_EQ(parsed.Flags->ClockOffsetSeconds, c.offset);
    }
}

TEST(DevServerFlags, StoragePort) {
    struct Case {
        std::vector<std::string> arguments;
        std::uint16_t storagePort;
    };
    // The last row sets both ports, so the later "--port=0" must leave 9443 in StoragePort.
    const Case cases[] = {
        {{}, DevServerFlags::DefaultStoragePort},
        {{"--storage-port=0"}, 0},
        {{"--storage-port", "9443", "--port=0"}, 9443},
    };
    for (const Case& c : cases) {
        const ParsedDevServerFlags parsed = DevServerFlags::Parse(c.arguments);
        ASSERT_TRUE(parsed.Flags) << parsed.Error;
        EXPECT_EQ(parsed.Flags->StoragePort, c.storagePort);
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
