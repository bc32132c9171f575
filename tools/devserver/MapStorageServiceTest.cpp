/*
 * Drives the storage service against a real MapFileStore in a temporary folder, calling Handle
 * directly with no socket or TLS between. The usual path is OpenUpload, a signed PUT,
 * FinishUpload, Promote, then a signed GET; the tests skip, repeat or delay steps to see what is
 * refused. Time is the fixture's own: the service reads it through the clock, and the store gets
 * it as an argument.
 */
#include "MapStorageService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BackendServiceFixture.h"

namespace Hobnook::DevServer {
namespace {

// Expiries are offsets from this fixed time, so results do not depend on the machine's clock.
constexpr std::int64_t Now = 1735819200;
// Thirty-two lower-case hex digits, the form of id that ParsePath accepts.
const std::string MapId = "00112233445566778899aabbccddeeff";

class MapStorageServiceTest : public ::testing::Test {
protected:
    // The lambda reads the member at each call, so a test that sets now moves the service's time
    // as well.
    MapStorageServiceTest() : files(folder.path), storage(files, [this] { return now; }) {
        storage.SetOrigin("https://localhost:4443");
    }

    // The target of an address the backend would hand out.
    std::string Target(const char* method, MapFileKind kind, std::int64_t expiresAt) const {
        const std::string url = storage.Url(method, MapId, kind, expiresAt);
        // Cuts off the origin set in the constructor, leaving the path and query that Handle
        // expects. The two literals must stay the same.
        return url.substr(std::string("https://localhost:4443").size());
    }

    HttpAnswer Call(const std::string& method, const std::string& target, std::string body = {}) {
        return storage.Handle({method, target, std::move(body), "127.0.0.1"});
    }

    Platform::Engine::LogCapture log;
    std::int64_t now = Now;
    // Order matters: files is built from folder.path and storage from files, so each must be
    // declared before the next. Destruction runs the other way, and the folder outlives both
    // users.
    Testing::TemporaryFolder folder;
    MapFileStore files;
    MapStorageService storage;
};

// The bodies hold CR LF, a NUL, non-ASCII text and a long run of 0xFF, so a text-mode write, a
// C-string copy or a re-encoding on the way would show.
TEST_F(MapStorageServiceTest, BytesComeBackExactlyAsTheyWentUp) {
    std::string document = "{\"tiles\":[1,2,3],\"name\":\"caf\xc3\xa9\"}\r\n";
    // Appended by itself because a std::string made from a literal stops at the first NUL.
    document.push_back('\0');
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string(100000, '\xff');
    const std::pair<MapFileKind, std::string> uploads[] = {{MapFileKind::Map, document},
                                                           {MapFileKind::Preview, png}};
    files.OpenUpload(MapId, Now + 300, Now);
    for (const auto& [kind, bytes] : uploads) {
        const HttpAnswer put = Call("PUT", Target("PUT", kind, Now + 300), bytes);
        ASSERT_EQ(put.Status, 200) << put.Body;
        EXPECT_TRUE(put.Body.empty());
        EXPECT_EQ(Call("GET", Target("GET", kind, Now + 300)).Status, 404) << "staged, not yet served";
    }
    // FinishUpload hands back the staged document but publishes nothing; the GETs succeed only
    // after Promote. Its flag is true here as a preview was staged, and false in the tests that
    // stage a map alone.
    const std::optional<MapFileStore::Staged> staged = files.FinishUpload(MapId, Now);
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->Document, document);
    EXPECT_TRUE(staged->HasPreview);
    ASSERT_TRUE(files.Promote(MapId, true));
    for (const auto& [kind, bytes] : uploads) {
        const HttpAnswer get = Call("GET", Target("GET", kind, Now + 300));
        ASSERT_EQ(get.Status, 200);
        EXPECT_EQ(get.Body, bytes);
        EXPECT_EQ(get.ContentType, MapStorageRules::ContentType(kind));
    }
}

TEST_F(MapStorageServiceTest, AnUploadWritesOnlyWhileItIsOpen) {
    // One address serves the whole test and outlasts every upload in it, so each refusal below
    // comes from the upload's state (404) and not from the signature (403).
    const std::string put = Target("PUT", MapFileKind::Map, Now + 3000);
    EXPECT_EQ(Call("PUT", put, "{}").Status, 404) << "no upload was opened";

    files.OpenUpload(MapId, Now + 300, Now);
    ASSERT_EQ(Call("PUT", put, R"({"first":1})").Status, 200);
    files.OpenUpload(MapId, Now + 300, Now);
    EXPECT_FALSE(files.FinishUpload(MapId, Now)) << "a new upload drops what the last one staged";

    ASSERT_EQ(Call("PUT", put, R"({"second":2})").Status, 200);
    // One second past the upload's expiry of Now + 300, yet well within the address's Now + 3000.
    now = Now + 301;
    EXPECT_EQ(Call("PUT", put, "{}").Status, 404) << "the upload's addresses have expired";
    EXPECT_FALSE(files.FinishUpload(MapId, now)) << "and what it staged is gone";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path) / MapId / ".upload"));

    files.OpenUpload(MapId, now + 300, now);
    ASSERT_EQ(Call("PUT", put, R"({"third":3})").Status, 200);
    ASSERT_TRUE(files.FinishUpload(MapId, now));
    EXPECT_EQ(Call("PUT", put, "{}").Status, 404) << "a finished upload takes no more files";
    // Dropping a finished upload in place of promoting it leaves Promote nothing to publish, and
    // the map still has no served file.
    files.DropUpload(MapId);
    EXPECT_FALSE(files.Promote(MapId, false));
    EXPECT_FALSE(files.Has(MapId, MapFileKind::Map));

    // A restarted store drops what an earlier run staged: its addresses died with it.
    files.OpenUpload(MapId, now + 300, now);
    ASSERT_EQ(Call("PUT", put, R"({"fourth":4})").Status, 200);
    // Write makes a served file without staging. Its "{}" differs from the staged {"fourth":4}, so
    // the last read tells which of the two survived.
    ASSERT_TRUE(files.Write(MapId, MapFileKind::Map, "{}"));
    // A second store over the same folder plays the part of the restarted server.
    MapFileStore restarted(folder.path);
    EXPECT_FALSE(restarted.FinishUpload(MapId, now));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path) / MapId / ".upload"));
    EXPECT_EQ(restarted.Read(MapId, MapFileKind::Map), "{}") << "served files stay";
}

