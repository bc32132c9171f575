#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Plumwise::Performance {

// The process's shared pool of arrays, safe from any thread. Rent hands out an array of at least
// the asked length (a power of two from 16 elements up), Return takes it back for the next
// renter. Arrays above the largest bucket are allocated and freed as they come; each bucket
// keeps a bounded number of idle arrays, so idle memory stays bounded.
//
//     std::vector<std::uint8_t> buffer = ArrayPool<std::uint8_t>::Shared().Rent(1200);
//     ... use buffer.data(), the first 1200 bytes ...
//     ArrayPool<std::uint8_t>::Shared().Return(std::move(buffer));
template <typename T>
class ArrayPool {
public:
    static constexpr std::size_t MinimumArrayLength = 16;
    static constexpr std::size_t MaximumArrayLength = std::size_t{1} << 20;
    static constexpr std::size_t MaximumArraysPerBucket = 64;

    // Never destroyed: threads may return arrays while the process's statics are torn down.
    static ArrayPool& Shared() {
        static ArrayPool* shared = new ArrayPool();
        return *shared;
    }

    // An array of at least `minimumLength` elements (its size() may be larger). A length of 0
    // gives an empty array. The contents are whatever the last renter left.
    std::vector<T> Rent(std::size_t minimumLength) {
        if (minimumLength == 0) {
            return {};
        }
        if (minimumLength > MaximumArrayLength) {
            return std::vector<T>(minimumLength);
        }
        const std::size_t bucket = BucketFor(minimumLength);
        {
            std::lock_guard lock(_buckets[bucket].Lock);
            std::vector<std::vector<T>>& idle = _buckets[bucket].Idle;
            if (!idle.empty()) {
                std::vector<T> array = std::move(idle.back());
                idle.pop_back();
                return array;
            }
        }
        return std::vector<T>(LengthOf(bucket));
    }

    // Takes the array back. One whose length is not a bucket length (not rented here) or that
    // finds its bucket full is freed. With `clearArray` the elements are reset first.
    void Return(std::vector<T>&& array, bool clearArray = false) {
        std::vector<T> taken = std::move(array);
        const std::size_t length = taken.size();
        if (length < MinimumArrayLength || length > MaximumArrayLength ||
            !std::has_single_bit(length)) {
            return;
        }
        if (clearArray) {
            for (T& element : taken) {
                element = T{};
            }
        }
        const std::size_t bucket = BucketFor(length);
        std::lock_guard lock(_buckets[bucket].Lock);
        if (_buckets[bucket].Idle.size() < MaximumArraysPerBucket) {
            _buckets[bucket].Idle.push_back(std::move(taken));
        }
        // A surplus array is freed when `taken` leaves scope, after the lock (declared later)
        // has been released.
    }

    std::size_t IdleCountForTesting(std::size_t length) {
        const std::size_t bucket = BucketFor(length);
        std::lock_guard lock(_buckets[bucket].Lock);
        return _buckets[bucket].Idle.size();
    }

private:
    static constexpr std::size_t BucketCount =
        std::bit_width(MaximumArrayLength) - std::bit_width(MinimumArrayLength) + 1;

    struct Bucket {
        std::mutex Lock;
        std::vector<std::vector<T>> Idle;
    };

    static std::size_t BucketFor(std::size_t length) {
        const std::size_t rounded = std::bit_ceil(std::max(length, MinimumArrayLength));
        return std::bit_width(rounded) - std::bit_width(MinimumArrayLength);
    }

    static std::size_t LengthOf(std::size_t bucket) { return MinimumArrayLength << bucket; }

    ArrayPool() = default;

    std::array<Bucket, BucketCount> _buckets;
};

}  // namespace Plumwise::Performance
