#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/eos/IEosBackend.h"

namespace Platform::Eos {

// A back end that is the local online-services server (hobnook-devserver),
// reached by websocket on 127.0.0.1 only: the port is the one setting.
// The socket is served on a thread of its own; what arrives waits in a
// queue for the platform's tick. When the link drops, the lost notice is
// queued and later sends fail, so everything pending ends NoConnection.
class DevServerBackend : public IEosBackend {
public:
    static constexpr const char* Host = "127.0.0.1";
    static constexpr const char* Path = "/eos";

    // Connects before returning, waiting at most the time-out; a failed
    // connect leaves a back end that is not connected (see Error).
    explicit DevServerBackend(std::uint16_t port,
                              std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(3000));
    ~DevServerBackend() override;
    DevServerBackend(const DevServerBackend&) = delete;
    DevServerBackend& operator=(const DevServerBackend&) = delete;

    bool Send(std::string text) override;
    std::vector<std::string> Poll() override;
    bool WaitForIncoming(std::chrono::milliseconds timeout) override;
    bool IsConnected() const override;

    // Why the connect failed or the link dropped; empty while all is well.
    std::string Error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Eos
