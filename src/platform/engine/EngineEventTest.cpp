/*
 * Tests an event's handler list in two situations: handlers that change the list during a raise,
 * and handlers that throw. Both use small lambdas that record what ran.
 */
#include "platform/engine/EngineEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Engine {
namespace {

TEST(EngineEvent, RaisingWalksTheListAsItWasWhenRaised) {
    EngineEvent<int> event;
    std::vector<int> seen;
    // Declared before the first handler, which captures it by reference, because its value is
    // known only after the second subscription.
    std::uint64_t second = 0;
    const std::uint64_t first = event.Subscribe([&](int value) {
        seen.push_back(value);
        event.Unsubscribe(second);
        event.Subscribe([&](int later) { seen.push_back(-later); });
    });
    second = event.Subscribe([&](int value) { seen.push_back(value * 10); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);

    // The first handler removes the second and adds a third, yet the second still runs from the
    // copy and records 10. The live list then holds the first and third, hence a count of 2. With
    // the first removed, raising 2 reaches only the third, which records -2.
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10})) << "changes made while raising wait for the next raise";
    EXPECT_EQ(event.Count(), 2u);
    seen.clear();
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{-2}));
}

TEST(EngineEvent, AThrowingHandlerIsLoggedUnderItsPrefixAndTheOthersRun) {
    struct Case {
        const char* prefix;
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "event handler failed: burnt"},
        {"[Voice] ", "[Voice] event handler failed: burnt"},
    };
    for (const Case& c : cases) {
        EngineEvent<> event = c.prefix == nullptr ? EngineEvent<>() : EngineEvent<>(c.prefix);
        LogCapture log;
        int ran = 0;
        event.Subscribe([] { throw std::runtime_error("burnt"); });
        // An int is not a std::exception, so this reaches the catch-all branch and its separate
        // message.
        event.Subscribe([] { throw 7; });
        event.Subscribe([&ran] { ++ran; });
        event.Raise();
        EXPECT_EQ(ran, 1) << c.line;
        EXPECT_TRUE(log.Contains(c.line, LogLevel::Error)) << c.line;
        EXPECT_TRUE(log.Contains(std::string(c.prefix == nullptr ? "" : c.prefix) +
                                     "event handler failed with an unknown exception",
                                 LogLevel::Error))
            << c.line;
    }
}

}  // namespace
}  // namespace Platform::Engine
