// A map and its picture published by one account on a fresh hobnook-devserver
// download for another through the game's own transfer code, over the
// server's TLS storage host on "localhost", which is allowed only through the
// test copy's "HN_MapDownloadHostAllowlist" preference.

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "HobnookBuildPaths.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "devserver/DevCertificates.h"
#include "devserver/testing/DevServerProcess.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/image/ImageCodec.h"
#include "ui/screens/maps/UgcMapDownload.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::UgcPeerMapAgreement;
using nlohmann::json;

// Publishes maps through LambdaAPI as one account and fetches them with UgcMapDownload as another,
// against a dev server process owned by the fixture. SetUp points the clients at that server,
// installs the shared statics and signs up both accounts; a test then calls Publish, switches
// account with As and starts a download. Wait drives each task by moving a fake clock while the
// network work goes on in real time, up to this limit. OversizedBodyHost is a separate TLS server
// for the cap test and takes its certificate from the fixture's server.
constexpr std::chrono::milliseconds ReplyLimit(20000);

// Each byte of the picture, alpha included, is 90. The cast widens before the multiplication, so
// 64 x 32 gives 8192 bytes computed in size_t. A failed encoding comes back as an empty string,
// which Publish treats as having no preview.
std::string Png(int width, int height) {
    Platform::Image::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 90);
    const auto png = Platform::Image::ImageCodec::EncodePng(image);
    return png ? std::string(png->begin(), png->end()) : std::string();
}

// The session of one account, read by LambdaAPI through the pointer given to SetSessionProvider.
// The fixture keeps one object per account and switches by changing the pointer; SignUp fills in
// the fields once the server has answered.
class CopySession : public Hobnook::Backend::ILambdaSessionProvider {
public:
    std::string uid;
    std::string token = "null";
    std::string GetCurrentUid() const override { return uid; }
    // Before sign-up the saved id reads as the text "null", like the token, while GetCurrentUid
    // gives an empty string.
    std::string GetSavedUserId() const override { return uid.empty() ? "null" : uid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// A storage host gone wrong, on "localhost" with the dev server's certificate:
// each path answers its status with a body of the given size, sent as long as
// the client reads, and counts the body bytes the connection took.
class OversizedBodyHost {
public:
    struct Route {
        int status = 200;
        // Sent in pieces of up to 64 KiB from one shared buffer, so a route of many megabytes
        // needs no memory of that size.
        std::uint64_t bodyBytes = 0;
        // Content-Length sent; otherwise the body ends when the connection closes.
        bool declared = false;
        // Written as a Location header whenever it is not empty, whatever the status.
        std::string location;
    };

    // Port 0 lets the system pick a free port, which is read back from the acceptor once it is
    // bound. The socket is already listening when the constructor returns, so Url can be used at
    // once.
    OversizedBodyHost(const std::string& certificateFolder, std::map<std::string, Route> routes)
        : _routes(std::move(routes)),
          _tls(boost::asio::ssl::context::tls_server),
          _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}),
          _port(_acceptor.local_endpoint().port()) {
        const std::filesystem::path folder(certificateFolder);
        _tls.use_certificate_chain_file(
            (folder / Hobnook::DevServer::DevCertificates::CertificateFileName).string());
        _tls.use_private_key_file((folder / Hobnook::DevServer::DevCertificates::KeyFileName).string(),
                                  boost::asio::ssl::context::pem);
        // Filled once before the thread starts and not changed later, so writes on several
        // connections can read it at the same time.
        _chunk.assign(64 * 1024, 'x');
        // The first accept has to be queued before the thread starts: run() returns as soon as it
        // finds no work, and the host would then answer nobody.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }
    // Stopping makes run() return even with a body half sent. The join must come before the
    // members are destroyed, since handlers on that thread use them.
    ~OversizedBodyHost() {
        _io.stop();
        _thread.join();
    }

    // Uses the name "localhost" and not the bound address, because the client checks both the
    // certificate and the allowlist against the host in the URL.
    std::string Url(const std::string& path) const {
        return "https://localhost:" + std::to_string(_port) + path;
    }
    // Called from the test thread while the server thread writes, hence the lock. The count adds
    // up over every connection to the path, so a caller measuring one download takes the
    // difference between two readings.
    std::uint64_t BodyBytesSent(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _sent.find(path);
        return found != _sent.end() ? found->second : 0;
    }
    int Requests(const std::string& path) const {
        std::lock_guard lock(_mutex);
        const auto found = _requests.find(path);
        return found != _requests.end() ? found->second : 0;
    }

private:
    // State of one client, kept alive by the shared pointer that each pending handler captures. It
    // is freed, and its socket closed, when a handler returns without starting another operation.
    // The request buffer and the head live here because asio does not copy the memory it is given.
    struct Connection {
        Connection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls)
            : stream(std::move(socket), tls) {}
        boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream;
        boost::asio::streambuf request;
        std::string head;
        std::string path;
        std::uint64_t left = 0;
    };

