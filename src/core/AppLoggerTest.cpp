/*
 * Checks AppLogger's exact line text, output channel, buffers and error reports, along with the
 * stateless LogLineRules functions for prefix, label and trimming. The Operations table drives the
 * tests that must cover the write methods alike, so one loop can call them through member
 * pointers. Development and Release supply options with a fixed label, which keeps expected lines
 * independent of the real command line. A LogCapture created ahead of the logger collects what is
 * printed. The scene context test needs a live Runtime with a loaded scene, while the last test
 * runs with the build's own defaults.
 */
#include "core/AppLogger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/LogLineRules.h"
#include "platform/engine/Clock.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Log.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// The explicit argument list fixes the label at Instance_7. The final 1 is the process id, which
// would appear as PID_1 only if no id switch were found.
AppLogger::Options Development() {
    return AppLogger::Options{true, std::vector<std::string>{"--id=7"}, 1};
}
AppLogger::Options Release() {
    return AppLogger::Options{false, std::vector<std::string>{"--id=7"}, 1};
}

// The bracketed part is the user: a missing user prints [null], an empty one prints []. A network
// id that is missing or empty adds nothing, not even an extra blank. Level and tag are
// independent, so a tag without a level still gets its brackets.
TEST(LogLineRules, LaysOutPrefixParts) {
    struct Case {
        std::optional<std::string> networkId;
        std::optional<std::string> user;
        const char* level;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "", "", "[L] <color=cyan>Instance_7</color> [null] hello"},
        {std::string("12"), std::string("ann"), "", "", "[L] <color=cyan>Instance_7</color> 12 [ann] hello"},
        {std::string(""), std::string(""), "", "", "[L] <color=cyan>Instance_7</color> [] hello"},
        {std::nullopt, std::nullopt, "GREEN", "LambdaAPI",
         "[L] <color=cyan>Instance_7</color> [null] GREEN: [LambdaAPI] hello"},
        {std::nullopt, std::nullopt, "", "Tag", "[L] <color=cyan>Instance_7</color> [null] [Tag] hello"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogLineRules::BuildLine("Instance_7", c.networkId, c.user, c.level, c.tag, "hello"),
                  c.expected);
    }
}

// The first argument beginning with exactly "--id=" wins, and everything after the sign is taken
// as it is, blanks and emptiness included. Other case or a single dash does not match, so the
// label falls back to the process id.
TEST(LogLineRules, InstanceLabelFromFirstIdSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {{"--id=2"}, "Instance_2"}, {{"-x", "--id=a b", "--id=3"}, "Instance_a b"},
        {{"--id="}, "Instance_"},   {{"--ID=2", "-id=2"}, "PID_4242"},
        {{}, "PID_4242"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogLineRules::InstanceLabel(c.arguments, 4242), c.expected);
    }
}

TEST(LogLineRules, TrimsOnlyPastTheChunk) {
    struct Case {
        int count;
        int drop;
    };
    // Trimming waits until a buffer is more than 512 lines over 3000, then cuts back to 3000 in
    // one go: 3512 drops nothing, 3513 drops 513. This avoids removing a line on each write once
    // the buffer is full.
    const Case cases[] = {{0, 0}, {3000, 0}, {3512, 0}, {3513, 513}, {4000, 1000}};
    for (const Case& c : cases) {
        EXPECT_EQ(LogLineRules::LinesToTrim(c.count), c.drop) << c.count;
    }
}

TEST(AppLogger, LabelComesFromTheEngineCommandLineByDefault) {
    // The command line is shared by the whole process, so the old arguments are put back at the
    // end. The checks are EXPECT rather than ASSERT, because an early return would skip that
    // restore.
    const std::vector<std::string> saved = Platform::Engine::CommandLine::Arguments();
    Platform::Engine::CommandLine::Set({"-hnAuto=lobby", "--id=2"});
    // With nullopt for the arguments the logger takes them from the engine; 99 is used only by the
    // second logger, which finds no id switch.
    AppLogger logger(AppLogger::Options{true, std::nullopt, 99});
    EXPECT_EQ(logger.GetInstanceLabel(), "Instance_2");
    Platform::Engine::CommandLine::Set({});
    AppLogger unnamed(AppLogger::Options{true, std::nullopt, 99});
    EXPECT_EQ(unnamed.GetInstanceLabel(), "PID_99");
    Platform::Engine::CommandLine::Set(saved);
}

// One row per write method. The pointers to members let a test pick both the method to call and
// the buffer to inspect from data, so a new operation is covered by adding a row.
struct OperationCase {
    const char* name;
    void (AppLogger::*write)(std::string_view, std::string_view);
    const char* line;
    LogLevel channel;
    const std::vector<std::string>& (AppLogger::*buffer)() const;
    const char* reportedKind;  // nullptr: not reported
    // Concerns the buffers only; in a release build even a kept line is not printed.
    bool keptInRelease;
};

