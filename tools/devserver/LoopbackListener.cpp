/*
 * Opens an acceptor on the loopback address and runs an io_context on a thread of its own. Open
 * hands a failure back as an error code, while Serve logs an exception that ends the loop.
 */
#include "LoopbackListener.h"

#include <exception>
#include <utility>

#include <boost/asio/socket_base.hpp>

#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

boost::system::error_code LoopbackListener::Open(tcp::acceptor& acceptor, std::uint16_t port) {
    boost::system::error_code code;
    const tcp::endpoint endpoint(asio::ip::make_address(Address), port);
    acceptor.open(endpoint.protocol(), code);
    // Each step runs only if the one before it worked, so the first error is the one returned.
    if (!code) {
        acceptor.set_option(asio::socket_base::reuse_address(true), code);
    }
    if (!code) {
        acceptor.bind(endpoint, code);
    }
    if (!code) {
        acceptor.listen(asio::socket_base::max_listen_connections, code);
    }
    return code;
}

// The caller must join the returned thread and keep `io` alive until then, since the thread holds
// it by reference.
std::thread LoopbackListener::Serve(asio::io_context& io, std::string name) {
    return std::thread([&io, name = std::move(name)] {
        try {
            io.run();
        } catch (const std::exception& failure) {
            Platform::Engine::Log::Error(name + ": the serving thread stopped: " + failure.what());
        }
    });
}

}  // namespace Hobnook::DevServer
