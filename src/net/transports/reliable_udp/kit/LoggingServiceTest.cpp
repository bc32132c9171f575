/*
 * Tests the path of a message from the prefix builders through the level check to the logger, and
 * how the level is chosen at install. The active logger and application state are shared by the
 * whole process, so tests that replace them put the defaults back through a scoped object. Most
 * checks compare recorded lines of the form "Kind|text"; the console tests capture standard output
 * or build the line directly.
 */
#include "net/transports/reliable_udp/kit/LoggingService.h"

#include "net/transports/reliable_udp/kit/ApplicationStateService.h"
#include "net/transports/reliable_udp/kit/ConsoleLogger.h"
#include "net/transports/reliable_udp/kit/IdeApplicationState.h"
#include "net/transports/reliable_udp/kit/Logger.h"
#include "net/transports/reliable_udp/kit/RecordingLogger.h"
#include "net/transports/reliable_udp/kit/RingBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace Plumwise::Logging {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A state that answers like a development or release build instead of the editor.
class BuildState : public Environment::IdeApplicationState {
public:
    // Only these two answers differ from the base class; they are fixed for the object's life, so
    // a test changes environment by installing another object.
    BuildState(bool editor, bool development) : _editor(editor), _development(development) {}
    bool IsEditor() override { return _editor; }
    bool IsDevelopment() override { return _development; }

private:
    bool _editor;
    bool _development;
};

// Restores the installed state and the console logger after a test that replaced them.
class ScopedEnvironment {
public:
    // The state must come back before the logger, because UseLogger works out the level from the
    // state current at that moment. In the other order, a test that ended without a state would
    // leave the console logger Disabled.
    ~ScopedEnvironment() {
        Environment::ApplicationStateService::UseApplicationState(
            std::make_shared<Environment::IdeApplicationState>());
        LoggingService::UseLogger(std::make_shared<ConsoleLogger>());
    }
};

TEST(LoggingService, LevelDecidesWhichKindsPass) {
    struct Case {
        LoggerLevel level;
        bool information, warning, error;
    };
    const Case cases[] = {
        {LoggerLevel::Information, true, true, true},
        {LoggerLevel::Warning, false, true, true},
        {LoggerLevel::Error, false, false, true},
        {LoggerLevel::Disabled, false, false, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the lines of one level cannot mix with those of the
        // next.
        ScopedRecordingLogger recording(c.level);
        LoggingService::LogInformation("i");
        LoggingService::LogWarning("w");
        LoggingService::LogError("e");
        std::vector<std::string> expected;
        if (c.information) expected.push_back("Information|i");
        if (c.warning) expected.push_back("Warning|w");
        if (c.error) expected.push_back("Error|e");
        EXPECT_EQ(recording.Lines(), expected) << "level " << static_cast<int>(c.level);
    }
}

TEST(LoggingService, LevelFollowsEnvironmentAtInstallOnly) {
    ScopedEnvironment restore;
    struct Case {
        bool editor, development;
        LoggerLevel expected;
    };
    const Case cases[] = {
        {true, true, LoggerLevel::Information},   // editor wins
        {false, true, LoggerLevel::Warning},      // development build
        {false, false, LoggerLevel::Error},       // release build
    };
    auto logger = std::make_shared<RecordingLogger>();
    // The three levels differ, so the cached level shows which field was read.
    logger->Setting()->Editor = LoggerLevel::Information;
    logger->Setting()->DevelopmentBuilds = LoggerLevel::Warning;
    logger->Setting()->ReleaseBuilds = LoggerLevel::Error;
    for (const Case& c : cases) {
        Environment::ApplicationStateService::UseApplicationState(
            std::make_shared<BuildState>(c.editor, c.development));
        // Installing the same logger again is what makes the service work out the level for the
        // new state.
        LoggingService::UseLogger(logger);
        EXPECT_EQ(LoggingService::CachedLevel(), c.expected) << c.editor << c.development;
    }

    // Neither a new state nor a changed setting moves the cached level.
    Environment::ApplicationStateService::UseApplicationState(
        std::make_shared<BuildState>(true, false));
    // The last case left Error from ReleaseBuilds. Reading the new state would give Information,
    // and reading the changed field under the old state would give Disabled, so Error shows that
    // neither was read.
    logger->Setting()->ReleaseBuilds = LoggerLevel::Disabled;
    EXPECT_EQ(LoggingService::CachedLevel(), LoggerLevel::Error);

    // Without any state the level is Disabled.
    Environment::ApplicationStateService::UseApplicationState(nullptr);
    LoggingService::UseLogger(logger);
    EXPECT_EQ(LoggingService::CachedLevel(), LoggerLevel::Disabled);
}

TEST(LoggingService, DefaultSetupWritesEverythingThroughTheConsole) {
    ScopedEnvironment restore;
    EXPECT_EQ(LoggingService::CachedLevel(), LoggerLevel::Information);
    EXPECT_EQ(LoggerSetting::LoggerServiceSetting()->DevelopmentBuilds, LoggerLevel::Information);
    // A setting made directly keeps the class default of Warning, which the shared setting raises
    // to Information.
    EXPECT_EQ(LoggerSetting().DevelopmentBuilds, LoggerLevel::Warning);

    testing::internal::CaptureStdout();
    Logger<>::LogInformation("ring ready", "Initialize");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Information :: [Initialize]: ring ready\n");
}

TEST(LoggingService, UseLoggerRaisesLoggerSetOnceWithTheNewLogger) {
    ScopedEnvironment restore;
    std::vector<std::shared_ptr<ILogger>> seen;
    const int token = LoggingService::LoggerSet().Subscribe(
        [&seen](const std::shared_ptr<ILogger>& logger) { seen.push_back(logger); });
    auto logger = std::make_shared<RecordingLogger>(LoggerLevel::Warning);
    LoggingService::UseLogger(logger);
    // The handler holds a reference to `seen`, which is destroyed before `restore`, whose
    // destructor calls UseLogger and raises LoggerSet again. A handler still subscribed then would
    // write into a dead vector. The next UseLogger also shows that unsubscribing works, as the
    // count stays at one.
    LoggingService::LoggerSet().Unsubscribe(token);
    LoggingService::UseLogger(std::make_shared<ConsoleLogger>());

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], logger);
}

