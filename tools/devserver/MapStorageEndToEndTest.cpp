// User maps between two accounts on a fresh hobnook-devserver process: the
// game's own backend client publishes through the presigned road, and the
// map files travel over the server's TLS storage host on "localhost" to
// the platform HTTP client, which trusts the server's development CA.

#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "testing/DevServerProcess.h"

namespace Hobnook::DevServer {
namespace {

using Backend::LambdaAPI;
using Backend::ServerResponse;
using nlohmann::json;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResult;
using Testing::DevServerProcess;

// Bounds both sides of a wait: Send gives it to the HTTP request, Wait to the pumping of the
// dispatcher, and the forty-client test to its io_context.
constexpr std::chrono::milliseconds ReplyLimit(15000);
constexpr std::int64_t Day = 86400;

const std::string MapDocument =
    R"({"version":1,"name":"Caf\u00e9 corner","tiles":[[0,1,2],[2,1,0]],"spawn":{"x":1.5,"y":-2}})" "\n";

// Identity is held in plain fields that SignUp fills from the server's reply. Until then the uid
// is empty and the token is the text "null", which is what CreateUser is sent with.
class CopySession : public Backend::ILambdaSessionProvider {
public:
    std::string uid;
    std::string token = "null";

    std::string GetCurrentUid() const override { return uid; }
    // Unlike GetCurrentUid, this gives the text "null" rather than an empty string before sign-up.
    std::string GetSavedUserId() const override { return uid.empty() ? "null" : uid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// After the eight signature bytes come 4096 more. As 31 is odd, i * 31 modulo 256 runs through all
// 256 byte values, sixteen times over (0, 31, 62, ... and 23 at i = 9), so zero bytes and line
// ends are in the body and a transfer that treats it as text shows up. It is 4104 bytes long and
// not a decodable image.
std::string PngBytes() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 4096; ++i) {
        png.push_back(static_cast<char>(i * 31));
    }
    return png;
}

// GoogleTest builds a new fixture for each test, so each has a server and two accounts of its own.
// The exact counts in the tests (one listed map, four pending ones) rely on that.
class MapStorageEndToEndTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order written here: server must
    // stay above http, which takes its options, and http above api, which is given the client.
    MapStorageEndToEndTest() : http(server.TrustingHttpOptions()), api(http) {}

    // A fatal failure in SignUp returns only from SignUp, but GoogleTest then skips the test body,
    // so no test runs with a missing account.
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its ports";
        server.PointClientsAtIt(&preferences);
        ASSERT_TRUE(api.Start());
        // The game's own storage host check, as the backend service installs it at start-up: the dev
        // server is allowed only through the test copy's "HN_MapDownloadHostAllowlist" preference.
        Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(&preferences);
        api.SetUploadHostAllowed(
            [](const std::string& host) { return Gameplay::Maps::UgcMapSecurity::IsHostAllowed(host); });
        SignUp(creator, "Creator");
        SignUp(player, "Player");
    }

    // Runs even when SetUp failed, hence the check before Stop. The preference store pointer and
    // the LambdaConfig statics outlive the fixture; without the reset the pointer would refer to a
    // destroyed member in the next test.
    void TearDown() override {
        Gameplay::Maps::UgcMapSecurity::SetPreferenceStore(nullptr);
        Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // Pumps the dispatcher on the test's own thread, so work posted to it can run while the test
    // waits. A timeout is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        return task.Result();
    }