// Buffer and channel do not always pair up: PurpleLog lands in the attention buffer but prints as
// Info. Where a colour is used it wraps the whole line, prefix included, and ErrorLog has neither
// colour nor level word, unlike ServerErrorLog.
const OperationCase Operations[] = {
    {"Log", &AppLogger::Log, "[L] <color=cyan>Instance_7</color> [null] [T] m", LogLevel::Info,
     &AppLogger::NormalLogs, nullptr, false},
    {"GreenLog", &AppLogger::GreenLog,
     "<color=green>[L] <color=cyan>Instance_7</color> [null] GREEN: [T] m</color>", LogLevel::Info,
     &AppLogger::NormalLogs, nullptr, false},
    {"PurpleLog", &AppLogger::PurpleLog,
     "<color=#B24BF3>[L] <color=cyan>Instance_7</color> [null] PURPLE: [T] m</color>", LogLevel::Info,
     &AppLogger::AttentionLogs, nullptr, false},
    {"AttentionLog", &AppLogger::AttentionLog,
     "<color=yellow>[L] <color=cyan>Instance_7</color> [null] ATTENTION: [T] m</color>", LogLevel::Warning,
     &AppLogger::AttentionLogs, nullptr, false},
    {"ErrorLog", &AppLogger::ErrorLog, "[L] <color=cyan>Instance_7</color> [null] [T] m", LogLevel::Error,
     &AppLogger::ErrorLogs, "CLIENT_ERROR", true},
    {"ServerErrorLog", &AppLogger::ServerErrorLog,
     "<color=red>[L] <color=cyan>Instance_7</color> [null] ERROR: [T] m</color>", LogLevel::Error,
     &AppLogger::ServerErrLogs, "SERVER_ERROR", true},
};

TEST(AppLogger, EachOperationWritesItsLineChannelAndBuffer) {
    for (const bool development : {true, false}) {
        for (const OperationCase& c : Operations) {
            // A new capture and logger for each row let the counts below be exactly one or zero,
            // with nothing left over from the row before.
            LogCapture capture;
            AppLogger logger(development ? Development() : Release());
            std::vector<std::string> reports;
            logger.SetErrorReporter(
                [&](const std::string& message, const std::string& tag, const std::string& kind) {
                    reports.push_back(message + "|" + tag + "|" + kind);
                });
            (logger.*c.write)("m", "T");

            // Development keeps each line; release keeps just the two error operations.
            const bool kept = development || c.keptInRelease;
            const auto& buffer = (logger.*c.buffer)();
            EXPECT_EQ(buffer.size(), kept ? 1u : 0u) << c.name << " development=" << development;
            EXPECT_EQ(logger.AllLogs().size(), kept ? 1u : 0u) << c.name;
            if (kept) {
                EXPECT_EQ(buffer.front(), c.line) << c.name;
            }
            const auto printed = capture.Lines();
            // This has to be an ASSERT, since front() on an empty list below would be undefined
            // behaviour.
            ASSERT_EQ(printed.size(), development ? 1u : 0u) << c.name << " development=" << development;
            if (development) {
                EXPECT_EQ(printed.front().text, c.line) << c.name;
                EXPECT_EQ(printed.front().level, c.channel) << c.name;
            }
            // The expected reports do not depend on the build, so errors must reach the reporter
            // in release too, although nothing is printed there.
            const std::vector<std::string> expectedReports =
                c.reportedKind == nullptr ? std::vector<std::string>{}
                                          : std::vector<std::string>{std::string("m|T|") + c.reportedKind};
            EXPECT_EQ(reports, expectedReports) << c.name;
        }
    }
}

