#include "net/transports/reliable_udp/IoLoop.h"

#include "net/transports/reliable_udp/IngressEngine.h"
#include "net/transports/reliable_udp/ProcessThreads.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace QuorvelSocket::Core {

// One watched socket. The epoll entry points at it; it is freed only by its thread, between
// two waits, so an event already taken from the system never reaches a freed entry.
struct IoLoop::Watched {
    int Descriptor = -1;
    std::shared_ptr<IDatagramReader> Reader;
    std::shared_ptr<TaskLife> Life;
    std::atomic<bool> IsRemoved{false};
};

class IoLoop::Thread {
public:
    explicit Thread(std::size_t slotBytes) : _batch(slotBytes) {
        _epoll = ::epoll_create1(EPOLL_CLOEXEC);
        _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (_epoll < 0 || _wake < 0) {
            throw std::system_error(errno, std::generic_category(), "epoll");
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event);
        _thread = std::jthread([this](std::stop_token stopToken) { Run(stopToken); });
    }

    ~Thread() {
        _thread.request_stop();
        Wake();
        _thread = {};
        ::close(_wake);
        ::close(_epoll);
    }

    void Add(const std::shared_ptr<Watched>& watched) {
        {
            std::lock_guard lock(_lock);
            _watched.push_back(watched);
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = watched.get();
        if (::epoll_ctl(_epoll, EPOLL_CTL_ADD, watched->Descriptor, &event) != 0) {
            const int code = errno;
            Remove(watched.get());
            throw std::system_error(code, std::generic_category(), "epoll_ctl");
        }
    }

    // Stops watching; the entry is freed by the thread after its current round.
    void Remove(Watched* watched) {
        if (watched->IsRemoved.exchange(true)) {
            return;
        }
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, watched->Descriptor, nullptr);
        {
            std::lock_guard lock(_lock);
            _removedCount += 1;
        }
        Wake();
    }

private:
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(_wake, &one, sizeof(one));
    }

    void Run(std::stop_token stopToken) {
        constexpr int MaximumEvents = 64;
        epoll_event events[MaximumEvents];
        while (!stopToken.stop_requested()) {
            const int ready = ::epoll_wait(_epoll, events, MaximumEvents, -1);
            for (int index = 0; index < ready; ++index) {
                auto* watched = static_cast<Watched*>(events[index].data.ptr);
                if (watched == nullptr) {
                    std::uint64_t count = 0;
                    [[maybe_unused]] const ssize_t read = ::read(_wake, &count, sizeof(count));
                    continue;
                }
                Serve(*watched);
            }
            FreeRemoved();
        }
    }

    void Serve(Watched& watched) {
        if (watched.IsRemoved.load() || !watched.Life->BeginStep()) {
            return;
        }
        bool goesOn = false;
        try {
            goesOn = watched.Reader->OnReadable(_batch, watched.Life->StopToken());
        } catch (...) {
            // The reader reports its own failures; one that escapes ends its watch.
        }
        if (!watched.Life->EndStep(!goesOn)) {
            Remove(&watched);
        }
    }

    void FreeRemoved() {
        std::vector<std::shared_ptr<Watched>> freed;
        {
            std::lock_guard lock(_lock);
            if (_removedCount == 0) {
                return;
            }
            for (auto entry = _watched.begin(); entry != _watched.end();) {
                if ((*entry)->IsRemoved.load()) {
                    freed.push_back(std::move(*entry));
                    entry = _watched.erase(entry);
                } else {
                    ++entry;
                }
            }
            _removedCount = 0;
        }
        // Let go outside the lock: the last owner of a manager may be here.
    }

    ReceiveBatch _batch;
    int _epoll = -1;
    int _wake = -1;
    std::mutex _lock;
    std::vector<std::shared_ptr<Watched>> _watched;
    int _removedCount = 0;
    std::jthread _thread;
};

IoLoop::IoLoop(int threadCount, std::size_t slotBytes) {
    const int count = threadCount < 1 ? 1 : threadCount;
    for (int index = 0; index < count; ++index) {
        _threads.push_back(std::make_unique<Thread>(slotBytes));
    }
}

IoLoop::~IoLoop() = default;

IoLoop& IoLoop::Shared() {
    // Never destroyed: a receive handler let go by a stop may still run when the process ends.
    static IoLoop* const loop =
        new IoLoop(ProcessThreads::IoThreadCount(), static_cast<std::size_t>(IngressEngine::ReceiveBufferSize - 1));
    return *loop;
}

BackgroundTask IoLoop::Watch(int descriptor, std::shared_ptr<IDatagramReader> reader,
                             std::shared_ptr<const void> keepAlive) {
    auto watched = std::make_shared<Watched>();
    watched->Descriptor = descriptor;
    watched->Reader = std::move(reader);
    watched->Life = std::make_shared<TaskLife>(std::move(keepAlive));
    Thread& thread = *_threads[_nextThread.fetch_add(1) % _threads.size()];
    thread.Add(watched);
    return BackgroundTask(watched->Life, [&thread, entry = std::weak_ptr<Watched>(watched)] {
        if (const std::shared_ptr<Watched> held = entry.lock()) {
            thread.Remove(held.get());
        }
    });
}

}  // namespace QuorvelSocket::Core