    // Keeps one accept pending and queues the next as soon as a handshake has been started, so a
    // slow client does not hold up others. An accept error ends the loop, and no further
    // connections are taken.
    void Accept() {
        _acceptor.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (error) {
                return;
            }
            // A small send buffer keeps what the kernel takes ahead of the client's reads small.
            boost::system::error_code ignored;
            socket.set_option(boost::asio::socket_base::send_buffer_size(64 * 1024), ignored);
            auto connection = std::make_shared<Connection>(std::move(socket), _tls);
            connection->stream.async_handshake(boost::asio::ssl::stream_base::server,
                                               [this, connection](boost::system::error_code handshake) {
                                                   if (!handshake) {
                                                       ReadRequest(connection);
                                                   }
                                               });
            Accept();
        });
    }

    // Serves a single request per connection. It waits for the blank line that ends the headers,
    // uses just the first two words of the request and ignores the rest.
    void ReadRequest(const std::shared_ptr<Connection>& connection) {
        boost::asio::async_read_until(
            connection->stream, connection->request, "\r\n\r\n",
            [this, connection](boost::system::error_code error, std::size_t) {
                if (error) {
                    return;
                }
                std::istream lines(&connection->request);
                std::string method;
                // Extraction stops at white space, so "GET /tiny HTTP/1.1" yields "GET" and
                // "/tiny". The path must match a route exactly.
                lines >> method >> connection->path;
                const auto found = _routes.find(connection->path);
                // An unknown path gets a 404 with a declared length of 0. The map is const, so
                // this lookup needs no lock.
                const Route route = found != _routes.end() ? found->second : Route{404, 0, true, {}};
                {
                    std::lock_guard lock(_mutex);
                    // Counted before anything is sent, so a client that gives up during the reply
                    // still shows in Requests.
                    ++_requests[connection->path];
                }
                connection->head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\n";
                if (!route.location.empty()) {
                    connection->head += "Location: " + route.location + "\r\n";
                }
                if (route.declared) {
                    connection->head += "Content-Length: " + std::to_string(route.bodyBytes) + "\r\n";
                }
                connection->head += "Connection: close\r\n\r\n";
                connection->left = route.bodyBytes;
                // The body starts only after the whole head is written, since two overlapping
                // async_write calls on one stream could mix their bytes.
                boost::asio::async_write(connection->stream, boost::asio::buffer(connection->head),
                                         [this, connection](boost::system::error_code written, std::size_t) {
                                             if (!written) {
                                                 WriteBody(connection);
                                             }
                                         });
            });
    }

    // Sends one piece and lets its completion start the next, so the pace follows the client's
    // reads and the stack does not grow. A body of 100000 bytes goes out as 65536, then 34464,
    // then the shutdown.
    void WriteBody(const std::shared_ptr<Connection>& connection) {
        if (connection->left == 0) {
            // Ends the TLS session properly, which marks the end of a body sent without a length.
            // The captured pointer keeps the stream alive until the shutdown is done.
            connection->stream.async_shutdown([connection](boost::system::error_code) {});
            return;
        }
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uint64_t>(connection->left, _chunk.size()));
        boost::asio::async_write(connection->stream, boost::asio::buffer(_chunk.data(), size),
                                 [this, connection](boost::system::error_code error, std::size_t written) {
                                     {
                                         std::lock_guard lock(_mutex);
                                         // Added before the error is looked at, because a write
                                         // that fails when the client hangs up may still have
                                         // passed on part of its piece.
                                         _sent[connection->path] += written;
                                     }
                                     if (error) {
                                         return;
                                     }
                                     connection->left -= written;
                                     WriteBody(connection);
                                 });
    }

    const std::map<std::string, Route> _routes;
    boost::asio::io_context _io;
    boost::asio::ssl::context _tls;
    boost::asio::ip::tcp::acceptor _acceptor;
    // Read from _acceptor during construction, so it has to be declared after it.
    const int _port;
    std::string _chunk;
    std::thread _thread;
    // Guards _sent and _requests, the two maps that the server thread writes and the test thread
    // reads.
    mutable std::mutex _mutex;
    std::map<std::string, std::uint64_t> _sent;
    std::map<std::string, int> _requests;
};