TEST(AppLogger, BlockedTagsDropEveryOperationUntilRemoved) {
    LogCapture capture;
    AppLogger logger(Development());
    int reports = 0;
    logger.SetErrorReporter([&](const std::string&, const std::string&, const std::string&) { ++reports; });
    // MapEditor is blocked from the start, without any call to add it. Blocking has to stop the
    // error reporter as well as the buffers, even for the two error operations.
    for (const OperationCase& c : Operations) {
        (logger.*c.write)("m", "MapEditor");
    }
    EXPECT_TRUE(logger.AllLogs().empty());
    EXPECT_EQ(reports, 0);

    logger.RemoveLogTagFromBlocklist("MapEditor");
    logger.ErrorLog("m", "MapEditor");
    EXPECT_EQ(logger.ErrorLogs().size(), 1u);
    EXPECT_EQ(reports, 1);

    // Adding the empty tag must not silence lines written without a tag. The check reads back()
    // because the earlier removal has already written its own line to the normal buffer.
    logger.AddLogTagToBlocklist("");
    logger.Log("untagged");
    EXPECT_EQ(logger.NormalLogs().back(), "[L] <color=cyan>Instance_7</color> [null] untagged");
    // Matching is case-sensitive, and a single blocked tag in a list is enough for
    // AreAnyTagsBlocked.
    EXPECT_TRUE(logger.IsLogTagBlocked("QuickUI"));
    EXPECT_FALSE(logger.IsLogTagBlocked("quickui"));
    EXPECT_TRUE(logger.AreAnyTagsBlocked({"A", "OrderView"}));
    EXPECT_FALSE(logger.AreAnyTagsBlocked({"A", "B"}));
}

TEST(AppLogger, BlocklistChangesAreLoggedOnlyWhenTheyChangeSomething) {
    LogCapture capture;
    AppLogger logger(Development());
    // Five calls give three lines: the second add and the second remove find nothing to change and
    // stay silent. Clearing still has work to do after Noisy is gone, since it also removes the
    // tags blocked from the start.
    logger.AddLogTagToBlocklist("Noisy");
    logger.AddLogTagToBlocklist("Noisy");
    logger.RemoveLogTagFromBlocklist("Noisy");
    logger.RemoveLogTagFromBlocklist("Noisy");
    logger.ClearLogTagBlocklist();
    const std::vector<std::string> expected = {
        "[L] <color=cyan>Instance_7</color> [null] Added tag to blocklist: Noisy",
        "[L] <color=cyan>Instance_7</color> [null] Removed tag from blocklist: Noisy",
        "[L] <color=cyan>Instance_7</color> [null] Cleared log tag blocklist",
    };
    EXPECT_EQ(logger.NormalLogs(), expected);
    EXPECT_FALSE(logger.IsLogTagBlocked("MapEditor"));
}

TEST(AppLogger, BuffersTrimToNewest3000On3513thLine) {
    LogCapture capture;
    AppLogger logger(Development());
    for (int i = 1; i <= 3512; ++i) {
        logger.Log(std::to_string(i));
    }
    EXPECT_EQ(logger.NormalLogs().size(), 3512u);
    logger.Log("3513");
    ASSERT_EQ(logger.NormalLogs().size(), 3000u);
    EXPECT_TRUE(logger.NormalLogs().front().ends_with(" 514"));
    EXPECT_TRUE(logger.NormalLogs().back().ends_with(" 3513"));
    EXPECT_EQ(logger.AllLogs().size(), 3000u);

    // AllLogs counts every buffer's lines together.
    for (int i = 0; i < 513; ++i) {
        logger.ErrorLog("e" + std::to_string(i));
    }
    EXPECT_EQ(logger.ErrorLogs().size(), 513u);
    EXPECT_EQ(logger.NormalLogs().size(), 3000u);
    EXPECT_EQ(logger.AllLogs().size(), 3000u);
    EXPECT_TRUE(logger.AllLogs().back().ends_with(" e512"));
}

TEST(AppLogger, HooksFillThePrefixAndResetClearsThem) {
    LogCapture capture;
    AppLogger logger(Development());
    logger.SetUserNameProvider([] { return std::optional<std::string>("chef"); });
    logger.SetNetworkIdProvider([] { return std::optional<std::string>("net3"); });
    logger.Log("a");
    EXPECT_EQ(logger.NormalLogs().back(), "[L] <color=cyan>Instance_7</color> net3 [chef] a");
    EXPECT_EQ(logger.GetUserName(), "chef");
    EXPECT_EQ(logger.GetMultiplayerIdString(), "net3");

    // A provider that returns no value counts the same as having no provider.
    logger.SetUserNameProvider([] { return std::optional<std::string>(); });
    EXPECT_EQ(logger.GetUserName(), "null");

    // Reset empties the buffers and removes both hooks, but the blocklist and the instance label
    // survive it. Without a hook the user name reads "null" while the network id reads as an empty
    // string.
    logger.AddLogTagToBlocklist("Kept");
    logger.ResetLoggingStatics();
    EXPECT_TRUE(logger.AllLogs().empty());
    EXPECT_TRUE(logger.NormalLogs().empty());
    EXPECT_EQ(logger.GetUserName(), "null");
    EXPECT_EQ(logger.GetMultiplayerIdString(), "");
    EXPECT_TRUE(logger.IsLogTagBlocked("Kept"));
    EXPECT_EQ(logger.GetInstanceLabel(), "Instance_7");
}