// Installing null succeeds and gives the level Disabled, yet the calls throw instead of dropping
// the message, because the logger is checked before the level.
TEST(LoggingService, MissingLoggerFailsEveryCallWithItsMessage) {
    ScopedEnvironment restore;
    LoggingService::UseLogger(nullptr);
    EXPECT_EQ(LoggingService::CachedLevel(), LoggerLevel::Disabled);
    const auto expectMissing = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "[LoggingService] is null. Use [LoggingService] to set a service.");
        }
    };
    expectMissing([] { LoggingService::LogInformation("x"); });
    expectMissing([] { LoggingService::LogWarning("x"); });
    expectMissing([] { LoggingService::LogError("x"); });
    expectMissing([] { LoggingService::DisableUnconditionalDevelopmentStacktrace(); });
}

TEST(Logger, PrefixesNameOperationClassAndTypeArgument) {
    ScopedRecordingLogger recording;
    const TypeName ring = TypeName::Of<Types::RingBuffer<int>>();
    EXPECT_EQ(ring.Name(), "RingBuffer`1");

    Logger<>::LogWarning("plain", "Flush");
    // The typed call carries two prefixes, the plain one of LogError and then the class and
    // operation, whereas the Logger<RingBuffer<int>> form below carries one.
    Logger<>::LogError(ring, "typed", "Clear");
    Logger<Types::RingBuffer<int>>::LogInformation("one class", "Add");
    Logger<Types::RingBuffer<int>, std::int32_t>::LogWarning("two classes", "Rent");

    EXPECT_THAT(recording.Lines(),
                ElementsAre("Warning|[Flush]: plain",
                            "Error|[LogError]: [RingBuffer`1::Clear]: typed",
                            "Information|[RingBuffer`1::Add]: one class",
                            "Warning|[RingBuffer`1<Int32>::Rent]: two classes"));
}

