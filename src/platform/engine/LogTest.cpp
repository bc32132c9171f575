/*
 * Uses LogCapture to check what the log hands to its sink: text, level and the name of the context
 * object. The second test needs a live Runtime and real engine objects to get those names.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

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
    // A new capture starts with an empty list, so one line here shows that nothing carried over
    // from the first.
    LogCapture later;
    Log::Error("after");
    ASSERT_EQ(later.Lines().size(), 1u);
    EXPECT_EQ(later.Lines()[0].text, "after");
}

class Stove : public Component {};

TEST(Log, ContextNamesTheObjectWithoutChangingTheText) {
    Runtime runtime(std::make_shared<ManualClock>());
    GameObject* object = GameObject::Create("Stove_2");
    const Stove* stove = object->AddComponent<Stove>();
    // Starts after the objects are set up, so any line logged by the setup stays out of the count
    // of three.
    LogCapture capture;
    Log::Warning("burner stuck", object);
    Log::Error("gas leak", stove);
    Log::Info("no context", nullptr);
    const std::vector<LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "burner stuck");
    EXPECT_EQ(lines[0].context, "Stove_2");
    // A component is named by its object's name followed by its own qualified type name, so
    // renaming or moving Stove changes this string.
    EXPECT_EQ(lines[1].context, "Stove_2 (Platform::Engine::(anonymous namespace)::Stove)");
    EXPECT_EQ(lines[2].context, "");
}

}  // namespace
}  // namespace Platform::Engine