TEST_F(MapStorageServiceTest, WrongAddressesAreRefusedAndNeverReachTheDisk) {
    // A good PUT comes first, so that the refused calls have a staged file they could damage.
    files.OpenUpload(MapId, Now + 300, Now);
    ASSERT_EQ(Call("PUT", Target("PUT", MapFileKind::Map, Now + 300), "{}").Status, 200);
    const std::string put = Target("PUT", MapFileKind::Map, Now + 300);
    const std::string get = Target("GET", MapFileKind::Map, Now + 300);
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string body;
        int status;
    };
    // The status tells which gate answered. DELETE gives 405 although its signature was made for
    // GET, as the method is checked first. The made-up and upper-case ids give 404 even without a
    // valid signature, as the path is checked before that. The missing preview passes every gate
    // and fails only in the store.
    const Case cases[] = {
        {"a GET on an upload address", "GET", put, "", 403},
        {"a PUT on a download address", "PUT", get, "{}", 403},
        {"an expired address", "GET", Target("GET", MapFileKind::Map, Now - 1), "", 403},
        {"a changed signature", "GET", get.substr(0, get.size() - 2) + "00", "", 403},
        {"no query", "GET", get.substr(0, get.find('?')), "", 403},
        {"a map over its cap", "PUT", put, std::string(MapStorageRules::MaxMapBytes + 1, 'x'), 413},
        {"a preview not uploaded", "GET", Target("GET", MapFileKind::Preview, Now + 300), "", 404},
        {"another method", "DELETE", get, "", 405},
        {"a made-up id", "GET", "/storage/../../etc/map.json?" + get.substr(get.find('?') + 1), "", 404},
        {"an upper-case id", "GET", "/storage/00112233445566778899AABBCCDDEEFF/map.json", "", 404},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.method, c.target, c.body).Status, c.status) << c.name;
    }
    // Only the one map's folder was ever made.
    std::size_t entries = 0;
    // The iterator does not go into subfolders, so the staging folder inside the map's own folder
    // is not counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        EXPECT_EQ(entry.path().filename(), MapId);
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
    ASSERT_TRUE(files.FinishUpload(MapId, Now));
    // An upload can be finished once; the second call finds none open.
    EXPECT_EQ(files.FinishUpload(MapId, Now), std::nullopt);
    ASSERT_TRUE(files.Promote(MapId, false));
    EXPECT_EQ(*files.Read(MapId, MapFileKind::Map), "{}") << "a refused PUT changed nothing";
}

// With no upload open, the PUT logs a missing upload and the GET, on an address signed for PUT,
// logs a refusal: two different log lines are searched.
TEST_F(MapStorageServiceTest, LogsNameThePathButNeverTheSignature) {
    const std::string target = Target("PUT", MapFileKind::Map, Now + 300);
    Call("PUT", target, "{}");
    Call("GET", target);
    // The signature is the last member of the query, so the text after "sig=" runs to the end of
    // the target.
    const std::string signature = target.substr(target.find("sig=") + 4);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(signature), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('?'), std::string::npos) << line.text;
    }
    // Without this, an empty log would pass the loop unnoticed.
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(MapStorageServiceTest, BodyLimitsFollowTheFileThePathNames) {
    EXPECT_EQ(MapStorageService::BodyLimit(Target("PUT", MapFileKind::Map, Now)), MapStorageRules::MaxMapBytes);
    EXPECT_EQ(MapStorageService::BodyLimit(Target("PUT", MapFileKind::Preview, Now)), MapStorageRules::MaxPreviewBytes);
    // "x" is no map id, so the path names no file and no body is allowed.
    EXPECT_EQ(MapStorageService::BodyLimit("/storage/x/map.json"), 0u);
}

}  // namespace
}  // namespace Hobnook::DevServer