TEST(AppLogger, PrettyPrintsNestedValuesDownToMaxDepth) {
    struct Case {
        nlohmann::json value;
        int maxDepth;
        const char* expected;
    };
    // A value whose depth equals the maximum is replaced by the marker, scalars included. With a
    // maximum of 1 the outer array at depth 0 still prints its brackets, but both children at
    // depth 1 are replaced; with 0 even a lone true is.
    const Case cases[] = {
        {nlohmann::json::array({"a", nlohmann::json::array({1})}), 1,
         "[\n  <max depth reached>,\n  <max depth reached>\n]"},
        {nlohmann::json::array({"a", nlohmann::json::array({1})}), 5, "[\n  \"a\",\n  [\n    1\n  ]\n]"},
        {nlohmann::json{{"k", "v"}, {"n", nullptr}}, 5, "{\n  k: \"v\",\n  n: null\n}"},
        {nlohmann::json(3.5), 5, "3.5"},
        {nlohmann::json(true), 0, "<max depth reached>"},
    };
    for (const Case& c : cases) {
        std::string text;
        AppLogger::AppendPretty(c.value, text, 0, c.maxDepth);
        EXPECT_EQ(text, c.expected) << c.value.dump();
    }

    LogCapture capture;
    AppLogger logger(Development());
    // An empty label falls back to the heading "Structure:", and the result goes to the normal
    // buffer as one multi-line entry.
    logger.LogStructure(nlohmann::json::array({1}), "", 3);
    EXPECT_EQ(logger.NormalLogs().back(), "[L] <color=cyan>Instance_7</color> [null] Structure:\n[\n  1\n]");
    AppLogger quiet(Release());
    quiet.LogStructure(nlohmann::json::array({1}), "x", 3);
    EXPECT_TRUE(quiet.AllLogs().empty());
}

}  // namespace
}  // namespace Hobnook::Core

namespace Hobnook::Core {
namespace {

TEST(AppLoggerContext, NamesTheSceneTheNodeAndItsParentOrInvalid) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    runtime.RegisterScene("Kitchen", [](Platform::Engine::Scene&) {});
    // The objects below are created without naming a scene, so Kitchen has to be loaded first;
    // going on without it would make the later checks meaningless.
    ASSERT_TRUE(runtime.LoadScene("Kitchen"));
    Platform::Engine::GameObject* root = Platform::Engine::GameObject::Create("Counters");
    Platform::Engine::GameObject* board = Platform::Engine::GameObject::Create("Board", &root->GetTransform());
    Platform::Engine::GameObject* knife = Platform::Engine::GameObject::Create("Knife", &board->GetTransform());

    EXPECT_EQ(AppLogger::GetHierarchyPath(knife), "Counters/Board/Knife");
    EXPECT_EQ(AppLogger::GetHierarchyPath(nullptr), "");
    EXPECT_EQ(AppLogger::GetObjectCallContext(knife),
              "ctx[scene=Kitchen (Scenes/Kitchen), node=Counters/Board/Knife, parent=Counters/Board]");
    EXPECT_EQ(AppLogger::GetObjectCallContext(&knife->GetTransform()),
              AppLogger::GetObjectCallContext(knife))
        << "a component names its owner";
    // A root object has no parent to name and says so with null, unlike a missing object, which
    // yields no scene or parent at all.
    EXPECT_EQ(AppLogger::GetObjectCallContext(root), "ctx[scene=Kitchen (Scenes/Kitchen), node=Counters, parent=null]");
    EXPECT_EQ(AppLogger::GetObjectCallContext(nullptr), "ctx[node=invalid]");

    // An engine object that is neither a scene object nor a component.
    class Asset : public Platform::Engine::Object {};
    Asset asset;
    EXPECT_EQ(AppLogger::GetObjectCallContext(&asset), "ctx[node=invalid]");
}

TEST(AppLoggerContext, ReleaseBuildsAreQuietButStillKeepErrors) {
    AppLogger logger(AppLogger::BuildDefaults());
    EXPECT_EQ(logger.UseLog(), AppLogger::DevelopmentBuild);
    logger.Log("plain");
    logger.ErrorLog("broken");
    EXPECT_EQ(logger.ErrorLogs().size(), 1u);
    // The constant belongs to the build that compiles the test, so each build checks only its own
    // branch; the error line above must be kept in both.
    if constexpr (!AppLogger::DevelopmentBuild) {
        EXPECT_TRUE(logger.NormalLogs().empty()) << "a release build writes and keeps no plain line";
    } else {
        EXPECT_EQ(logger.NormalLogs().size(), 1u);
    }
}

}  // namespace
}  // namespace Hobnook::Core