    // Gives an independent copy by way of text, or a null value when the reply carries no JSON.
    // Calling value() on that null throws, which ends the test as failed.
    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    // The copy becomes the session provider before its account exists; the uid and token from the
    // reply then take effect through the same object, with no second registration.
    void SignUp(CopySession& copy, const std::string& name) {
        api.SetSessionProvider(&copy);
        const ServerResponse created = Wait(api.CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        copy.uid = Data(created)["userData"].value("uid", "");
        copy.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(copy.uid.empty());
    }

    // The switch lasts beyond the returned call: a later plain api call still runs as the copy
    // named last. Several tests lean on this, so inserting an As() between two calls can change
    // who makes the second.
    LambdaAPI& As(CopySession& copy) {
        api.SetSessionProvider(&copy);
        return api;
    }

    // Goes straight to the HTTP client, past the api's session and upload host check, so a test
    // can use a wrong method or an altered address. A failed exchange is not reported here;
    // callers check Answered() or the status.
    HttpResult Send(HttpMethod method, const std::string& url, std::string body = {}) {
        HttpRequest request;
        request.method = method;
        request.url = url;
        request.body = std::move(body);
        request.timeout = ReplyLimit;
        return Wait(http.Send(std::move(request)));
    }

    // The presigned road as the publish popup takes it; the new map's id.
    std::string PublishThroughStorage(const std::string& title, int gems, const std::string& preview) {
        // Asking for "new" makes the server issue an id; a republish passes the existing id
        // instead. The creator's session set here also covers the upload and finalize calls below.
        const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", !preview.empty(), 300));
        EXPECT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        const json data = Data(urls);
        const auto map = Wait(api.UploadToPresignedUrlAsync(data.value("mapUploadUrl", ""), MapDocument,
                                                            {{"Content-Type", "application/json"}}));
        EXPECT_TRUE(map.IsSuccess()) << map.Error.value_or("");
        bool hasPreview = false;
        if (!preview.empty()) {
            const auto png = Wait(api.UploadToPresignedUrlAsync(data.value("previewUploadUrl", ""), preview,
                                                                {{"Content-Type", "image/png"}}));
            // Finalize is told of a preview only when its upload succeeded, so a failed one does
            // not promise a file that was not staged.
            hasPreview = png.IsSuccess();
        }
        const std::string id = data.value("mapId", "");
        const ServerResponse finalized = Wait(api.FinalizePublishMap(title, id, gems, 0, hasPreview));
        EXPECT_TRUE(finalized.IsSuccess()) << finalized.ErrorMessage();
        return id;
    }

    // The creator's maps that were never published, read from the server's own database.
    int PendingMaps(const std::string& uid) const {
        sqlite3* db = nullptr;
        // Stays -1 when the database cannot be opened or queried, so a failure is not mistaken for
        // a count of zero.
        int count = -1;
        // A separate read-only connection, opened while the server runs, so the count cannot alter
        // the state under test.
        if (sqlite3_open_v2(server.DataPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT COUNT(*) FROM backend_maps WHERE creator = ?1 AND status = 'pending'", -1,
                    &query, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(query, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(query) == SQLITE_ROW) {
                    count = sqlite3_column_int(query, 0);
                }
            }
            // Finalizing a null statement does nothing, so this also covers a failed prepare.
            sqlite3_finalize(query);
        }
        // Outside the success branch because sqlite3_open_v2 usually hands back a handle even when
        // it fails, and that handle must be closed too.
        sqlite3_close(db);
        return count;
    }

    // Leaves the session on the given copy. A wallet without a gem count gives -1.
    int Gems(CopySession& copy) {
        const ServerResponse wallet = Wait(As(copy).GetWallet(true));
        EXPECT_TRUE(wallet.IsSuccess()) << wallet.ErrorMessage();
        return Data(wallet)["wallet"].value("gem", -1);
    }

    // Declared first, so it is built before the server and the clients and destroyed after them.
    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::MemoryPreferenceStore preferences;
    DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    LambdaAPI api;
    CopySession creator;
    CopySession player;
};

TEST_F(MapStorageEndToEndTest, AMapPublishedByOneAccountDownloadsForAnotherWithItsHashIntact) {
    EXPECT_EQ(preferences.GetString(DevServerProcess::MapHostAllowlistKey, ""), "localhost");
    const std::string preview = PngBytes();
    const std::string id = PublishThroughStorage("Corner", 0, preview);

    // Asked for by the other account, so it also shows that finalizing made the map visible beyond
    // its creator.
    const ServerResponse listed = Wait(As(player).ListNewMaps(8, nullptr));
    ASSERT_TRUE(listed.IsSuccess()) << listed.ErrorMessage();
    ASSERT_EQ(Data(listed)["maps"].size(), 1u);
    EXPECT_EQ(Data(listed)["maps"][0].value("mapId", ""), id);

    const ServerResponse urls = Wait(api.GetMapDownloadUrls(id, true, 300));
    ASSERT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
    const std::string mapUrl = Data(urls).value("mapDownloadUrl", "");
    // rfind with position 0 can match only at the start, so this is a prefix check: host, port and
    // map id are fixed, while the file name and signature after them are left open.
    EXPECT_EQ(mapUrl.rfind("https://localhost:" + std::to_string(server.StoragePort()) + "/storage/" + id + "/", 0), 0u)
        << mapUrl;
    const HttpResult map = Send(HttpMethod::Get, mapUrl);
    ASSERT_TRUE(map.Answered()) << map.error;
    EXPECT_EQ(map.response.status, 200);
    EXPECT_EQ(map.response.Header("Content-Type"), "application/json");
    EXPECT_EQ(Gameplay::Maps::UgcPeerMapAgreement::ComputeContentHash(map.response.body),
              Gameplay::Maps::UgcPeerMapAgreement::ComputeContentHash(MapDocument));
    EXPECT_EQ(map.response.body, MapDocument);
    const HttpResult png = Send(HttpMethod::Get, Data(urls).value("previewDownloadUrl", ""));
    ASSERT_TRUE(png.Answered()) << png.error;
    EXPECT_EQ(png.response.body, preview);

    // A client that does not trust the development CA gets nowhere.
    Platform::Http::CurlHttpClient untrusting;
    HttpRequest request;
    request.url = mapUrl;
    request.timeout = ReplyLimit;
    // The failure kind has to be Tls: the handshake must fail before any HTTP status exists. A
    // timeout or a refused connection would not count.
    const HttpResult refused = Wait(untrusting.Send(std::move(request)));
    EXPECT_EQ(refused.failure, Platform::Http::HttpFailureKind::Tls) << refused.error;

    // Deleted, the map is gone from the storage host too.
    EXPECT_FALSE(Wait(api.DeleteMap(id)).IsSuccess()) << "not the player's map";
    ASSERT_TRUE(Wait(As(creator).DeleteMap(id)).IsSuccess());
    // This address answered 200 above and was asked for with a lifetime of 300, so 404 rather than
    // 403 shows that the file is gone, not that the address ran out.
    EXPECT_EQ(Send(HttpMethod::Get, mapUrl).response.status, 404);
}

TEST_F(MapStorageEndToEndTest, TheStorageHostRefusesWrongAddressesAndOversizedMaps) {
    const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", true, 300));
    ASSERT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
    const std::string upload = Data(urls).value("mapUploadUrl", "");
    // Swaps only the last character and keeps the length: an ending "7f" becomes "7a", and "7a"
    // becomes "7b". The choice between two letters ensures that the result differs from the
    // original.
    const std::string altered = upload.substr(0, upload.size() - 1) + (upload.back() == 'a' ? "b" : "a");

    EXPECT_EQ(Send(HttpMethod::Get, upload).response.status, 403) << "an upload address is for PUT only";
    EXPECT_EQ(Send(HttpMethod::Put, altered, MapDocument).response.status, 403) << "a changed signature";
    // One byte more than MapStorageRules::MaxMapBytes, though well under the preview limit, so the
    // refusal depends on the host applying the limit of the named file.
    const auto oversized = Wait(api.UploadToPresignedUrlAsync(upload, std::string(2000001, ' '),
                                                              {{"Content-Type", "application/json"}}));
    EXPECT_EQ(oversized.ResponseCode, 413) << oversized.Error.value_or("");
    // The same address is used again: neither the refused requests nor the oversized body may use
    // up or close the upload.
    const auto fits = Wait(api.UploadToPresignedUrlAsync(upload, MapDocument, {{"Content-Type", "application/json"}}));
    EXPECT_TRUE(fits.IsSuccess()) << fits.Error.value_or("");

    // A day later, after a restart, the address has expired (and the new run signs with a key of its own).
    ASSERT_TRUE(server.Restart(Day));
    // The restarted server may listen on another port, so only the origin is rebuilt; the path and
    // its signed query are carried over unchanged.
    const std::string moved = "https://localhost:" + std::to_string(server.StoragePort()) +
                              upload.substr(upload.find("/storage/"));
    EXPECT_EQ(Send(HttpMethod::Put, moved, MapDocument).response.status, 403);
    // Covers the lines captured during the whole test, the refused and expired uploads among them:
    // a signature in a log would let a reader of the log use the address.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("sig="), std::string::npos) << line.text;
    }
}

