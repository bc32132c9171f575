#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

namespace Hobnook::DevServer {

// What both of the server's listeners do the same way: open an acceptor on
// the loopback address only, and run their loop on a thread of its own that
// logs, rather than passes on, what stops it.
class LoopbackListener {
public:
    static constexpr const char* Address = "127.0.0.1";

    // Opens, binds (port 0: any free one) and listens; the error says why not.
    static boost::system::error_code Open(boost::asio::ip::tcp::acceptor& acceptor, std::uint16_t port);
    // Runs `io` until it is stopped; `name` starts the log line of a failure.
    static std::thread Serve(boost::asio::io_context& io, std::string name);
};

}  // namespace Hobnook::DevServer
