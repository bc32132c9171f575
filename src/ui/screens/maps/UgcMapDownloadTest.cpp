// The map and preview transfers through the HTTP fake: scripted hops, caps,
// and the backend replies of the access check, with the game's own rules.

#include "ui/screens/maps/UgcMapDownload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendTestFakes.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "platform/async/CancellationSource.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/image/ImageCodec.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Platform::Async::Task;
using Platform::Http::FakeHttpReply;
using Platform::Http::HttpHeader;
using Json = UgcMapDownload::Json;

// Runs UgcMapDownload against a fake HTTP client and a clock moved by hand, so hops, delays and
// failures are exact. A test scripts replies by URL, starts a task, lets Pump or Fetch finish it
// and compares the body or the exact error text. Downloads by map id need two scripts, the
// backend's reply and the storage reply it points to. The fixture allows only "storage.test" and
// installs the static client and preference store, which TearDown removes again. The chunk
// handler, the JSON lookups and the image header check are also called directly.
constexpr const char* MapUrl = "https://storage.test/maps/m1/map.json?exp=9&sig=abc";
// Enough for a plain download, which only wants a JSON object or array, but it fails the full map
// validation that the verified download applies.
const std::string SmallMap = "{\"objects\":[],\"deliver_rule\":{\"rules\":[]}}";

// Builds a JSON object of exactly the given size. The fixed parts take 21 and 2 characters, so
// 2000000 leaves 1999977 of padding. A size under 23 would wrap the unsigned subtraction.
std::string PaddedMap(std::size_t size) {
    std::string text = "{\"objects\":[],\"pad\":\"";
    const std::string tail = "\"}";
    text.append(size - text.size() - tail.size(), 'x');
    return text + tail;
}

// Makes just the start of a PNG, with no pixel data, for checks that read the header alone. Sizes
// are written high byte first, so 2049 becomes 0, 0, 8, 1, and zeros fill the result up to 33
// bytes.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b = {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82};
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            b.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    b.resize(33, 0);
    return b;
}

// Unlike PngHeader this gives a complete picture that can be decoded. It is empty if the encoding
// fails.
std::string RealPng(int width, int height) {
    Platform::Image::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
    const auto png = Platform::Image::ImageCodec::EncodePng(image);
    return png ? std::string(png->begin(), png->end()) : std::string();
}

class UgcMapDownloadTest : public Hobnook::Backend::Testing::BackendClientFixture {
protected:
    void SetUp() override {
        // Without this entry each storage URL would be refused before a request is made. Hosts
        // such as "other.test" and "evil.test" are left out for the refusal tests.
        prefs.SetString(UgcMapSecurity::DownloadAllowlistPrefsKey, "storage.test");
        UgcMapSecurity::SetPreferenceStore(&prefs);
        UgcMapDownload::SetHttpClient(&http);
    }
    // Both statics point at objects owned by the fixture, so they must not stay set once it is
    // gone.
    void TearDown() override {
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
    }