TEST_F(MapStorageEndToEndTest, TheLargestDocumentPublishesDirectlyDespiteItsDoubleEscaping) {
    // Every quote of the document is escaped in the parameter text, and again in the envelope.
    std::string padded = "{\"q\":\"";
    // Each round adds two characters, a backslash and a quote, while two more still fit for the
    // closing quote and brace. From 6 characters it grows to 1999998, and the ending makes it
    // exactly 2000000, the largest map allowed.
    while (padded.size() + 4 <= 2000000) {
        padded += "\\\"";
    }
    padded += "\"}";
    ASSERT_LE(padded.size(), 2000000u);
    // Two levels of escaping turn each two-character pair into four and then eight, so a document
    // of 2 million bytes travels as a request of about 8 million. A request limit set near the
    // document limit would refuse it.
    const ServerResponse published = Wait(As(creator).PublishMap("Quotes", padded, 0, 0, "", ""));
    ASSERT_TRUE(published.IsSuccess()) << published.ErrorMessage();
    const std::string id = Data(published).value("mapId", "");
    const ServerResponse urls = Wait(As(player).GetMapDownloadUrls(id, false, 300));
    const HttpResult map = Send(HttpMethod::Get, Data(urls).value("mapDownloadUrl", ""));
    ASSERT_TRUE(map.Answered()) << map.error;
    EXPECT_EQ(map.response.body, padded);
}

