#include "net/transports/reliable_udp/IoLoop.h"

#include "net/transports/reliable_udp/QuorvelTestSupport.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"
#include "net/transports/reliable_udp/UdpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>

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
            _next = number + 1;
            _count.fetch_add(1);
        }
        _inside.store(false);
        return true;
    }

    int Count() const { return _count.load(); }
    bool Overlapped() const { return _overlapped.load(); }
    bool OutOfOrder() const { return _outOfOrder.load(); }
    std::size_t ThreadCount() const {
        std::lock_guard lock(_lock);
        return _threads.size();
    }

private:
    std::shared_ptr<UdpSocket> _socket;
    std::atomic<bool> _inside{false};
    std::atomic<bool> _overlapped{false};
    std::atomic<bool> _outOfOrder{false};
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

}  // namespace
}  // namespace QuorvelSocket::Core