    // Gives up after 400 rounds of 16 ms, which is 6.4 seconds of fake time, so a stuck task fails
    // the test and does not hang it. A reply delayed by 200 ms arrives within 13 steps.
    template <typename T>
    T Pump(const Task<T>& task) {
        for (int i = 0; i < 400 && !task.IsCompleted(); ++i) {
            scheduler.RunUntilIdle();
            // Checked again so that the clock stands still once the task is done, and other tasks
            // under way are not pushed further than needed.
            if (!task.IsCompleted()) {
                scheduler.Advance(std::chrono::milliseconds(16));
            }
        }
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // Folds a result into one string, "ok:" and the body or else the error, so tests can compare
    // in one line. It also checks that a success carries no error and a failure no body.
    std::string Fetch(const std::string& url, Platform::Async::CancellationToken token = {}) {
        const UgcMapDownload::Result r = Pump(UgcMapDownload::DownloadFromUrlAsync(url, token));
        if (r.Ok()) {
            EXPECT_FALSE(r.error);
            return "ok:" + *r.json;
        }
        EXPECT_FALSE(r.json);
        return r.error.value_or("<no error>");
    }

    std::size_t StorageRequests() const {
        std::size_t n = 0;
        for (const auto& request : http.Requests()) {
            n += request.url.rfind("https://storage.test", 0) == 0 || request.url.rfind("http://", 0) == 0 ||
                 request.url.rfind("https://evil", 0) == 0;
        }
        return n;
    }

    Platform::Engine::MemoryPreferenceStore prefs;
};

TEST_F(UgcMapDownloadTest, RedirectsAreFollowedByHandAndCheckedPerHop) {
    http.Current().Script(MapUrl, FakeHttpReply::Answer(302, "", {{"Location", "second.json?sig=2"}}));
    http.Current().Script("https://storage.test/maps/m1/second.json?sig=2", FakeHttpReply::Answer(200, SmallMap));
    EXPECT_EQ(Fetch(MapUrl), "ok:" + SmallMap) << "a relative Location resolves against the current URL";

    const std::string a = "https://storage.test/a";
    // The chain redirects three times. "/a", "/b" and "/c" are requested, and the third redirect
    // is refused before "/d" is.
    http.Current().Script(a, FakeHttpReply::Answer(301, "", {{"Location", "/b"}}));
    http.Current().Script("https://storage.test/b", FakeHttpReply::Answer(307, "", {{"Location", "/c"}}));
    http.Current().Script("https://storage.test/c", FakeHttpReply::Answer(302, "", {{"Location", "/d"}}));
    // The fetch above has already made storage requests, so only the difference belongs to this
    // chain.
    const std::size_t before = StorageRequests();
    EXPECT_EQ(Fetch(a), "too many redirects");
    EXPECT_EQ(StorageRequests() - before, 3u);

    // The host is allowed, so only the change from https to http can cause the refusal.
    http.Current().Script("https://storage.test/h", FakeHttpReply::Answer(302, "", {{"Location", "http://storage.test/x"}}));
    EXPECT_EQ(Fetch("https://storage.test/h"), "map download URL must be https");
    http.Current().Script("https://storage.test/f", FakeHttpReply::Answer(302, "", {{"Location", "https://evil.test/x"}}));
    EXPECT_EQ(Fetch("https://storage.test/f"), "download host not in allowlist: evil.test");
    http.Current().Script("https://storage.test/n", FakeHttpReply::Answer(302, ""));
    EXPECT_EQ(Fetch("https://storage.test/n"), "redirect without Location");
    for (const auto& request : http.Requests()) {
        EXPECT_NE(request.url.rfind("https://evil.test", 0), 0u) << "a refused hop is never requested";
        EXPECT_NE(request.url.rfind("http://", 0), 0u);
        // The client is told not to follow redirects itself; otherwise it could reach a host that
        // was never checked.
        EXPECT_EQ(request.maxRedirects, 0);
        EXPECT_FALSE(request.allowRedirect);
    }
}

TEST_F(UgcMapDownloadTest, FirstUrlChecksAndBackendFreeRefusals) {
    EXPECT_EQ(Fetch(""), "empty url");
    EXPECT_EQ(Fetch("http://storage.test/m"), "map download URL must be https");
    // The reason names the host alone, so the signature in the query stays out of it.
    EXPECT_EQ(Fetch("https://other.test/m?sig=1"), "download host not in allowlist: other.test");
    http.Current().Script("https://storage.test/gone", FakeHttpReply::Answer(404, "nope"));
    EXPECT_EQ(Fetch("https://storage.test/gone"), "download failed: HTTP 404");
    // A failure without an HTTP status reports the transport's own message.
    http.Current().Script("https://storage.test/dns", FakeHttpReply::Failure(Platform::Http::HttpFailureKind::Resolve, "no host"));
    EXPECT_EQ(Fetch("https://storage.test/dns"), "download failed: no host");
    EXPECT_EQ(Fetch("  " + std::string("https://storage.test/gone") + "  "), "download failed: HTTP 404")
        << "the fetch trims the URL as the access check does";
}

// The limit is 2000000 bytes, with a body of exactly that size still accepted.
TEST_F(UgcMapDownloadTest, CapsHoldWhileStreaming) {
    const std::string exact = PaddedMap(2000000);
    ASSERT_EQ(exact.size(), 2000000u);
    http.Current().Script("https://storage.test/exact", FakeHttpReply::Answer(200, exact));
    EXPECT_EQ(Fetch("https://storage.test/exact"), "ok:" + exact);
    // A trailing space is valid JSON, so the one extra byte is the only possible ground for
    // refusal.
    http.Current().Script("https://storage.test/over", FakeHttpReply::Answer(200, exact + " "));
    EXPECT_EQ(Fetch("https://storage.test/over"), "body exceeds MaxJsonChars");
    // The body is tiny and only the declared length is too large, so the refusal comes from the
    // header without waiting for the data.
    http.Current().Script("https://storage.test/declared",
                  FakeHttpReply::Answer(200, SmallMap, {{"Content-Length", "2000001"}}));
    EXPECT_EQ(Fetch("https://storage.test/declared"), "body exceeds MaxJsonChars");
    // Three bytes arrive, but the byte order mark is stripped first, and what is left counts as
    // empty.
    http.Current().Script("https://storage.test/bom", FakeHttpReply::Answer(200, "\xEF\xBB\xBF"));
    EXPECT_EQ(Fetch("https://storage.test/bom"), "empty map body");
    // Repeated marks are all removed, and the caller gets the text without them.
    http.Current().Script("https://storage.test/boms", FakeHttpReply::Answer(200, "\xEF\xBB\xBF\xEF\xBB\xBF" + SmallMap));
    EXPECT_EQ(Fetch("https://storage.test/boms"), "ok:" + SmallMap);
    http.Current().Script("https://storage.test/junk", FakeHttpReply::Answer(200, "hello"));
    EXPECT_EQ(Fetch("https://storage.test/junk"), "not a JSON object/array");
}

TEST_F(UgcMapDownloadTest, TheHandlerGrowsByDoublingAndNeverPastItsCap) {
    UgcMapDownload::BoundedDownloadHandler handler(5000, {});
    const std::vector<std::uint8_t> chunk(700, 'a');
    // 700 bytes need a buffer of 1024, and the next 700 make 1400, which doubles it to 2048.
    EXPECT_TRUE(handler.OnChunk(chunk.data(), 700));
    EXPECT_EQ(handler.Capacity(), 1024u);
    EXPECT_TRUE(handler.OnChunk(chunk.data(), 700));
    EXPECT_EQ(handler.Capacity(), 2048u);
    // Brings the total to 4900. Doubling goes to 4096 and would then reach 8192, so the last step
    // has to be held at the cap of 5000.
    for (int i = 0; i < 5; ++i) {
        handler.OnChunk(chunk.data(), 700);
    }
    EXPECT_LE(handler.Capacity(), 5000u);
    EXPECT_FALSE(handler.OnChunk(nullptr, 10));
    EXPECT_FALSE(handler.ExceededLimit()) << "a missing buffer refuses without the flag";
    // 4900 and 700 make 5600, over the cap. The chunk is refused whole, so the size stays at 4900
    // and is not filled up to 5000.
    EXPECT_FALSE(handler.OnChunk(chunk.data(), 700));
    EXPECT_TRUE(handler.ExceededLimit());
    EXPECT_EQ(handler.Size(), 4900u);
    // One byte would still fit, so it is the flag and not the size that refuses it.
    EXPECT_FALSE(handler.OnChunk(chunk.data(), 1)) << "refused once the flag is set";
    handler.Dispose();
    EXPECT_EQ(handler.Capacity(), 0u);
}

// The token is cancelled before each call, so each entry point has to look at it before it
// contacts the backend or storage.
TEST_F(UgcMapDownloadTest, ACancelledTokenSendsNothing) {
    Platform::Async::CancellationSource source;
    source.Cancel();
    EXPECT_EQ(Fetch(MapUrl, source.Token()), "cancelled");
    EXPECT_EQ(Pump(UgcMapDownload::DownloadByMapIdAsync("m1", source.Token())).error, "cancelled");
    EXPECT_EQ(Pump(UgcMapDownload::DownloadPreviewByMapIdAsync("m1", source.Token())).error, "cancelled");
    EXPECT_EQ(Pump(UgcMapDownload::DownloadPreviewFromUrlAsync(MapUrl, source.Token())).error, "cancelled");
    UgcMapDownload::BoundedDownloadHandler handler(10, source.Token());
    Platform::Http::HttpRequest request;
    request.url = MapUrl;
    // The return value is not needed here; the request count below shows that this lower level
    // also sent nothing.
    Pump(UgcMapDownload::SendBoundedAsync(request, handler, source.Token()));
    EXPECT_EQ(http.RequestCount(), 0u);
}

TEST_F(UgcMapDownloadTest, CatalogPreviewUrlFourBodiesDeepIsFoundFiveIsNot) {
    // The URL sits in the innermost object with spaces around it, and the loop wraps that in four
    // "body" levels. The lookup trims what it finds.
    Json four = {{"mapDownloadUrl", " https://storage.test/deep "}};
    for (int i = 0; i < 4; ++i) {
        four = Json{{"body", four}};
    }
    EXPECT_EQ(UgcMapDownload::ExtractCatalogPreviewDownloadUrl(&four), "https://storage.test/deep");
    // One more wrapper puts the same URL out of reach, and the answer is then an empty string and
    // not an error.
    const Json five = {{"body", four}};
    EXPECT_EQ(UgcMapDownload::ExtractCatalogPreviewDownloadUrl(&five), "");
    // A key that is present but null does not end the search; the other spelling is tried next.
    const Json nullFirst = {{"json_url", nullptr}, {"jsonUrl", "u2"}};
    EXPECT_EQ(UgcMapDownload::ExtractCatalogPreviewDownloadUrl(&nullFirst), "u2");
    const Json nested = {{"json", {{"url", "u3"}}}};
    EXPECT_EQ(UgcMapDownload::ExtractCatalogPreviewDownloadUrl(&nested), "u3");
}

// Each reply also carries a usable URL, so the denial has to win over it. The paid code is
// accepted in upper case under "message" and in lower case under "error".
TEST_F(UgcMapDownloadTest, SoftDenialsGiveNoPreviewUrl) {
    const Json blocked = {{"jsonUrlBlocked", true}, {"json_url", MapUrl}};
    const Json paid = {{"message", "PAID_MAP_NOT_OWNED"}, {"json_url", MapUrl}};
    const Json paidError = {{"error", "paid_map_not_owned"}, {"json_url", MapUrl}};
    for (const Json* data : {&blocked, &paid, &paidError}) {
        EXPECT_TRUE(UgcMapDownload::IsCatalogPreviewSoftDeny(data));
        EXPECT_EQ(Pump(UgcMapDownload::DownloadForCatalogPreviewFromDetailData(*data)).error,
                  "no preview map URL in detail response");
    }
    // "message" is read first, and when it holds another text the code under "error" does not
    // count.
    const Json messageWins = {{"message", "fine"}, {"error", "paid_map_not_owned"}};
    EXPECT_FALSE(UgcMapDownload::IsCatalogPreviewSoftDeny(&messageWins));
    EXPECT_EQ(http.RequestCount(), 0u);
}

TEST_F(UgcMapDownloadTest, MapByIdAsksTheBackendThenFetches) {
    // The first reply is the backend's and hands out the storage URL; the second is what that URL
    // then serves.
    Answer(200, std::string("{\"mapDownloadUrl\":\"") + MapUrl + "\"}");
    http.Current().Script(MapUrl, FakeHttpReply::Answer(200, SmallMap));
    const UgcMapDownload::Result r = Pump(UgcMapDownload::DownloadByMapIdAsync("  m1  "));
    EXPECT_TRUE(r.Ok()) << r.error.value_or("");
    const auto requests = http.Requests();
    // Stops here if a request is missing, since the next lines index into the list.
    ASSERT_GE(requests.size(), 2u);
    const auto envelope = nlohmann::ordered_json::parse(requests[0].body);
    EXPECT_EQ(envelope.value("function", ""), "getMapDownloadUrls");
    // The parameters travel as JSON text inside the JSON envelope, so they have to be parsed a
    // second time.
    const auto params = nlohmann::ordered_json::parse(envelope.value("params", "{}"));
    EXPECT_EQ(params.value("mapId", ""), "m1");
    EXPECT_EQ(params.value("includePreview", true), false);
    EXPECT_EQ(params.value("expiresIn", 0), 300);
    EXPECT_EQ(Pump(UgcMapDownload::DownloadByMapIdAsync("  ")).error, "empty mapId");
}

TEST_F(UgcMapDownloadTest, VerifiedCapabilityRefusesAnotherRoomHashAndBlankHashes) {
    Answer(200, std::string("{\"mapDownloadUrl\":\"") + MapUrl + "\"}");
    http.Current().Script(MapUrl, FakeHttpReply::Answer(200, SmallMap));
    // A blank hash could not be compared with anything, so it is refused before any request, as
    // the count below confirms.
    auto r = Pump(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync("m1", "  "));
    EXPECT_EQ(r.Reason, "empty room map hash");
    EXPECT_EQ(http.RequestCount(), 0u);
    r = Pump(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync("m1", "0123456789abcdef"));
    EXPECT_FALSE(r.Allowed);
    EXPECT_TRUE(r.Json.empty());
    // SmallMap fails validation before its hash is compared, so the reason speaks of validation
    // and not of a mismatch. Only the start is checked, as the rest describes the particular
    // fault.
    EXPECT_EQ(r.Reason.rfind("map payload validation failed: map failed validation: ", 0), 0u) << r.Reason;

    // This flag uses the underscore spelling, where the catalog test uses "jsonUrlBlocked". It
    // makes the denial explicit for the verified download and for the probe.
    Answer(200, R"({"json_url_blocked":true})");
    r = Pump(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync("m1", "0123456789abcdef"));
    EXPECT_TRUE(r.ExplicitlyDenied);
    EXPECT_EQ(r.Reason, "paid map is not owned by this account");
    const auto probe = Pump(UgcMapDownload::ProbeNormalDownloadCapabilityByMapIdAsync("m1"));
    EXPECT_TRUE(probe.ExplicitlyDenied);
}

// Calls a static check on plain bytes, so it needs neither the fixture nor a client.
TEST(UgcMapDownloadHeader, PreviewHeaderTable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        const char* error;
    };
    std::vector<std::uint8_t> noIhdr = PngHeader(10, 10);
    // Spoils the first letter of the chunk name and leaves the size fields as they were.
    noIhdr[12] = 'X';
    // The height comes before the width in a JPEG frame: 0, 20 and then 0, 30, which the end of
    // the test reads back as 30 wide and 20 high.
    const std::vector<std::uint8_t> jpegOk = {255, 216, 255, 224, 0, 4, 0, 0, 255, 192, 0, 11, 8, 0, 20, 0, 30,
                                              1, 1, 17, 0, 255, 218, 0, 2};
    std::vector<std::uint8_t> twoFrames = jpegOk;
    // Index 21 lies just after the first frame and before the scan, so the second frame has the
    // same size and is well formed. It is having two that gets refused.
    twoFrames.insert(twoFrames.begin() + 21, {255, 193, 0, 11, 8, 0, 20, 0, 30, 1, 1, 17, 0});
    // Ends inside the size fields, so reading the width would run past the data.
    const std::vector<std::uint8_t> truncated = {255, 216, 255, 192, 0, 11, 8, 0, 20};
    const std::vector<std::uint8_t> badByte2 = {255, 216, 0, 192, 0, 11, 8, 0, 20, 0, 30};
    // The scan begins before any frame has given a size.
    const std::vector<std::uint8_t> scanFirst = {255, 216, 255, 218, 0, 2};
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    // The rows sit on both sides of two limits. 2048 x 2048 is 4194304 pixels and passes, 2049 x
    // 2048 is 4196352 and fails. 4096 x 1025 has allowed sides but 4198400 pixels, while 4097 x 1
    // has few pixels and one side too long.
    const Case cases[] = {
        {"PNG 2048 square", PngHeader(2048, 2048), true, ""},
        {"PNG 2049 x 2048", PngHeader(2049, 2048), false, "preview pixel count exceeds max"},
        {"PNG 4096 x 1025", PngHeader(4096, 1025), false, "preview pixel count exceeds max"},
        {"PNG 4097 x 1", PngHeader(4097, 1), false, "preview dimensions exceed max"},
        {"PNG no IHDR", noIhdr, false, "preview image decode failed"},
        {"GIF", gif, false, "preview image decode failed"},
        {"JPEG", jpegOk, true, ""},
        {"JPEG two frames", twoFrames, false, "unsupported or malformed preview image header"},
        {"JPEG truncated", truncated, false, "unsupported or malformed preview image header"},
        {"JPEG byte 2 not 255", badByte2, false, "unsupported or malformed preview image header"},
        {"JPEG scan first", scanFirst, false, "preview image decode failed"},
        {"nothing", {}, false, "unsupported or malformed preview image header"},
    };
    for (const Case& c : cases) {
        int w = -1;
        int h = -1;
        std::string error;
        EXPECT_EQ(UgcMapDownload::TryValidatePreviewHeader(c.bytes, w, h, error), c.ok) << c.name;
        // An accepted header must leave the error empty, which is why the good rows carry "".
        EXPECT_EQ(error, c.error) << c.name;
    }
    int w = 0;
    int h = 0;
    std::string error;
    ASSERT_TRUE(UgcMapDownload::TryValidatePreviewHeader(jpegOk, w, h, error));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
}