TEST_F(MapStorageEndToEndTest, ARepublishServesNothingNewUntilItsFinalizeSucceeds) {
    const std::string preview = PngBytes();
    const std::string id = PublishThroughStorage("Corner", 0, preview);
    // The download addresses are fetched once, before any republish, and reused to the end, so the
    // test also shows that one address follows the served file as it changes.
    const ServerResponse downloads = Wait(As(player).GetMapDownloadUrls(id, true, 300));
    ASSERT_TRUE(downloads.IsSuccess()) << downloads.ErrorMessage();
    const std::string mapUrl = Data(downloads).value("mapDownloadUrl", "");
    const std::string previewUrl = Data(downloads).value("previewDownloadUrl", "");
    // Gives only the body. An error answer carries a text of its own, so it fails the comparison
    // with a document.
    auto served = [&](const std::string& url) { return Send(HttpMethod::Get, url).response.body; };

    // The creator uploads a new document and preview through the publish road.
    auto upload = [&](const std::string& document, const std::string& png) {
        const ServerResponse urls = Wait(As(creator).GetMapUploadUrls(id, true, 300));
        EXPECT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        // Asking with an existing id must keep that id; a new one would turn the republish into a
        // second map.
        EXPECT_EQ(Data(urls).value("mapId", ""), id);
        EXPECT_EQ(Wait(api.UploadToPresignedUrlAsync(Data(urls).value("mapUploadUrl", ""), document,
                                                     {{"Content-Type", "application/json"}}))
                      .ResponseCode,
                  200);
        EXPECT_EQ(Wait(api.UploadToPresignedUrlAsync(Data(urls).value("previewUploadUrl", ""), png,
                                                     {{"Content-Type", "image/png"}}))
                      .ResponseCode,
                  200);
    };
    // Three bytes longer than the old preview, so the two cannot compare equal.
    const std::string newPreview = PngBytes() + "new";

    // The storage host takes this text with 200; whether it is a map is decided at finalize, which
    // refuses it below.
    upload("this is not a map", newPreview);
    EXPECT_EQ(served(mapUrl), MapDocument) << "an upload waiting for its finalize is not served";
    const ServerResponse refused = Wait(As(creator).FinalizePublishMap("Corner", id, 0, 0, true));
    EXPECT_FALSE(refused.IsSuccess());
    EXPECT_NE(refused.ErrorMessage().find("invalid_map_json"), std::string::npos) << refused.ErrorMessage();
    EXPECT_EQ(served(mapUrl), MapDocument) << "a refused republish leaves the map as it was";
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(served(previewUrl) == preview) << "the old preview is served";

    // A popup closed before its finalize: the next upload drops what it staged.
    const std::string abandoned = R"({"version":1,"name":"abandoned"})";
    upload(abandoned, newPreview);
    EXPECT_EQ(served(mapUrl), MapDocument);
    const std::string republished = R"({"version":1,"name":"Corner, again"})";
    // Opens a third upload without finishing the second. Serving the abandoned document after the
    // finalize would mean its staged file had survived.
    upload(republished, newPreview);
    ASSERT_TRUE(Wait(As(creator).FinalizePublishMap("Corner", id, 0, 0, true)).IsSuccess());
    EXPECT_EQ(served(mapUrl), republished) << "the finalized upload is the one served";
    EXPECT_TRUE(served(previewUrl) == newPreview) << "the new preview is served";
}

