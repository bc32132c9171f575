#pragma once

#include "net/transports/reliable_udp/BackgroundTask.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace QuorvelSocket::Core {

class ReceiveBatch;

// What the I/O loop calls when a watched socket has datagrams.
class IDatagramReader {
public:
    virtual ~IDatagramReader() = default;
    // Takes what is queued (into `batch`, which belongs to the calling thread) and handles it.
    // False when the reader is done: the socket is no longer watched.
    virtual bool OnReadable(ReceiveBatch& batch, std::stop_token stopToken) = 0;
};

// The receive loops of every socket of every manager in the process: a handful of threads, each
// waiting (epoll) on its share of the sockets. A socket is served by one thread at a time, so
// its datagrams are handled one after another, in the order they came; a busy thread hands
// sockets to a quieter one between two rounds.
class IoLoop {
public:
    // `slotBytes`: the largest datagram a receive takes whole.
    IoLoop(int threadCount, std::size_t slotBytes);
    // Stops and joins every thread before it frees any; a watch still running is no longer
    // served, and stopping it later is harmless.
    ~IoLoop();
    IoLoop(const IoLoop&) = delete;
    IoLoop& operator=(const IoLoop&) = delete;

    // The process's loop; it lives until the process ends.
    static IoLoop& Shared();

    // Calls `reader` on one of the loop's threads whenever `descriptor` is readable, until the
    // returned task is stopped or the reader says it is done. The watch keeps `keepAlive` and
    // `reader` until it has ended. Throws std::system_error when the system refuses the socket.
    BackgroundTask Watch(int descriptor, std::shared_ptr<IDatagramReader> reader,
                         std::shared_ptr<const void> keepAlive);

    int ThreadCount() const { return static_cast<int>(_threads.size()); }

private:
    struct Watched;
    class Thread;

    // Stops and joins every thread, then detaches the watches from them.
    void StopAllThreads();

    std::vector<std::unique_ptr<Thread>> _threads;
};

}  // namespace QuorvelSocket::Core
