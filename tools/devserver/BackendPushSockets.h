#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Hobnook::DevServer {

// The open push sockets, each bound to the account and the token it was
// opened with. A copy of the game may hold several, up to
// MaxSocketsPerAccount: one more closes the account's oldest, so a client
// that keeps opening sockets cannot multiply what every push costs.
// Thread-safe.
class BackendPushSockets {
public:
    static constexpr std::size_t MaxSocketsPerAccount = 4;

    using SendText = std::function<void(std::string text)>;
    using CloseSocket = std::function<void()>;
    using SocketId = std::uint64_t;

    static constexpr const char* PongFrame = R"({"messageType":"pong"})";
    static constexpr const char* SessionReplacedFrame = R"({"messageType":"session_replaced","data":{}})";

    // Closes the account's oldest socket when this one is one too many.
    SocketId Add(const std::string& uid, const std::string& tokenHash, SendText send, CloseSocket close);
    void Remove(SocketId id);

    // A new token was issued for the account: every socket opened with
    // another token hears "session_replaced" and is closed.
    void ReplaceSession(const std::string& uid, const std::string& currentTokenHash);
    // The account is gone: its sockets close without a word.
    void CloseAll(const std::string& uid);

    // A pushed frame to every open socket of the account (one per running
    // copy); the number of sockets that got it.
    std::size_t SendTo(const std::string& uid, const std::string& frame);

    std::size_t CountFor(const std::string& uid) const;

private:
    struct Socket {
        std::string Uid;
        std::string TokenHash;
        SendText Send;
        CloseSocket Close;
    };

    mutable std::mutex _mutex;
    SocketId _nextId = 1;
    std::map<SocketId, Socket> _sockets;
};

}  // namespace Hobnook::DevServer