TEST(Logger, WithoutAMethodNameTheCallerNamesItself) {
    ScopedRecordingLogger recording;
    struct Caller {
        // The default argument __builtin_FUNCTION() is evaluated where the call is written, so it
        // yields FlushQueue. A call directly in the test body would name the function that the
        // TEST macro generates.
        static void FlushQueue() { Logger<>::LogInformation("done"); }
    };
    Caller::FlushQueue();
    EXPECT_THAT(recording.Lines(), ElementsAre("Information|[FlushQueue]: done"));
}

TEST(ConsoleLogger, ErrorLinesEndWithTheStackOthersNever) {
    ScopedEnvironment restore;
    const std::string error = ConsoleLogger::ErrorLine("[LogError]: [RingBuffer`1::Clear]: boom");
    EXPECT_THAT(error, StartsWith("Error :: [LogError]: [RingBuffer`1::Clear]: boom: "));
    // A longer line than the fixed text proves that something follows the last ": ", so an empty
    // stack would fail here.
    EXPECT_GT(error.size(), std::string("Error :: [LogError]: [RingBuffer`1::Clear]: boom: ").size());
    EXPECT_THAT(error, HasSubstr("   at "));

    EXPECT_EQ(ConsoleLogger::InformationLine("note"), "Information :: note");
    EXPECT_EQ(ConsoleLogger::WarningLine("careful"), "Warning :: careful");

    // Even in a development build the console logger keeps information and warnings bare.
    Environment::ApplicationStateService::UseApplicationState(
        std::make_shared<BuildState>(false, true));
    LoggingService::UseLogger(std::make_shared<ConsoleLogger>());
    EXPECT_EQ(ConsoleLogger::WarningLine("careful"), "Warning :: careful");
}

TEST(ConsoleLogger, StateRemovedAfterInstallFailsInformationLines) {
    ScopedEnvironment restore;
    LoggingService::UseLogger(std::make_shared<ConsoleLogger>());  // level worked out with a state
    Environment::ApplicationStateService::UseApplicationState(nullptr);
    testing::internal::CaptureStdout();
    // The cached level is still Information, so the message passes the level check and the
    // exception comes from inside the console logger, before it writes anything. Had the logger
    // been installed after the state was removed, the level would be Disabled and the message
    // dropped without an error.
    EXPECT_THROW(LoggingService::LogInformation("lost"), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Logger, DevelopmentStackTraceDependsOnTheLoggersFlag) {
    ScopedEnvironment restore;
    // A logger that allows development stack traces.
    class Verbose : public RecordingLogger {
    public:
        // Both conditions must hold for a stack to be added: this flag is false and the state
        // reports a development build.
        bool DisableUnconditionalDevelopmentStacktrace() override { return false; }
    };
    Environment::ApplicationStateService::UseApplicationState(
        std::make_shared<BuildState>(false, true));
    LoggingService::UseLogger(std::make_shared<Verbose>());
    EXPECT_THAT(Logger<>::AddStackTraceIfDevelopment("m"), StartsWith("m: "));

    // Only the state changes while the Verbose logger stays installed, so the bare message is due
    // to the build kind alone.
    Environment::ApplicationStateService::UseApplicationState(
        std::make_shared<BuildState>(false, false));
    EXPECT_EQ(Logger<>::AddStackTraceIfDevelopment("m"), "m");
}

// Seven threads log while this one swaps the two loggers 2000 times, quiet on even turns and loud
// on odd ones. If logger and level were read separately, a thread could pair the quiet logger with
// the loud one's Information level and write a line to it.
TEST(LoggingService, ConcurrentReplacementNeverTears) {
    ScopedEnvironment restore;
    auto quiet = std::make_shared<RecordingLogger>(LoggerLevel::Disabled);
    auto loud = std::make_shared<RecordingLogger>(LoggerLevel::Information);
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
    for (int t = 0; t < 7; ++t) {
        threads.emplace_back([&stop] {
            while (!stop.load()) {
                LoggingService::LogInformation("x");
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        LoggingService::UseLogger(i % 2 == 0 ? quiet : loud);
    }
    // The threads use `stop` by reference, so they are joined before it goes out of scope; the
    // lines are then read with no writer left.
    stop.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A log call that saw the quiet logger also saw its level: it never wrote a line.
    EXPECT_TRUE(quiet->Lines().empty());
}

}  // namespace
}  // namespace Plumwise::Logging