// Built anew for each test, so every test has its own server process, accounts, preferences and
// toasts. Only the static pointers outlive it, and TearDown clears those.
class UgcMapDownloadEndToEndTest : public ::testing::Test {
protected:
    UgcMapDownloadEndToEndTest() : http(server.TrustingHttpOptions()), api(http) {}

    // A failed ASSERT made directly here ends the set-up, and the test body is then skipped. The
    // preferences are filled before UgcMapSecurity is given the store, so the allowlist is in
    // place by the first upload.
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its ports";
        server.PointClientsAtIt(&preferences);
        ASSERT_TRUE(api.Start());
        // As the backend service wires it at start-up.
        UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&http);
        // Uploads are judged by the same UgcMapSecurity rule as downloads, so Publish depends on
        // the allowlist preference too.
        api.SetUploadHostAllowed([](const std::string& host) { return UgcMapSecurity::IsHostAllowed(host); });
        api.NotificationRequested.Subscribe([this](const std::string& text, bool) { toasts.push_back(text); });
        SignUp(creator, "Creator");
        SignUp(player, "Player");
    }

    // The statics point at members of this fixture and would dangle in the next test if they were
    // left set.
    void TearDown() override {
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        Hobnook::Backend::LambdaConfig::ResetStatics();
        // TearDown runs even when SetUp failed because the server never came up, so a clean stop
        // is expected only of a running one.
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop());
        }
    }

    // Runs a task to its end and returns its result. On timeout or failure it records a test
    // failure and returns an empty T, so the caller carries on with default values.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // The transfer watcher polls every 16 ms on the main dispatcher's clock, which this
        // scheduler moves by hand while the real client works on its own thread.
        const auto deadline = std::chrono::steady_clock::now() + ReplyLimit;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            // The clock moves only when the pump ends without a result. Each such round advances
            // it by one poll interval, so the watcher's next poll comes due.
            if (!scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, std::chrono::milliseconds(4))) {
                scheduler.Advance(std::chrono::milliseconds(16));
            }
        }
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns T.
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // Dumping and parsing again gives the caller its own copy in this file's json type. A response
    // without data gives a null json.
    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    // The session is selected before CreateUser, so that request goes out with an empty uid and
    // the token "null". The account stays selected afterwards.
    void SignUp(CopySession& copy, const std::string& name) {
        api.SetSessionProvider(&copy);
        const ServerResponse created = Wait(api.CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        copy.uid = Data(created)["userData"].value("uid", "");
        copy.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(copy.uid.empty());
    }

    // The choice lasts until the next switch. Publish leaves the creator selected, so tests select
    // the player before they download.
    LambdaAPI& As(CopySession& copy) {
        api.SetSessionProvider(&copy);
        return api;
    }

    // Follows the client's order: ask for upload URLs, send the map and then the optional picture,
    // finalize under the id the server gave. Failed checks are recorded without stopping, so
    // callers that depend on the id assert it.
    std::string Publish(const std::string& title, int gems, const std::string& map, const std::string& preview) {
        const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", !preview.empty(), 300));
        EXPECT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        const json data = Data(urls);
        const auto sent = Wait(api.UploadToPresignedUrlAsync(data.value("mapUploadUrl", ""), map,
                                                             {{"Content-Type", "application/json"}}));
        EXPECT_TRUE(sent.IsSuccess()) << sent.Error.value_or("");
        bool hasPreview = false;
        if (!preview.empty()) {
            const auto png = Wait(api.UploadToPresignedUrlAsync(data.value("previewUploadUrl", ""), preview,
                                                                {{"Content-Type", "image/png"}}));
            EXPECT_TRUE(png.IsSuccess()) << png.Error.value_or("");
            // The server is told of a preview only if its upload succeeded.
            hasPreview = png.IsSuccess();
        }
        const std::string id = data.value("mapId", "");
        const ServerResponse finalized = Wait(api.FinalizePublishMap(title, id, gems, 0, hasPreview));
        EXPECT_TRUE(finalized.IsSuccess()) << finalized.ErrorMessage();
        return id;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::MemoryPreferenceStore preferences;
    // Order matters from here: http is built from the server's options and api from http, and they
    // are destroyed in reverse.
    DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    LambdaAPI api;
    CopySession creator;
    CopySession player;
    std::vector<std::string> toasts;
};

TEST_F(UgcMapDownloadEndToEndTest, APublishedMapAndItsPreviewDownloadAndVerifyForAnotherAccount) {
    ASSERT_EQ(preferences.GetString(UgcMapSecurity::DownloadAllowlistPrefsKey, ""), "localhost");
    const std::string map = AuthoredKitchenMapJson();
    ASSERT_FALSE(map.empty());
    // Computed here from the text that is uploaded, so it plays the part of the hash a room would
    // announce.
    const std::string hash = UgcPeerMapAgreement::ComputeContentHash(map);
    const std::string id = Publish("Kitchen", 0, map, Png(64, 32));
    ASSERT_FALSE(id.empty());

    As(player);
    const UgcMapDownload::Result plain = Wait(UgcMapDownload::DownloadByMapIdAsync(id));
    ASSERT_TRUE(plain.Ok()) << plain.error.value_or("");
    EXPECT_EQ(*plain.json, map);

    const auto verified = Wait(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, hash));
    EXPECT_TRUE(verified.Allowed) << verified.Reason;
    EXPECT_EQ(verified.Json, map);
    EXPECT_EQ(verified.ContentHash, hash);

    // The map itself is fine and only the expected hash differs, so the refusal comes from the
    // comparison and must hand out no map text.
    const auto other = Wait(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, "0123456789abcdef"));
    EXPECT_FALSE(other.Allowed);
    EXPECT_TRUE(other.Json.empty());
    EXPECT_EQ(other.Reason, "room map hash mismatch downloaded='" + hash + "' expected='0123456789abcdef'");

    const UgcMapDownload::PreviewResult preview = Wait(UgcMapDownload::DownloadPreviewByMapIdAsync(id));
    ASSERT_TRUE(preview.Ok()) << preview.error;
    EXPECT_EQ(preview.texture->Width(), 64);
    EXPECT_EQ(preview.texture->Height(), 32);
    EXPECT_TRUE(toasts.empty());
    // The capture covers the uploads as well as the downloads, so no signed URL from either may
    // show its signature in a log line.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("sig="), std::string::npos) << line.text;
    }
}

