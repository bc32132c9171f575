/*
 * Checks ChildProcess against real /bin/sh scripts: how the environment and standard error reach
 * the child, and how Terminate treats one child that quits on SIGTERM and one that ignores it.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace Hobnook::DevServer::Testing {
namespace {

using namespace std::chrono_literals;

// ChildProcess cannot be copied or moved, so it is returned as a temporary, which is built
// directly in the caller's variable.
ChildProcess Shell(const std::string& script, ChildProcess::ErrorOutput errors,
                   std::vector<std::string> environment = {}) {
    return ChildProcess(ChildProcess::Launch{{"/bin/sh", "-c", script}, errors, std::move(environment)});
}

TEST(ChildProcess, TheLaunchSetsItsEnvironmentOverOursAndMergesStandardError) {
    ::setenv("HN_CHILD_PROCESS_KEPT", "kept", 1);
    ::setenv("HN_CHILD_PROCESS_REPLACED", "ours", 1);
    // The child gets its own copy of the environment at the spawn, so unsetting both variables
    // right afterwards does not change what it echoes.
    ChildProcess child = Shell(R"(echo "$HN_CHILD_PROCESS_KEPT $HN_CHILD_PROCESS_REPLACED"; echo oops >&2)",
                               ChildProcess::ErrorOutput::Merge, {"HN_CHILD_PROCESS_REPLACED=theirs"});
    ::unsetenv("HN_CHILD_PROCESS_KEPT");
    ::unsetenv("HN_CHILD_PROCESS_REPLACED");
    ASSERT_TRUE(child.IsStarted());
    EXPECT_EQ(child.ReadLine(10s), std::optional<std::string>("kept theirs"));
    EXPECT_EQ(child.ReadLine(10s), std::optional<std::string>("oops")) << "standard error reads like output";
    EXPECT_EQ(child.WaitForExit(10s), std::optional<int>(0));
}

TEST(ChildProcess, TerminateReturnsTheStatusOfAnOrderlyQuitAndKillsAProcessThatIgnoresIt) {
    ChildProcess orderly =
        Shell("trap 'echo bye; exit 3' TERM; echo up; while :; do sleep 0.05; done", ChildProcess::ErrorOutput::Inherit);
    // The script prints up only after setting its trap, so waiting for that line keeps SIGTERM
    // from arriving before the handler is in place.
    ASSERT_EQ(orderly.ReadLine(10s), std::optional<std::string>("up"));
    EXPECT_EQ(orderly.Terminate(10s), std::optional<int>(3));
    // Terminate moved this line from the pipe into the buffer while it waited for the end.
    EXPECT_EQ(orderly.ReadLine(1s), std::optional<std::string>("bye")) << "the last words stay readable";

    ChildProcess stubborn =
        Shell("trap '' TERM; echo up; while :; do sleep 0.05; done", ChildProcess::ErrorOutput::Inherit);
    ASSERT_EQ(stubborn.ReadLine(10s), std::optional<std::string>("up"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(stubborn.Terminate(300ms), std::nullopt) << "killed, not ended by itself";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "the limit bounds the wait";
    EXPECT_FALSE(stubborn.IsStarted());
}

}  // namespace
}  // namespace Hobnook::DevServer::Testing
