#include "net/transports/reliable_udp/kit/ArrayPool.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

namespace Plumwise::Performance {
namespace {

struct Cell {
    int Value = 0;
};

TEST(ArrayPool, RentsAtLeastTheLengthAndReusesReturnedArrays) {
    ArrayPool<Cell>& pool = ArrayPool<Cell>::Shared();
    EXPECT_TRUE(pool.Rent(0).empty());
    std::vector<Cell> array = pool.Rent(100);
    EXPECT_EQ(array.size(), 128u);
    array[5].Value = 9;
    const Cell* address = array.data();
    pool.Return(std::move(array));
    EXPECT_EQ(pool.IdleCountForTesting(128), 1u);

    std::vector<Cell> again = pool.Rent(65);
    EXPECT_EQ(again.data(), address);
    EXPECT_EQ(again[5].Value, 9);  // not cleared unless asked
    pool.Return(std::move(again), true);
    EXPECT_EQ(pool.Rent(128)[5].Value, 0);

    EXPECT_EQ(pool.Rent(3).size(), 16u);
}

TEST(ArrayPool, ForeignAndHugeArraysAreNotKept) {
    ArrayPool<std::uint16_t>& pool = ArrayPool<std::uint16_t>::Shared();
    pool.Return(std::vector<std::uint16_t>(100));
    EXPECT_EQ(pool.IdleCountForTesting(100), 0u);
    const std::size_t huge = ArrayPool<std::uint16_t>::MaximumArrayLength + 1;
    std::vector<std::uint16_t> big = pool.Rent(huge);
    EXPECT_EQ(big.size(), huge);
    pool.Return(std::move(big));
}

TEST(ArrayPool, BucketsStayBounded) {
    ArrayPool<double>& pool = ArrayPool<double>::Shared();
    for (std::size_t i = 0; i < ArrayPool<double>::MaximumArraysPerBucket + 5; ++i) {
        pool.Return(std::vector<double>(32));
    }
    EXPECT_EQ(pool.IdleCountForTesting(32), ArrayPool<double>::MaximumArraysPerBucket);
}

TEST(ArrayPool, EightThreadsRentAndReturn) {
    ArrayPool<std::uint8_t>& pool = ArrayPool<std::uint8_t>::Shared();
    std::barrier start(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&pool, &start, t] {
            start.arrive_and_wait();
            for (int i = 0; i < 2000; ++i) {
                std::vector<std::uint8_t> bytes = pool.Rent(static_cast<std::size_t>(1 + (i * 37 + t) % 1500));
                bytes[0] = static_cast<std::uint8_t>(t);
                pool.Return(std::move(bytes));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_LE(pool.IdleCountForTesting(1024), ArrayPool<std::uint8_t>::MaximumArraysPerBucket);
}

}  // namespace
}  // namespace Plumwise::Performance
