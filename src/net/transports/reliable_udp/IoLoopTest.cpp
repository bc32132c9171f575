#include "net/transports/reliable_udp/IoLoop.h"

#include "net/transports/reliable_udp/QuorvelTestSupport.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"
#include "net/transports/reliable_udp/UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace QuorvelSocket::Core {
namespace {

using namespace std::chrono_literals;
using Testing::Loopback;
using Testing::WaitUntil;

// Reads numbered datagrams and notes whether they came in order, one call at a time.
class NumberedReader : public IDatagramReader {
public:
    explicit NumberedReader(std::shared_ptr<UdpSocket> socket) : _socket(std::move(socket)) {}

    bool OnReadable(ReceiveBatch& batch, std::stop_token) override {
        if (_inside.exchange(true)) {
            _overlapped.store(true);
        }
        _socket->ReceiveMany(batch);
        {
            std::lock_guard lock(_lock);
            _threads.insert(std::this_thread::get_id());
        }
        for (int index = 0; index < batch.Count(); ++index) {
            int number = 0;
            std::memcpy(&number, batch.Slot(index).data(), sizeof(number));
            if (number != _next) {
                _outOfOrder.store(true);
            }
            if (number < _next) {
                _wentBack.store(true);
            }
            _next = number + 1;
            _count.fetch_add(1);
        }
        _inside.store(false);
        return true;
    }

    int Count() const { return _count.load(); }
    bool Overlapped() const { return _overlapped.load(); }
    bool OutOfOrder() const { return _outOfOrder.load(); }
    // Only for a sender that may overflow the receive buffer: a lost datagram is no fault.
    bool WentBack() const { return _wentBack.load(); }
    bool IsInside() const { return _inside.load(); }
    std::size_t ThreadCount() const {
        std::lock_guard lock(_lock);
        return _threads.size();
    }

private:
    std::shared_ptr<UdpSocket> _socket;
    std::atomic<bool> _inside{false};
    std::atomic<bool> _overlapped{false};
    std::atomic<bool> _outOfOrder{false};
    std::atomic<bool> _wentBack{false};
    std::atomic<int> _count{0};
    int _next = 0;
    mutable std::mutex _lock;
    std::set<std::thread::id> _threads;
};

// Three sockets on two threads: the first and third share one, and the busier first may make
// that thread hand the third over. Either way each socket's datagrams are read one call at a
// time, in the order they were sent.
TEST(IoLoop, EachSocketIsReadInOrderOneCallAtATimeAlsoWhenHandedOver) {
    IoLoop loop(2, 2048);
    std::vector<std::shared_ptr<UdpSocket>> sockets;
    std::vector<std::shared_ptr<NumberedReader>> readers;
    std::vector<BackgroundTask> watches;
    std::vector<std::weak_ptr<int>> held;
    for (int index = 0; index < 3; ++index) {
        sockets.push_back(std::make_shared<UdpSocket>(Loopback(), 0, 0));
        readers.push_back(std::make_shared<NumberedReader>(sockets.back()));
        auto keepAlive = std::make_shared<int>(index);
        held.push_back(keepAlive);
        watches.push_back(loop.Watch(sockets.back()->Descriptor(), readers.back(), std::move(keepAlive)));
    }
    UdpSocket sender(Loopback(), 0, 0);
    const int perChunk[3] = {120, 0, 40};
    int sent[3] = {0, 0, 0};
    for (int chunk = 0; chunk < 40; ++chunk) {
        for (int index = 0; index < 3; ++index) {
            for (int count = 0; count < perChunk[index]; ++count) {
                const int number = sent[index]++;
                std::uint8_t bytes[sizeof(number)];
                std::memcpy(bytes, &number, sizeof(number));
                sender.SendTo(bytes, sockets[static_cast<std::size_t>(index)]->LocalEndPoint());
            }
        }
        // Small chunks, each read before the next: nothing overflows the receive buffers.
        ASSERT_TRUE(WaitUntil([&] { return readers[0]->Count() == sent[0] && readers[2]->Count() == sent[2]; }));
    }
    for (int index : {0, 2}) {
        EXPECT_FALSE(readers[static_cast<std::size_t>(index)]->Overlapped()) << index;
        EXPECT_FALSE(readers[static_cast<std::size_t>(index)]->OutOfOrder()) << index;
    }
    EXPECT_EQ(readers[0]->ThreadCount(), 1u) << "the busiest socket stays where it is";

    BackgroundTask* all[] = {&watches[0], &watches[1], &watches[2]};
    BackgroundTask::StopAll(all, 5000ms);
    for (const auto& keepAlive : held) {
        EXPECT_TRUE(WaitUntil([&] { return keepAlive.expired(); })) << "a stopped watch lets go of what it kept";
    }
}

// Sends numbered datagrams, round after round until stopped, many to each of the heavy sockets
// and a few to each light one, in one system call per round.
class Flood {
public:
    Flood(const std::vector<std::shared_ptr<UdpSocket>>& heavy,
          const std::vector<std::shared_ptr<UdpSocket>>& light) {
        for (const auto& socket : heavy) {
            _targets.push_back({socket->LocalEndPoint(), HeavyPerRound});
        }
        for (const auto& socket : light) {
            _targets.push_back({socket->LocalEndPoint(), LightPerRound});
        }
        _thread = std::jthread([this](std::stop_token stopToken) { Run(stopToken); });
    }

private:
    static constexpr int HeavyPerRound = 64;
    static constexpr int LightPerRound = 4;