// The price of 10 gems with no purchase by the player makes the server refuse. The probe and the
// verified download report that as an explicit denial, while the plain download only sees that no
// URL came back.
TEST_F(UgcMapDownloadEndToEndTest, APaidUnownedMapIsASoftDenialWithoutToast) {
    const std::string id = Publish("Paid", 10, AuthoredKitchenMapJson(), "");
    As(player);
    const auto probe = Wait(UgcMapDownload::ProbeNormalDownloadCapabilityByMapIdAsync(id));
    EXPECT_FALSE(probe.Allowed);
    EXPECT_TRUE(probe.ExplicitlyDenied);
    EXPECT_EQ(probe.Reason, "paid map is not owned by this account");
    // The correct hash is passed, so a mismatch cannot be what refuses the map.
    const auto verified = Wait(
        UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, UgcPeerMapAgreement::ComputeContentHash(AuthoredKitchenMapJson())));
    EXPECT_TRUE(verified.ExplicitlyDenied);
    EXPECT_TRUE(verified.Json.empty());
    EXPECT_EQ(Wait(UgcMapDownload::DownloadByMapIdAsync(id)).error, "no map download URL in response");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(toasts.empty()) << toasts.front();
}

TEST_F(UgcMapDownloadEndToEndTest, WithoutThePreferenceTheDevServerIsNotAllowed) {
    const std::string id = Publish("Kitchen", 0, AuthoredKitchenMapJson(), "");
    // Removed only after Publish, whose uploads ask UgcMapSecurity about the same host.
    preferences.DeleteKey(UgcMapSecurity::DownloadAllowlistPrefsKey);
    As(player);
    const UgcMapDownload::Result refused = Wait(UgcMapDownload::DownloadByMapIdAsync(id));
    EXPECT_EQ(refused.error, "download host not in allowlist: localhost");
}

