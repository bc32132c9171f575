/*
 * Checks the balancing policy as pure arithmetic on load figures, with no threads or sockets. One
 * table drives the choice of a single socket, the other drives whole plans, in which each move
 * changes the loads that the next one sees.
 */
#include "net/transports/reliable_udp/IoBalancePolicy.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace QuorvelSocket::Core {
namespace {

// Expected is an index into SocketLoads, or -1 when nothing may move.
struct BalanceCase {
    const char* Name;
    std::vector<std::uint64_t> SocketLoads;
    std::uint64_t QuietestLoad;
    int Expected;
};

TEST(IoBalancePolicy, HandsOverTheBusiestSocketWhoseMoveNarrowsTheGap) {
    // In the first row the thread carries 9000: moving 8000 would leave 1000 against 8000, while
    // moving 500 leaves 8500 against 500, so index 2 goes.
    const BalanceCase cases[] = {
        {"a server beside clients keeps the server and sheds the busiest client", {8000, 300, 500, 200}, 0, 2},
        {"a lone busy socket stays", {9000}, 0, -1},
        {"a quiet thread is not balanced", {100, 100}, 0, -1},
        {"a move that would only swap the imbalance does not happen", {600, 600}, 500, -1},
        {"no move towards a busier thread", {400, 400}, 900, -1},
        {"even threads stay as they are", {300, 300}, 600, -1},
        {"idle sockets are never moved", {5000, 0}, 0, -1},
        {"the second socket goes when the gap allows it", {1000, 400}, 0, 1},
    };
    for (const BalanceCase& testCase : cases) {
        EXPECT_EQ(IoBalancePolicy::SocketToHandOver(testCase.SocketLoads, testCase.QuietestLoad), testCase.Expected)
            << testCase.Name;
    }
}

struct PlanCase {
    const char* Name;
    std::vector<std::uint64_t> SocketLoads;
    std::vector<std::uint64_t> OtherLoads;
    std::vector<std::pair<int, int>> Expected;  // socket, thread
};

TEST(IoBalancePolicy, APlanShedsEverySocketThatNarrowsTheGapEachToTheThenQuietestThread) {
    // Equal loads resolve to the lowest index, which fixes the order in the first row. In the
    // second, 900 goes to thread 0, making the others 900 and 500, so the 100 goes to thread 1.
    const PlanCase cases[] = {
        {"the clients beside a busy server all leave at once, spread over the quiet threads",
         {8000, 300, 300, 300, 300},
         {0, 0},
         {{1, 0}, {2, 1}, {3, 0}, {4, 1}}},
        {"a move counts towards its target, so the next goes to the thread then quietest",
         {5000, 900, 100},
         {0, 500},
         {{1, 0}, {2, 1}}},
        {"moves stop once the next would not narrow the gap", {1000, 400, 300}, {0}, {{1, 0}, {2, 0}}},
        {"a thread that is not the busiest sheds nothing", {500, 500}, {2000, 0}, {}},
        {"a lone busy socket stays", {9000}, {0, 0, 0}, {}},
        {"without another thread nothing moves", {800, 800}, {}, {}},
    };
    for (const PlanCase& testCase : cases) {
        std::vector<std::pair<int, int>> planned;
        for (const IoBalancePolicy::HandOver& move : IoBalancePolicy::HandOvers(testCase.SocketLoads, testCase.OtherLoads)) {
            planned.emplace_back(move.Socket, move.Thread);
        }
        // The comparison covers the order of the moves, not just their set.
        EXPECT_EQ(planned, testCase.Expected) << testCase.Name;
    }
}

}  // namespace
}  // namespace QuorvelSocket::Core