TEST_F(MapStorageEndToEndTest, ADeletedMapsAddressesWriteAndServeNothing) {
    const std::string id = PublishThroughStorage("Corner", 0, "");
    const ServerResponse downloads = Wait(As(player).GetMapDownloadUrls(id, false, 300));
    const std::string mapUrl = Data(downloads).value("mapDownloadUrl", "");
    // Establishes that the address works, so the 404 after the delete can be put down to the
    // delete.
    ASSERT_EQ(Send(HttpMethod::Get, mapUrl).response.status, 200);
    // Opened before the delete and still within its time, so the signature alone would let the
    // upload through. The 404 below has to come from the upload having been closed.
    const ServerResponse urls = Wait(As(creator).GetMapUploadUrls(id, false, 300));
    ASSERT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
    const std::string uploadUrl = Data(urls).value("mapUploadUrl", "");

    ASSERT_TRUE(Wait(As(creator).DeleteMap(id)).IsSuccess());
    const auto late =
        Wait(api.UploadToPresignedUrlAsync(uploadUrl, MapDocument, {{"Content-Type", "application/json"}}));
    EXPECT_EQ(late.ResponseCode, 404) << "an upload address issued before the delete";
    EXPECT_EQ(Send(HttpMethod::Get, mapUrl).response.status, 404);
    // Finalizing must not bring a deleted map back, and the download after it checks that nothing
    // was put in place on the way.
    EXPECT_FALSE(Wait(As(creator).FinalizePublishMap("Corner", id, 0, 0, false)).IsSuccess());
    EXPECT_EQ(Send(HttpMethod::Get, mapUrl).response.status, 404);
}

TEST_F(MapStorageEndToEndTest, UnfinishedPublishesOfOneCreatorAreBounded) {
    // Publish popups opened and closed again and again, each given a new map id.
    std::vector<json> asked;
    // Twelve requests against a bound of four: each one must still succeed, with the older
    // unfinished maps making way instead of the new request being refused.
    for (int i = 0; i < 12; ++i) {
        const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", false, 300));
        ASSERT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        asked.push_back(Data(urls));
    }
    EXPECT_EQ(PendingMaps(creator.uid), 4);

    // The oldest one's upload address no longer writes; the newest publishes.
    const auto oldest = Wait(api.UploadToPresignedUrlAsync(
        asked.front().value("mapUploadUrl", ""), MapDocument, {{"Content-Type", "application/json"}}));
    EXPECT_EQ(oldest.ResponseCode, 404);
    const auto newest = Wait(api.UploadToPresignedUrlAsync(
        asked.back().value("mapUploadUrl", ""), MapDocument, {{"Content-Type", "application/json"}}));
    EXPECT_EQ(newest.ResponseCode, 200);
    const std::string id = asked.back().value("mapId", "");
    ASSERT_TRUE(Wait(As(creator).FinalizePublishMap("Newest", id, 0, 0, false)).IsSuccess());
    // Publishing moves one row out of 'pending', so four becomes three.
    EXPECT_EQ(PendingMaps(creator.uid), 3);
    // The bound is counted per creator, so the other account has none. As a failed query gives -1,
    // this zero also shows that the query ran.
    EXPECT_EQ(PendingMaps(player.uid), 0);
}

