#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace Platform::Engine {
namespace {

TEST(Log, CaptureKeepsLinesWithTheirLevelsUntilItEnds) {
    {
        LogCapture capture;
        Log::Info("[OrderService] spawned order 3");
        Log::Warning("[OrderService] server not running");
        EXPECT_TRUE(capture.Contains("spawned order 3", LogLevel::Info));
        EXPECT_FALSE(capture.Contains("spawned order 3", LogLevel::Error));
        EXPECT_TRUE(capture.Contains("server not running", LogLevel::Warning));
        ASSERT_EQ(capture.Lines().size(), 2u);
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    LogCapture later;
    Log::Error("after");
    ASSERT_EQ(later.Lines().size(), 1u);
    EXPECT_EQ(later.Lines()[0].text, "after");
}

}  // namespace
}  // namespace Platform::Engine