TEST_F(UgcMapDownloadEndToEndTest, EveryBodyWhateverItsStatusIsCutAtTheDownloadsCap) {
    // Far more than the cap plus what the two sockets' buffers can take ahead of the client.
    constexpr std::uint64_t Overshoot = 64ull << 20;
    // A client that read a whole body would pass its cap by 64 MiB, far beyond this 8 MiB margin,
    // so the two outcomes cannot be confused.
    constexpr std::uint64_t BufferedAhead = 8ull << 20;
    constexpr std::uint64_t MapCap = UgcMapDownload::MaxMapBodyBytes;
    constexpr std::uint64_t PreviewCap = UgcMapDownload::MaxPreviewBodyBytes;
    const OversizedBodyHost host(std::filesystem::path(server.CaPath()).parent_path().string(),
                                 {{"/tiny", {200, 2, true, {}}},
                                  {"/map-404", {404, MapCap + Overshoot, false, {}}},
                                  {"/map-302", {302, MapCap + Overshoot, false, "/tiny"}},
                                  {"/map-500", {500, MapCap + Overshoot, false, {}}},
                                  {"/map-500-declared", {500, MapCap + Overshoot, true, {}}},
                                  {"/map-hop", {302, 0, true, "/map-404"}},
                                  {"/preview-404", {404, PreviewCap + Overshoot, false, {}}},
                                  {"/preview-302", {302, PreviewCap + Overshoot, false, "/tiny"}},
                                  {"/preview-500", {500, PreviewCap + Overshoot, false, {}}},
                                  {"/preview-500-declared", {500, PreviewCap + Overshoot, true, {}}},
                                  {"/preview-hop", {302, 0, true, "/preview-404"}}});
    struct Case {
        std::string path;
        // Where the oversized body is answered: the path itself or its redirect's target.
        std::string oversized;
        bool preview;
    };
    const Case cases[] = {{"/map-404", "/map-404", false},
                          {"/map-302", "/map-302", false},
                          {"/map-500", "/map-500", false},
                          {"/map-500-declared", "/map-500-declared", false},
                          {"/map-hop", "/map-404", false},
                          {"/preview-404", "/preview-404", true},
                          {"/preview-302", "/preview-302", true},
                          {"/preview-500", "/preview-500", true},
                          {"/preview-500-declared", "/preview-500-declared", true},
                          {"/preview-hop", "/preview-404", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // "/map-404" and "/preview-404" are each served twice, directly and as a redirect's
        // target, so only the growth during this case counts.
        const std::uint64_t before = host.BodyBytesSent(c.oversized);
        std::string error;
        if (c.preview) {
            error = Wait(UgcMapDownload::DownloadPreviewFromUrlAsync(host.Url(c.path))).error;
        } else {
            error = Wait(UgcMapDownload::DownloadFromUrlAsync(host.Url(c.path))).error.value_or("");
        }
        // The cap message and not the HTTP status is expected, so the limit has to apply before an
        // error or redirect status is acted on.
        EXPECT_EQ(error, c.preview ? "preview body exceeds max" : "body exceeds MaxJsonChars");
        const std::uint64_t taken = host.BodyBytesSent(c.oversized) - before;
        EXPECT_LE(taken, (c.preview ? PreviewCap : MapCap) + BufferedAhead)
            << "the client stopped reading at the cap";
    }
    // Only the two oversized 302 routes point at "/tiny", so any request for it would mean that
    // one of them was followed.
    EXPECT_EQ(host.Requests("/tiny"), 0) << "an oversized redirect is never followed";
}

}  // namespace
}  // namespace HN::UI::Screens