    struct Target {
        IPEndPoint EndPoint;
        int PerRound = 0;
    };

    void Run(const std::stop_token& stopToken) {
        UdpSocket sender(Loopback(), 0, 0);
        std::vector<int> sent(_targets.size(), 0);
        std::vector<std::array<std::uint8_t, sizeof(int)>> bytes;
        std::vector<UdpSocket::Outgoing> round;
        while (!stopToken.stop_requested()) {
            bytes.clear();
            round.clear();
            for (std::size_t index = 0; index < _targets.size(); ++index) {
                for (int copy = 0; copy < _targets[index].PerRound; ++copy) {
                    const int number = sent[index]++;
                    bytes.emplace_back();
                    std::memcpy(bytes.back().data(), &number, sizeof(number));
                }
            }
            std::size_t next = 0;
            for (const Target& target : _targets) {
                for (int copy = 0; copy < target.PerRound; ++copy) {
                    round.push_back({bytes[next++], &target.EndPoint});
                }
            }
            sender.SendMany(round);
            std::this_thread::yield();
        }
    }

    std::vector<Target> _targets;
    std::jthread _thread;
};

// Loops of one, two and eight threads, each destroyed while datagrams keep coming, right after
// the first thread, left with five busy sockets, handed some over; half the watches are stopped
// just before, the others once the loop is gone. Every thread is still balancing against its
// siblings while the loop ends.
TEST(IoLoop, ALoopDestroyedWhileItsSocketsAreBusyStopsEveryThreadFirst) {
    constexpr int SocketsOfTheFirstThread = 5;
    for (const int threadCount : {1, 2, 8}) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << threadCount << " threads, round " << round);
            auto loop = std::make_unique<IoLoop>(threadCount, 2048);
            // A new socket goes to the thread with the fewest, the first among equals: socket
            // `index` to thread `index % threadCount`. Once the other threads keep one each, the
            // first thread serves five.
            std::vector<std::shared_ptr<UdpSocket>> heavy;
            std::vector<std::shared_ptr<UdpSocket>> light;
            std::vector<std::shared_ptr<NumberedReader>> readers;
            std::vector<BackgroundTask> watches;
            std::vector<BackgroundTask> spares;
            std::vector<std::weak_ptr<int>> held;
            for (int index = 0; index < SocketsOfTheFirstThread * threadCount; ++index) {
                auto socket = std::make_shared<UdpSocket>(Loopback(), 0, 0);
                auto reader = std::make_shared<NumberedReader>(socket);
                auto keepAlive = std::make_shared<int>(index);
                held.push_back(keepAlive);
                BackgroundTask watch = loop->Watch(socket->Descriptor(), reader, std::move(keepAlive));
                const bool onTheFirstThread = index % threadCount == 0;
                if (!onTheFirstThread && index >= threadCount) {
                    spares.push_back(std::move(watch));
                    continue;
                }
                (onTheFirstThread ? heavy : light).push_back(socket);
                readers.push_back(reader);
                watches.push_back(std::move(watch));
            }
            spares.clear();
            {
                Flood flood(heavy, light);
                ASSERT_TRUE(WaitUntil(
                    [&] {
                        const bool everyOneRead =
                            std::all_of(readers.begin(), readers.end(),
                                        [](const auto& reader) { return reader->Count() > 0; });
                        const bool handedOver =
                            std::any_of(readers.begin(), readers.end(),
                                        [](const auto& reader) { return reader->ThreadCount() > 1; });
                        return everyOneRead && (threadCount == 1 || handedOver);
                    },
                    30s));
                for (std::size_t index = 0; index < watches.size(); index += 2) {
                    watches[index].RequestStop();
                }
                loop.reset();
                for (const auto& reader : readers) {
                    EXPECT_FALSE(reader->IsInside()) << "a reader still runs on a destroyed loop";
                }
            }
            for (const auto& reader : readers) {
                EXPECT_FALSE(reader->Overlapped());
                EXPECT_FALSE(reader->WentBack());
            }
            watches.clear();
            for (const auto& keepAlive : held) {
                EXPECT_TRUE(WaitUntil([&] { return keepAlive.expired(); }))
                    << "every watch lets go once stopped";
            }
        }
    }
}

}  // namespace
}  // namespace QuorvelSocket::Core