TEST_F(MapStorageEndToEndTest, ManyUploadsHeldAtOnceLeaveTheStorageHostsMemoryBounded) {
    const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", true, 300));
    ASSERT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
    const std::string upload = Data(urls).value("previewUploadUrl", "");
    // The requests below are written by hand on raw TLS streams, so the path and query are cut out
    // of the full address.
    const std::string target = upload.substr(upload.find("/storage/"));
    // Taken after the first request has been served, so the cost of answering it is already in the
    // baseline.
    const std::size_t before = server.ResidentBytes();
    ASSERT_GT(before, 0u);

    // Forty clients send all but the last byte of the largest preview to
    // one upload address and wait.
    namespace asio = boost::asio;
    // 40 uploads of 8388608 bytes come to 320 MiB if all are held.
    constexpr std::size_t Clients = 40;
    // The declared length equals MaxPreviewBytes exactly, so the size check lets it pass and only
    // the shared budget can refuse it.
    const std::string head = "PUT " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: image/png\r\n" +
                             "Content-Length: 8388608\r\n\r\n";
    // One byte short of the declared length, so an admitted upload cannot complete and keeps its
    // room. All clients send from this one string and from head, and the pending writes refer to
    // both, so they must outlive run_for.
    const std::string body(8388608 - 1, 'p');
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(server.CaPath());
    // Held by pointer so that a stream keeps its address when the vector grows; its pending write
    // refers to it.
    std::vector<std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>>> clients;
    std::size_t written = 0;
    for (std::size_t i = 0; i < Clients; ++i) {
        auto client = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket>>(io, tls);
        // Connecting and shaking hands block, one client after another; the bodies start to flow
        // once run_for drives the queued writes.
        client->lowest_layer().connect(
            asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.StoragePort()));
        client->handshake(asio::ssl::stream_base::client);
        // An upload the host will not hold is answered and drained; either way the write ends.
        asio::async_write(*client, std::array{asio::buffer(head), asio::buffer(body)},
                          [&written](const boost::system::error_code&, std::size_t) { ++written; });
        clients.push_back(std::move(client));
    }
    // Returns as soon as all writes have ended, at the latest after 15 seconds. That is below the
    // server's 30 second exchange timeout, which would otherwise give up the held uploads before
    // the memory is read.
    io.run_for(ReplyLimit);
    ASSERT_EQ(written, Clients);

    // Read while the clients are still connected. The allowance of 96 MiB leaves room above the 24
    // MiB held, yet is far below 320 MiB. AddressSanitizer builds skip the check because its own
    // bookkeeping inflates resident memory.
    const std::size_t after = server.ResidentBytes();
    // Held whole, the uploads would be over 320 MB; the budget leaves three of them (24 MB).
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(after, before + 96u * 1024 * 1024) << "before " << before << " after " << after;
#endif
    // Runs before clients.clear(), so the small upload has to fit beside the large ones still
    // held.
    EXPECT_FALSE(PublishThroughStorage("After", 0, "").empty()) << "a small upload still fits";
    clients.clear();
}

TEST_F(MapStorageEndToEndTest, APaidMapOpensToItsBuyerWhoIsChargedOnce) {
    const std::string id = PublishThroughStorage("Paid", 10, "");
    // Later checks are relative to this balance, so the test does not depend on how many gems a
    // new account starts with.
    const int before = Gems(player);

    const ServerResponse closed = Wait(As(player).GetMapDownloadUrls(id, false, 300));
    ASSERT_TRUE(closed.IsSuccess()) << "a soft denial answers 200: " << closed.ErrorMessage();
    // The denial is a flag inside a successful reply, so a caller that looks only at IsSuccess()
    // would miss it; the address itself must be absent too.
    EXPECT_TRUE(Data(closed).value("json_url_blocked", false));
    EXPECT_FALSE(Data(closed).contains("mapDownloadUrl"));

    ASSERT_TRUE(Wait(As(player).BuyMap(id)).IsSuccess());
    EXPECT_EQ(Gems(player), before - 10);
    ASSERT_TRUE(Wait(As(player).BuyMap(id)).IsSuccess());
    EXPECT_EQ(Gems(player), before - 10) << "a second buy charges nothing";
    const ServerResponse mine = Wait(As(creator).GetMyMaps(8, nullptr));
    // Ten and not twenty: the repeated purchase must not credit the creator a second time either.
    EXPECT_EQ(Data(mine)["maps"][0].value("revenueGems", -1), 10);

    const ServerResponse open = Wait(As(player).GetMapDownloadUrls(id, false, 300));
    const HttpResult map = Send(HttpMethod::Get, Data(open).value("mapDownloadUrl", ""));
    ASSERT_TRUE(map.Answered()) << map.error;
    EXPECT_EQ(Gameplay::Maps::UgcPeerMapAgreement::ComputeContentHash(map.response.body),
              Gameplay::Maps::UgcPeerMapAgreement::ComputeContentHash(MapDocument));
}

}  // namespace
}  // namespace Hobnook::DevServer
