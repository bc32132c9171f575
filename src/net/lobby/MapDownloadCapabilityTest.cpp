#include "net/lobby/MapDownloadCapability.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Lobby {
namespace {

using Status = RoomMapDownloadCapabilityStatus;

TEST(MapDownloadCapability, ParsesOnlyTheVersionedShape) {
    struct Case {
        std::string_view text;
        std::optional<MapDownloadCapability> parsed;
    };
    const Case cases[] = {
        {"v1|A|0123456789abcdef|map-1", MapDownloadCapability{Status::Allowed, "0123456789abcdef", "map-1"}},
        {"v1|D|0123456789abcdef|map-1", MapDownloadCapability{Status::Denied, "0123456789abcdef", "map-1"}},
        {"v1|A|hash|id|with|bars", MapDownloadCapability{Status::Allowed, "hash", "id|with|bars"}},
        {"v1|A||", MapDownloadCapability{Status::Allowed, "", ""}},
        {"", std::nullopt},
        {"v1|A|hash", std::nullopt},
        {"v2|A|hash|map", std::nullopt},
        {"v1|a|hash|map", std::nullopt},
        {"v1|X|hash|map", std::nullopt},
        {"V1|A|hash|map", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapDownloadCapability::Parse(c.text), c.parsed) << c.text;
    }
}

TEST(MapDownloadCapability, FormattedTextReadsBack) {
    for (const bool allowed : {true, false}) {
        const std::string text = MapDownloadCapability::Format(allowed, "0123456789abcdef", "kitchen-7");
        EXPECT_EQ(text, allowed ? "v1|A|0123456789abcdef|kitchen-7" : "v1|D|0123456789abcdef|kitchen-7");
        const std::optional<MapDownloadCapability> parsed = MapDownloadCapability::Parse(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Status, allowed ? Status::Allowed : Status::Denied);
    }
}

TEST(RoomMapCapabilityQuorum, BeginsOnlyWhenEveryoneHasTheMap) {
    struct Case {
        RoomMapCapabilityQuorum quorum;
        bool canBegin;
    };
    const Case cases[] = {
        {{2, 2, 0, 0, "", ""}, true},    {{1, 1, 0, 0, "", ""}, true},    {{0, 0, 0, 0, "", ""}, false},
        {{2, 1, 0, 1, "", "Bo"}, false}, {{2, 1, 1, 0, "Bo", ""}, false}, {{3, 3, 1, 0, "", ""}, false},
        {{2, 2, 0, 1, "", ""}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.quorum.CanBegin(), c.canBegin)
            << c.quorum.Total << "/" << c.quorum.Allowed << "/" << c.quorum.Denied << "/" << c.quorum.Pending;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
