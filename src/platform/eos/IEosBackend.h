#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Platform::Eos {

// Where a platform's requests go: the in-process world of the tests or the
// local online-services server. Both speak the same text messages, so a
// platform behaves alike on either. Send and Poll are called on the main
// thread; Poll hands over what arrived since the last call, in order.
class IEosBackend {
public:
    // The notice a back end puts in its incoming stream when the link to the
    // services is lost; everything still waiting for an answer then fails.
    static constexpr const char* LostNotice = R"({"event":"backend.lost"})";

    virtual ~IEosBackend() = default;

    // False when the request cannot go out; the platform then answers it
    // with NoConnection itself.
    virtual bool Send(std::string text) = 0;
    virtual std::vector<std::string> Poll() = 0;
    // Blocks for at most the time-out until something can be polled; true
    // when something can. For tools and tests that wait on real sockets.
    virtual bool WaitForIncoming(std::chrono::milliseconds timeout) = 0;
    virtual bool IsConnected() const = 0;
};

}  // namespace Platform::Eos
