#include "net/transports/reliable_udp/EventSlot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace QuorvelSocket::Core {
namespace {

// A throwing handler must not keep the later ones from hearing the event,
// nor reach the raiser; an unsubscribed one hears nothing.
TEST(EventSlot, RaiseToEachPassesOverAThrowingHandlerAndSkipsUnsubscribedOnes) {
    EventSlot<void(const std::string&)> slot;
    std::vector<std::string> heard;
    slot.RaiseToEach("nobody listens");
    slot.Subscribe([&](const std::string& text) { heard.push_back("first " + text); });
    slot.Subscribe([](const std::string&) { throw std::runtime_error("handler failed"); });
    const int gone = slot.Subscribe([&](const std::string& text) { heard.push_back("gone " + text); });
    slot.Subscribe([&](const std::string& text) { heard.push_back("last " + text); });
    slot.Unsubscribe(gone);

    EXPECT_NO_THROW(slot.RaiseToEach("hi"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first hi", "last hi"}));
}

}  // namespace
}  // namespace QuorvelSocket::Core