TEST_F(UgcMapDownloadTest, APreviewDecodesAndBodyLimitsHold) {
    const std::string png = RealPng(8, 4);
    ASSERT_FALSE(png.empty());
    http.Current().Script("https://storage.test/p.png", FakeHttpReply::Answer(200, png));
    UgcMapDownload::PreviewResult r = Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/p.png"));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.texture->Width(), 8);
    EXPECT_EQ(r.texture->Height(), 4);
    EXPECT_EQ(r.texture->Name(), "UgcMapPreview");
    EXPECT_FALSE(r.texture->IsReadable()) << "no CPU copy kept";

    std::string exact = png;
    // Zeros after the picture bring the body to 8388608 bytes, exactly the cap. Whether such a
    // padded file decodes is left open, so the check only rules out the size error.
    exact.resize(8388608, '\0');
    http.Current().Script("https://storage.test/exact.png", FakeHttpReply::Answer(200, exact));
    r = Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/exact.png"));
    EXPECT_NE(r.error, "preview body exceeds max") << "exactly the cap is received";
    http.Current().Script("https://storage.test/over.png", FakeHttpReply::Answer(200, exact + "x"));
    r = Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/over.png"));
    EXPECT_EQ(r.error, "preview body exceeds max");
    EXPECT_FALSE(r.texture);
    // The target is a picture that downloads well over https, so only the scheme can be the
    // reason. The text says "preview" where the map download says "map".
    http.Current().Script("https://storage.test/h.png", FakeHttpReply::Answer(302, "", {{"Location", "http://storage.test/p.png"}}));
    EXPECT_EQ(Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/h.png")).error,
              "preview download URL must be https");
    http.Current().Script("https://storage.test/gif", FakeHttpReply::Answer(200, "GIF89a\x01\x00\x01\x00"));
    EXPECT_EQ(Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/gif")).error,
              "preview image decode failed");
    // A successful reply without a body gets its own reason and is not reported as a decode
    // failure.
    http.Current().Script("https://storage.test/empty.png", FakeHttpReply::Answer(200, ""));
    EXPECT_EQ(Pump(UgcMapDownload::DownloadPreviewFromUrlAsync("https://storage.test/empty.png")).error,
              "empty preview body");
}

