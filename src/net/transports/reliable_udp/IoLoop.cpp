#include "net/transports/reliable_udp/IoLoop.h"

#include "net/transports/reliable_udp/IngressEngine.h"
#include "net/transports/reliable_udp/IoBalancePolicy.h"
#include "net/transports/reliable_udp/ProcessThreads.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"

#include <cerrno>
#include <chrono>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace QuorvelSocket::Core {
namespace {

using SteadyClock = std::chrono::steady_clock;
// How often a thread weighs its load against the others'.
constexpr auto BalanceWindow = std::chrono::milliseconds(50);

}  // namespace

// One watched socket. The epoll entry points at it; it is freed only by the thread that serves
// it, between two waits, so an event already taken from the system never reaches a freed entry.
// `OwnerLock` orders a stop against a hand-over to another thread.
struct IoLoop::Watched {
    int Descriptor = -1;
    std::shared_ptr<IDatagramReader> Reader;
    std::shared_ptr<TaskLife> Life;
    std::mutex OwnerLock;
    Thread* Owner = nullptr;
    bool IsRemoved = false;
    std::atomic<bool> IsRemovedFlag{false};
    // Datagrams in the current balance window: added to by the serving thread, read and reset by
    // the thread that owns the watch when it balances (the same one, except around a hand-over).
    std::atomic<std::uint64_t> WindowDatagrams{0};
};

class IoLoop::Thread {
public:
    Thread(IoLoop& loop, std::size_t slotBytes) : _loop(loop), _batch(slotBytes) {
        _epoll = ::epoll_create1(EPOLL_CLOEXEC);
        _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (_epoll < 0 || _wake < 0) {
            throw std::system_error(errno, std::generic_category(), "epoll");
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event);
    }

    // Stopped and joined by the loop before any of its threads is freed.
    ~Thread() {
        Join();
        ::close(_wake);
        ::close(_epoll);
    }

    // Started only once the loop's list of threads is complete: a balancing pass reads it.
    void Start() {
        _thread = std::jthread([this](std::stop_token stopToken) { Run(stopToken); });
    }

    void RequestStop() {
        _thread.request_stop();
        Wake();
    }

    void Join() {
        RequestStop();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    // Called once every thread of the loop has been joined: a stop that comes later finds no
    // thread to tell.
    void ForgetWatches() {
        std::vector<std::shared_ptr<Watched>> watched;
        {
            std::lock_guard lock(_lock);
            watched = _watched;
        }
        for (const auto& entry : watched) {
            std::lock_guard owner(entry->OwnerLock);
            if (entry->Owner == this) {
                entry->Owner = nullptr;
            }
        }
    }

    int WatchCount() const {
        std::lock_guard lock(_lock);
        return static_cast<int>(_watched.size());
    }

    // The datagrams of the last window; a thread that has waited longer than a window has had
    // none.
    std::uint64_t RecentLoad(SteadyClock::time_point now) const {
        const auto stamp = SteadyClock::time_point(SteadyClock::duration(_loadStamp.load(std::memory_order_relaxed)));
        return now - stamp > 2 * BalanceWindow ? 0 : _recentLoad.load(std::memory_order_relaxed);
    }

    // Called with the watch's OwnerLock held. A refusal leaves no trace here and the watch as it
    // was, so a thread handing a socket over can take it back.
    void AdoptLocked(const std::shared_ptr<Watched>& watched) {
        {
            std::lock_guard lock(_lock);
            _watched.push_back(watched);
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = watched.get();
        if (::epoll_ctl(_epoll, EPOLL_CTL_ADD, watched->Descriptor, &event) != 0) {
            const int code = errno;
            {
                std::lock_guard lock(_lock);
                std::erase(_watched, watched);
            }
            throw std::system_error(code, std::generic_category(), "epoll_ctl");
        }
        watched->Owner = this;
    }

    // Called with the watch's OwnerLock held: stops watching; the entry is freed by this thread
    // after its current round.
    void RemoveLocked(Watched& watched) {
        if (watched.IsRemoved) {
            return;
        }
        watched.IsRemoved = true;
        watched.IsRemovedFlag.store(true);
        watched.Owner = nullptr;
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, watched.Descriptor, nullptr);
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
            Balance();
        }
    }

