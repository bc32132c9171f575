/*
 * Checks which addresses the two readers take from a parsed reply, and when they find none. A row
 * pairs a literal JSON reply with the expected texts; a loop parses it, calls the reader and
 * compares field by field. The tables differ where the readers do: an upload reply lacking an id
 * or a map address gives no result at all, while a download reply lacking addresses gives empty
 * texts.
 */
#include "backend/PresignedMapReplies.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {
namespace {

TEST(PresignedMapRepliesTest, UploadAddresses) {
    struct Case {
        const char* reply;
        bool usable;
        const char* mapId;
        const char* mapUrl;
        const char* previewUrl;
    };
    // The empty "mapId" is passed over, so that row takes "m4" from "id". The number 5 is not
    // text, and with no other id in the reply that row is unusable.
    const Case cases[] = {
        {R"({"mapId":"m1","mapUploadUrl":"https://s/m","previewUploadUrl":"https://s/p"})", true, "m1",
         "https://s/m", "https://s/p"},
        {R"({"id":"m2","json":{"url":"https://s/j"},"preview":{"url":"https://s/p"}})", true, "m2",
         "https://s/j", "https://s/p"},
        {R"({"map":{"mapId":"m3","url":"https://s/m3"}})", true, "m3", "https://s/m3", ""},
        {R"({"mapId":"","id":"m4","mapUrl":"https://s/m4","previewUrl":"https://s/p4"})", true, "m4",
         "https://s/m4", "https://s/p4"},
        // Without an id or an address there is nothing to publish.
        {R"({"mapUploadUrl":"https://s/m"})", false, "", "", ""},
        {R"({"mapId":"m5"})", false, "", "", ""},
        {R"({"mapId":5,"mapUploadUrl":"https://s/m"})", false, "", "", ""},
        // No unwrapping of "body".
        {R"({"body":{"mapId":"m6","mapUploadUrl":"https://s/m"}})", false, "", "", ""},
        {R"([1])", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const auto urls = PresignedMapReplies::ReadUploadUrls(&reply);
        // A mismatch here ends the whole test, so later rows do not run; the streamed reply tells
        // which row it was.
        ASSERT_EQ(urls.has_value(), c.usable) << c.reply;
        if (urls) {
            EXPECT_EQ(urls->MapId, c.mapId) << c.reply;
            EXPECT_EQ(urls->MapUrl, c.mapUrl) << c.reply;
            EXPECT_EQ(urls->PreviewUrl, c.previewUrl) << c.reply;
        }
    }
    EXPECT_FALSE(PresignedMapReplies::ReadUploadUrls(nullptr));
}

TEST(PresignedMapRepliesTest, DownloadAddresses) {
    struct Case {
        const char* reply;
        const char* mapUrl;
        const char* previewUrl;
    };
    // Only the preview is looked for inside "body": the row with two nested bodies finds its
    // preview there, while the map address under "body" is not taken and both texts stay empty.
    const Case cases[] = {
        {R"({"mapDownloadUrl":"https://s/m","previewDownloadUrl":"https://s/p"})", "https://s/m",
         "https://s/p"},
        {R"({"mapUrl":"https://s/m","preview_url":"https://s/p"})", "https://s/m", "https://s/p"},
        {R"({"map":{"url":"https://s/m"},"image":{"url":"https://s/i"}})", "https://s/m", "https://s/i"},
        {R"({"json":{"url":"https://s/j"},"body":{"body":{"previewUrl":"https://s/deep"}}})", "https://s/j",
         "https://s/deep"},
        {R"({"body":{"mapDownloadUrl":"https://s/m"}})", "", ""},
        {R"({"message":"json_url_blocked"})", "", ""},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const PresignedMapReplies::DownloadUrls urls = PresignedMapReplies::ReadDownloadUrls(&reply);
        EXPECT_EQ(urls.MapUrl, c.mapUrl) << c.reply;
        EXPECT_EQ(urls.PreviewUrl, c.previewUrl) << c.reply;
    }
}

}  // namespace
}  // namespace Hobnook::Backend