// Previews by map id share one pipeline that lets a single download through at a time, covering
// both the backend call and the storage fetch.
TEST_F(UgcMapDownloadTest, TwoPreviewsRunInTurnAndACancelledWaiterCallsNothing) {
    const std::string png = RealPng(2, 2);
    FakeHttpReply slow = FakeHttpReply::Answer(200, R"({"previewDownloadUrl":"https://storage.test/p.png"})");
    // The delay keeps the first download waiting for the backend, so the other two are still
    // queued behind it when the checks are made.
    slow.delay = std::chrono::milliseconds(200);
    http.Current().Script(Url, slow);
    http.Current().Script("https://storage.test/p.png", FakeHttpReply::Answer(200, png));

    Task<UgcMapDownload::PreviewResult> first = UgcMapDownload::DownloadPreviewByMapIdAsync("m1");
    Task<UgcMapDownload::PreviewResult> second = UgcMapDownload::DownloadPreviewByMapIdAsync("m2");
    Platform::Async::CancellationSource cancel;
    Task<UgcMapDownload::PreviewResult> third = UgcMapDownload::DownloadPreviewByMapIdAsync("m3", cancel.Token());
    // Runs what is ready without moving the clock, so the delayed reply cannot have arrived yet.
    scheduler.RunUntilIdle();
    EXPECT_EQ(http.RequestCount(), 1u) << "only the holder has called the backend";
    // The third download is cancelled while it waits for its turn. It must finish at once, without
    // waiting for the first and without calling the backend.
    cancel.Cancel();
    scheduler.RunUntilIdle();
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Result().error, "cancelled");
    EXPECT_EQ(http.RequestCount(), 1u);

    const UgcMapDownload::PreviewResult a = Pump(first);
    EXPECT_TRUE(a.Ok()) << a.error;
    // Pump stopped when the first was done. The second has its own 200 ms to wait, so it cannot
    // have finished as well.
    EXPECT_FALSE(second.IsCompleted());
    const UgcMapDownload::PreviewResult b = Pump(second);
    EXPECT_TRUE(b.Ok()) << b.error;
    std::vector<std::string> order;
    for (const auto& request : http.Requests()) {
        order.push_back(request.url.rfind(Url, 0) == 0 ? "backend" : "storage");
    }
    // Each backend call is followed by its own storage fetch, so the two downloads did not
    // overlap.
    EXPECT_EQ(order, (std::vector<std::string>{"backend", "storage", "backend", "storage"}));
    // The single slot is free again. Losing it would block later previews, and a release by the
    // cancelled waiter, which never held it, would leave more than one.
    EXPECT_EQ(UgcMapDownload::PreviewPipeline().CurrentCount(), 1);
}

}  // namespace
}  // namespace HN::UI::Screens
