/*
 * Checks the reply reader with small JSON texts: which member wins, what odd shapes give, and how
 * addresses and errors are worded. No dialog or backend is needed, since the functions work on
 * their arguments alone.
 */
#include "ui/screens/maps/editor/PublishMapReplies.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::Json;

// The cases cover the order of the names, an empty first choice, a nested id, a number, and
// replies with no usable id, where the result is empty and not an error.
TEST(PublishMapReplies, MapIdComesFromTheFirstNamedMember) {
    struct Case {
        const char* reply;
        const char* mapId;
    };
    const Case cases[] = {
        {R"({"mapId":"m1","id":"m2"})", "m1"},
        {R"({"mapId":"","id":"m2"})", "m2"},
        {R"({"map":{"mapId":"m3"}})", "m3"},
        {R"({"id":42})", "42"},
        {R"({"mapId":null,"map":"x"})", ""},
        {R"([1,2])", ""},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        EXPECT_EQ(PublishMapReplies::ExtractMapId(&reply), c.mapId) << c.reply;
    }
    EXPECT_EQ(PublishMapReplies::ExtractMapId(nullptr), "");
}

TEST(PublishMapReplies, UploadAddressesAndMemberNames) {
    const Json nested = Json::parse(R"({"mapId":"m","json":{"url":"https://a/j"},"preview":{"url":"https://a/p"}})");
    EXPECT_EQ(PublishMapReplies::MapUploadUrl(&nested), "https://a/j");
    EXPECT_EQ(PublishMapReplies::PreviewUploadUrl(&nested), "https://a/p");
    // With both names present, "mapUploadUrl" beats "mapUrl".
    const Json flat = Json::parse(R"({"mapUploadUrl":"https://a/1","mapUrl":"https://a/2","previewUrl":"https://a/3"})");
    EXPECT_EQ(PublishMapReplies::MapUploadUrl(&flat), "https://a/1");
    EXPECT_EQ(PublishMapReplies::PreviewUploadUrl(&flat), "https://a/3");
    const Json none = Json::parse(R"({"mapId":"m","expiresIn":300})");
    EXPECT_EQ(PublishMapReplies::MapUploadUrl(&none), "");
    // The names come in the order of the reply and not sorted, so the JSON type must keep member
    // order.
    EXPECT_EQ(PublishMapReplies::MemberNames(&none), "mapId,expiresIn");
}

TEST(PublishMapReplies, LoggedAddressesNeverShowTheirQuery) {
    EXPECT_EQ(PublishMapReplies::RedactUrl(""), "");
    EXPECT_EQ(PublishMapReplies::RedactUrl("https://h/storage/m/map.json"), "https://h/storage/m/map.json");
    // The cut is at the first "?", so the second one inside the signature disappears too.
    EXPECT_EQ(PublishMapReplies::RedactUrl("https://h/storage/m/map.json?exp=1&sig=ab?c"),
              "https://h/storage/m/map.json?[redacted]");
}

// The wording is matched without regard to case and also inside a JSON message. Other messages
// pass through, and an empty one becomes "request_failed".
TEST(PublishMapReplies, CreatorDenialsReadTheSameEverywhere) {
    EXPECT_EQ(PublishMapReplies::FormatPublishError("Only The Map Creator can update this map"),
              PublishMapReplies::CreatorDeniedText);
    EXPECT_EQ(PublishMapReplies::FormatPublishError(R"({"message":"only the map creator can update"})"),
              PublishMapReplies::CreatorDeniedText);
    EXPECT_EQ(PublishMapReplies::FormatPublishError(R"({"message":"invalid_price"})"), "invalid_price");
    EXPECT_EQ(PublishMapReplies::FormatPublishError(""), "request_failed");
}

}  // namespace
}  // namespace HN::UI::Screens
