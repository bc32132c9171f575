#include "net/transports/reliable_udp/kit/ArraySegmentEnumerator.h"

#include "net/transports/reliable_udp/kit/ArraySegmentExtensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Plumwise::Extensions {
namespace {

TEST(ArraySegmentEnumerator, WalksOnlyTheSegment) {
    int values[] = {0, 1, 2, 3, 4, 5, 6};
    auto entries = ArraySegmentExtensions::GetEnumerator(Types::ArraySegment<int>{values, 2, 3});
    std::vector<int> seen;
    while (entries.MoveNext()) {
        seen.push_back(entries.Current());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(entries.MoveNext());

    auto none = ArraySegmentExtensions::GetEnumerator(Types::ArraySegment<int>{});
    EXPECT_FALSE(none.MoveNext());
    EXPECT_EQ(none.Current(), 0);

    auto empty = ArraySegmentExtensions::GetEnumerator(Types::ArraySegment<int>{values, 3, 0});
    EXPECT_FALSE(empty.MoveNext());
}

}  // namespace
}  // namespace Plumwise::Extensions