    void Serve(Watched& watched) {
        if (watched.IsRemovedFlag.load() || !watched.Life->BeginStep()) {
            return;
        }
        bool goesOn = false;
        try {
            goesOn = watched.Reader->OnReadable(_batch, watched.Life->StopToken());
        } catch (...) {
            // The reader reports its own failures; one that escapes ends its watch.
        }
        const auto received = static_cast<std::uint64_t>(_batch.Count());
        watched.WindowDatagrams.fetch_add(received, std::memory_order_relaxed);
        _windowLoad += received;
        if (!watched.Life->EndStep(!goesOn)) {
            std::lock_guard owner(watched.OwnerLock);
            RemoveLocked(watched);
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
                if ((*entry)->IsRemovedFlag.load()) {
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

    // Once a window: publishes this thread's load and, when this is the busiest thread, hands
    // sockets to quieter ones as long as each move narrows the gap. Runs between rounds, so no
    // socket handed over is being served.
    void Balance() {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now < _windowEnd) {
            return;
        }
        _recentLoad.store(_windowLoad, std::memory_order_relaxed);
        _loadStamp.store(now.time_since_epoch().count(), std::memory_order_relaxed);
        _windowLoad = 0;
        _windowEnd = now + BalanceWindow;

        std::vector<Thread*> others;
        std::vector<std::uint64_t> otherLoads;
        for (const auto& thread : _loop._threads) {
            if (thread.get() != this) {
                others.push_back(thread.get());
                otherLoads.push_back(thread->RecentLoad(now));
            }
        }
        std::vector<std::shared_ptr<Watched>> candidates;
        std::vector<std::uint64_t> loads;
        {
            std::lock_guard lock(_lock);
            candidates = _watched;
        }
        for (const auto& watched : candidates) {
            loads.push_back(watched->WindowDatagrams.exchange(0, std::memory_order_relaxed));
        }
        // The threads that took sockets publish their new load only after a window of their
        // own: until then their figures are old, and this thread waits before it sheds again.
        if (others.empty() || now < _quietUntil) {
            return;
        }
        const std::vector<IoBalancePolicy::HandOver> plan = IoBalancePolicy::HandOvers(loads, otherLoads);
        for (const IoBalancePolicy::HandOver& move : plan) {
            HandOver(candidates[static_cast<std::size_t>(move.Socket)], *others[static_cast<std::size_t>(move.Thread)]);
        }
        if (!plan.empty()) {
            _quietUntil = now + 2 * BalanceWindow;
        }
    }

    void HandOver(const std::shared_ptr<Watched>& watched, Thread& target) {
        std::lock_guard owner(watched->OwnerLock);
        if (watched->IsRemoved || watched->Owner != this) {
            return;
        }
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, watched->Descriptor, nullptr);
        {
            std::lock_guard lock(_lock);
            std::erase(_watched, watched);
        }
        try {
            target.AdoptLocked(watched);
            return;
        } catch (...) {
            // The other thread's epoll refused it: this one keeps serving it.
        }
        try {
            AdoptLocked(watched);
        } catch (...) {
            // Neither epoll takes the socket any more: its watch ends, as when its reader fails.
            watched->Owner = nullptr;
            watched->IsRemoved = true;
            watched->IsRemovedFlag.store(true);
        }
    }

    IoLoop& _loop;
    ReceiveBatch _batch;
    int _epoll = -1;
    int _wake = -1;
    mutable std::mutex _lock;
    std::vector<std::shared_ptr<Watched>> _watched;
    int _removedCount = 0;
    std::uint64_t _windowLoad = 0;
    SteadyClock::time_point _windowEnd = SteadyClock::now() + BalanceWindow;
    SteadyClock::time_point _quietUntil{};
    std::atomic<std::uint64_t> _recentLoad{0};
    std::atomic<SteadyClock::rep> _loadStamp{0};
    std::jthread _thread;
};

IoLoop::IoLoop(int threadCount, std::size_t slotBytes) {
    const int count = threadCount < 1 ? 1 : threadCount;
    _threads.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        _threads.push_back(std::make_unique<Thread>(*this, slotBytes));
    }
    try {
        for (const auto& thread : _threads) {
            thread->Start();
        }
    } catch (...) {
        StopAllThreads();
        throw;
    }
}

IoLoop::~IoLoop() {
    StopAllThreads();
}

void IoLoop::StopAllThreads() {
    // Every thread reads its siblings when it balances and may hand them a socket: all of them
    // stop before the first is freed.
    for (const auto& thread : _threads) {
        thread->RequestStop();
    }
    for (const auto& thread : _threads) {
        thread->Join();
    }
    for (const auto& thread : _threads) {
        thread->ForgetWatches();
    }
}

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
    // The thread with the fewest sockets takes it; balancing moves it later if need be.
    Thread* least = _threads.front().get();
    int leastCount = least->WatchCount();
    for (const auto& thread : _threads) {
        const int count = thread->WatchCount();
        if (count < leastCount) {
            least = thread.get();
            leastCount = count;
        }
    }
    {
        std::lock_guard owner(watched->OwnerLock);
        least->AdoptLocked(watched);
    }
    return BackgroundTask(watched->Life, [entry = std::weak_ptr<Watched>(watched)] {
        if (const std::shared_ptr<Watched> held = entry.lock()) {
            std::lock_guard owner(held->OwnerLock);
            if (held->Owner != nullptr) {
                held->Owner->RemoveLocked(*held);
            }
        }
    });
}

}  // namespace QuorvelSocket::Core
