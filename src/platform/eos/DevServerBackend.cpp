/*
 * Links to the local online-services server over a WebSocket. The constructor connects while its
 * caller waits, then a thread of its own runs the socket. Send posts texts to that thread, which
 * writes them one at a time; received texts collect in incoming until Poll takes them. Once the
 * thread runs, incoming, connected and error are guarded by the mutex, while outgoing stays with
 * the socket's thread and needs no lock. A lost link shows up as LostNotice among the incoming
 * texts.
 */
#include "platform/eos/DevServerBackend.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace Platform::Eos {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// 65536 bytes; a longer incoming message fails the read, which ends the link through Lost.
constexpr std::size_t MaxMessageBytes = 64 * 1024;

}  // namespace

struct DevServerBackend::Impl {
    Impl() : socket(asio::make_strand(io)) {}

    void Read() {
        socket.async_read(readBuffer, [this](beast::error_code error, std::size_t) {
            if (error) {
                Lost(error.message());
                return;
            }
            std::string text = beast::buffers_to_string(readBuffer.data());
            // The next read appends to this buffer, so the old message has to go first or it would
            // be delivered again.
            readBuffer.consume(readBuffer.size());
            {
                std::lock_guard lock(mutex);
                incoming.push_back(std::move(text));
            }
            arrived.notify_all();
            // Starts the next read and returns at once, so the stack does not grow and one read is
            // pending at a time.
            Read();
        });
    }

    // Needs a non-empty queue and no other write under way, as a WebSocket stream takes one
    // async_write at a time. The buffer just points at the front text, which therefore stays
    // queued until the handler runs.
    void Write() {
        socket.text(true);
        socket.async_write(asio::buffer(outgoing.front()), [this](beast::error_code error, std::size_t) {
            if (error || !IsConnected()) {
                Lost(error.message());
                return;
            }
            outgoing.pop_front();
            if (!outgoing.empty()) {
                Write();
            }
        });
    }

    void Lost(const std::string& reason) {
        {
            std::lock_guard lock(mutex);
            // A failing read and a failing write can both end up here; the first one records its
            // reason and queues the notice, later ones change nothing.
            if (!connected) {
                return;
            }
            connected = false;
            error = reason;
            // Queued behind the texts that had already arrived, so Poll hands those out first.
            incoming.push_back(LostNotice);
        }
        // The queue stays: a write in flight still reads its front.
        beast::error_code ignored;
        // Closing cancels the pending operations, whose handlers call Lost again and stop at the
        // check above.
        beast::get_lowest_layer(socket).socket().close(ignored);
        arrived.notify_all();
    }

    asio::io_context io;
    websocket::stream<beast::tcp_stream> socket;
    beast::flat_buffer readBuffer;
    std::deque<std::string> outgoing;  // only on the socket's thread
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> incoming;
    bool connected = false;
    std::string error;

    bool IsConnected() const {
        std::lock_guard lock(mutex);
        return connected;
    }
};

DevServerBackend::DevServerBackend(std::uint16_t port, std::chrono::milliseconds connectTimeout)
    : _impl(std::make_unique<Impl>()) {
    beast::error_code error;
    const tcp::endpoint endpoint(asio::ip::make_address(Host), port);
    beast::get_lowest_layer(_impl->socket).expires_after(connectTimeout);
    // The connect and handshake run here, bounded by the stream's expiry.
    std::atomic<bool> done{false};
    beast::get_lowest_layer(_impl->socket).async_connect(endpoint, [&](beast::error_code code) {
        if (code) {
            error = code;
            done = true;
            return;
        }
        _impl->socket.async_handshake(std::string(Host) + ":" + std::to_string(port), Path,
                                      [&](beast::error_code handshake) {
                                          error = handshake;
                                          done = true;
                                      });
    });
    // Returns when no handler is left, so the locals captured by reference outlive both handlers.
    _impl->io.run();
    // A context that has run out of work counts as stopped; without the restart, run() on the
    // thread would return at once.
    _impl->io.restart();
    if (!done || error) {
        _impl->error = error ? error.message() : "no answer";
        Engine::Log::Warning("eos: cannot reach the local online-services server on port " +
                             std::to_string(port) + ": " + _impl->error);
        // The object stays usable without a link: no thread was started, Send returns false and
        // Error gives the reason.
        return;
    }
    // Otherwise the connect deadline would still apply to the reads and cut off a quiet link.
    beast::get_lowest_layer(_impl->socket).expires_never();
    _impl->socket.read_message_max(MaxMessageBytes);
    _impl->connected = true;
    // Started before the thread, so that run() finds pending work and does not return straight
    // away.
    _impl->Read();
    _impl->thread = std::thread([this] {
        try {
            _impl->io.run();
        } catch (const std::exception& failure) {
            Engine::Log::Error(std::string("eos: the online-services link stopped: ") + failure.what());
        }
    });
}

DevServerBackend::~DevServerBackend() {
    // Without a successful connect there is no thread to stop.
    if (_impl->thread.joinable()) {
        // Posted so that the socket is closed on its own thread. That ends the pending read, run()
        // has no work left, and join can return.
        asio::post(_impl->socket.get_executor(), [this] {
            beast::error_code ignored;
            beast::get_lowest_layer(_impl->socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(_impl->socket).socket().close(ignored);
        });
        _impl->thread.join();
    }
}

bool DevServerBackend::Send(std::string text) {
    if (!IsConnected()) {
        return false;
    }
    asio::post(_impl->socket.get_executor(), [this, text = std::move(text)]() mutable {
        // Checked again because the link may have dropped between the post and this handler.
        if (!IsConnected()) {
            return;
        }
        _impl->outgoing.push_back(std::move(text));
        // A size of 1 means that no write is under way. With 2 or more, the handler of the current
        // write goes on to the next text itself.
        if (_impl->outgoing.size() == 1) {
            _impl->Write();
        }
    });
    // True means the text was handed to the socket's thread, not that the server has it.
    return true;
}

std::vector<std::string> DevServerBackend::Poll() {
    std::lock_guard lock(_impl->mutex);
    std::vector<std::string> texts(std::make_move_iterator(_impl->incoming.begin()),
                                   std::make_move_iterator(_impl->incoming.end()));
    // The strings were moved out above, so what remains are emptied shells that must not be handed
    // out again.
    _impl->incoming.clear();
    return texts;
}

bool DevServerBackend::WaitForIncoming(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_impl->mutex);
    // Returns at once if texts are already waiting, and false on a timeout. The texts stay queued
    // for Poll, and a lost link ends the wait too, since its notice counts as a text.
    return _impl->arrived.wait_for(lock, timeout, [this] { return !_impl->incoming.empty(); });
}

bool DevServerBackend::IsConnected() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->connected;
}

std::string DevServerBackend::Error() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->error;
}

}  // namespace Platform::Eos
