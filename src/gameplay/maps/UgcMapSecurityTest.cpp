/*
 * Covers the checks around user-map transfers: host lists, map preflight, draft stripping, the
 * access reply, the downloaded payload and preview images. The security fixture puts an in-memory
 * preference store behind the static host rules, so a test selects its hosts by writing a list.
 * Access and payload tests build on those rules, since a download URL is accepted or refused by
 * its host. The preview tests run without the fixture and pass their host rule in as a function.
 * Exact error texts are compared, so rewording a reason breaks tests here.
 */
#include "gameplay/maps/UgcMapSecurity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/UgcMapPreviewPolicy.h"
#include "gameplay/maps/UgcNormalEndpointCapability.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/engine/PreferenceStore.h"
#include "HobnookBuildPaths.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using nlohmann::json;

class UgcMapSecurityTest : public ::testing::Test {
protected:
    void SetUp() override { UgcMapSecurity::SetPreferenceStore(&prefs); }
    // The store pointer is static and prefs dies with the fixture, so it must be cleared or it
    // would dangle into the next test.
    void TearDown() override { UgcMapSecurity::SetPreferenceStore(nullptr); }
    Platform::Engine::MemoryPreferenceStore prefs;
};

TEST_F(UgcMapSecurityTest, DownloadListDecidesWithBlanksCapitalsAndSubDomains) {
    // The blanks around the entry and the empty entries between the commas must not affect the
    // match.
    prefs.SetString(UgcMapSecurity::DownloadAllowlistPrefsKey, "  maps.example.org  ,, ");
    struct Case {
        const char* host;
        bool allowed;
    };
    const Case cases[] = {
        {"maps.example.org", true},
        {"MAPS.EXAMPLE.ORG", true},
        {"eu.maps.example.org", true},
        {"evilmaps.example.org", false},  // ends with the entry, no dot before it
        {"maps.example.org.evil", false},
        {"bucket.s3.ap-southeast-1.amazonaws.com", false},  // the list replaces the built-ins
        {"d1.cloudfront.net", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcMapSecurity::IsHostAllowed(c.host), c.allowed) << c.host;
    }
}

TEST_F(UgcMapSecurityTest, UploadListIsTheFallbackAndBuiltInsComeLast) {
    // A list of blanks counts as unset, so the upload list decides and the built-in suffixes stay
    // out of play.
    prefs.SetString(UgcMapSecurity::DownloadAllowlistPrefsKey, "   ");
    prefs.SetString(UgcMapSecurity::UploadAllowlistPrefsKey, "up.example.org");
    EXPECT_TRUE(UgcMapSecurity::IsHostAllowed("up.example.org"));
    EXPECT_FALSE(UgcMapSecurity::IsHostAllowed("d1.cloudfront.net"));

    // Now the download list is blank and the upload list is gone, which leaves the built-in
    // suffixes.
    prefs.DeleteKey(UgcMapSecurity::UploadAllowlistPrefsKey);
    EXPECT_FALSE(UgcMapSecurity::IsHostAllowed("up.example.org"));
    EXPECT_TRUE(UgcMapSecurity::IsHostAllowed("d1.cloudfront.net"));
    EXPECT_TRUE(UgcMapSecurity::IsHostAllowed("cloudfront.net")) << "the bare suffix";
    EXPECT_TRUE(UgcMapSecurity::IsHostAllowed("Bucket.S3.AP-SOUTHEAST-1.amazonaws.com"));
    EXPECT_FALSE(UgcMapSecurity::IsHostAllowed("evilcloudfront.net"));
    EXPECT_FALSE(UgcMapSecurity::IsHostAllowed("localhost"));
    EXPECT_FALSE(UgcMapSecurity::IsKnownCdnHost(""));
    UgcMapSecurity::SetPreferenceStore(nullptr);
    EXPECT_TRUE(UgcMapSecurity::IsHostAllowed("d1.cloudfront.net")) << "no store: no lists";
}

TEST_F(UgcMapSecurityTest, PreflightCountsTwoMillionUnitsAndKeepsTheTextAsIs) {
    // Starts with a value so that the test can see a refusal clear it.
    std::optional<std::string> normalized = std::string("stale");
    EXPECT_EQ(UgcMapSecurity::PreflightValidateMapJson("", normalized), "empty mapJson");
    EXPECT_FALSE(normalized);

    // A space is one byte and one UTF-16 unit, so both counts agree and this text sits exactly on
    // the limit. It may still be refused, just not for its size.
    std::string exact(MapDocument::MaxJsonChars, ' ');
    EXPECT_NE(UgcMapSecurity::PreflightValidateMapJson(exact, normalized), "mapJson exceeds MaxJsonChars")
        << "exactly 2,000,000 goes on to parsing";
    std::string over(MapDocument::MaxJsonChars + 1, ' ');
    EXPECT_EQ(UgcMapSecurity::PreflightValidateMapJson(over, normalized), "mapJson exceeds MaxJsonChars");

    const std::string map = AuthoredKitchenMapJson();
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(UgcMapSecurity::PreflightValidateMapJson(map, normalized), std::nullopt);
    ASSERT_TRUE(normalized);
    EXPECT_EQ(*normalized, map);

    // This text parses but fails validation. The good map above had filled normalized, so the last
    // check also shows it is cleared again.
    const std::optional<std::string> invalid =
        UgcMapSecurity::PreflightValidateMapJson("{\"objects\":[],\"deliver_rule\":{\"rules\":[]}}", normalized);
    ASSERT_TRUE(invalid);
    // rfind with position 0 tests for a prefix; the validator's own messages after it are left
    // open.
    EXPECT_EQ(invalid->rfind("map failed validation: ", 0), 0u) << *invalid;
    EXPECT_FALSE(normalized);
}

TEST_F(UgcMapSecurityTest, DraftStripRewritesParseableTextsAndRefusesTheRest) {
    EXPECT_EQ(UgcMapSecurity::StripDraftMetadataFailClosed("").json, "");
    // Without the quoted key nothing is parsed, so even a text that is not JSON comes back as it
    // was.
    EXPECT_TRUE(UgcMapSecurity::StripDraftMetadataFailClosed("not json, no key").Ok());
    EXPECT_EQ(UgcMapSecurity::StripDraftMetadataFailClosed("not json, no key").json, "not json, no key");

    MapDocument doc = MapDocument::FromJson(AuthoredKitchenMapJson(), false);
    doc.draftId = "d-1";
    doc.draftTitle = "My draft";
    doc.draftUpdatedUnix = 1700000000;
    const std::string withDraft = doc.ToJson(false, true);
    // Makes sure the draft block is really there, or the strip below would pass without doing
    // anything.
    ASSERT_NE(withDraft.find("\"_draft\""), std::string::npos);
    const UgcMapSecurity::StripResult stripped = UgcMapSecurity::StripDraftMetadataFailClosed(withDraft);
    ASSERT_TRUE(stripped.Ok()) << stripped.error.value_or("");
    // The result equals the same document written without its draft, so nothing else was lost.
    EXPECT_EQ(stripped.json, doc.ToJson(false, false));
    EXPECT_EQ(stripped.json.find("_draft"), std::string::npos);

    // Cut off in the middle, so it fails the well-formedness check before the map reader sees it.
    const UgcMapSecurity::StripResult broken =
        UgcMapSecurity::StripDraftMetadataFailClosed("{\"_draft\":{\"id\":\"x\"}, \"objects\": [ {");
    EXPECT_FALSE(broken.Ok());
    EXPECT_TRUE(broken.json.empty()) << "never an empty map over the creator's map";
    EXPECT_NE(broken.json, UgcMapSecurity::EmptyMapDocument);
    EXPECT_EQ(*broken.error, "map with draft metadata does not parse: invalid mapJson");
    // Well-formed JSON that the map reader turns down: it passes the first check and is refused by
    // the second, with that reader's reason.
    const UgcMapSecurity::StripResult unknown =
        UgcMapSecurity::StripDraftMetadataFailClosed("{\"_draft\":{\"id\":\"x\"},\"name\":1}");
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(*unknown.error, "map with draft metadata does not parse: no recognized map keys");
}

TEST_F(UgcMapSecurityTest, AccessCheckDenialVariants) {
    // The URL cases below pass or fail by this one listed host.
    prefs.SetString(UgcMapSecurity::DownloadAllowlistPrefsKey, "storage.test");
    const std::string error = "boom";
    // The cast gives the null pointer a JSON type, since Evaluate is also called with
    // ordered_json.
    auto r = UgcNormalEndpointCapability::Evaluate(true, &error, static_cast<const json*>(nullptr));
    EXPECT_FALSE(r.Allowed);
    // A failed check refuses access without claiming a denial; the explicit flag is kept for
    // replies that say the map is not owned.
    EXPECT_FALSE(r.ExplicitlyDenied);
    EXPECT_EQ(r.Reason, "map access check failed: boom");
    EXPECT_EQ(UgcNormalEndpointCapability::Evaluate(true, nullptr, static_cast<const json*>(nullptr)).Reason,
              "map access check failed: unknown error");
    EXPECT_EQ(UgcNormalEndpointCapability::Evaluate(false, nullptr, static_cast<const json*>(nullptr)).Reason,
              "map access check returned no data");

    // The block wins even though the URL is https and on the listed host.
    const json blocked = {{"jsonUrlBlocked", true}, {"mapDownloadUrl", "https://storage.test/m.json"}};
    r = UgcNormalEndpointCapability::Evaluate(false, nullptr, &blocked);
    EXPECT_FALSE(r.Allowed);
    EXPECT_TRUE(r.ExplicitlyDenied);
    EXPECT_EQ(r.Reason, "paid map is not owned by this account");
    const json paid = {{"error", "PAID_MAP_NOT_OWNED"}};
    EXPECT_TRUE(UgcNormalEndpointCapability::Evaluate(false, nullptr, &paid).ExplicitlyDenied);
    // A null block flag does not block, and the blanks around the URL are trimmed.
    const json nullBlock = {{"json_url_blocked", nullptr}, {"mapDownloadUrl", " https://storage.test/m.json "}};
    EXPECT_TRUE(UgcNormalEndpointCapability::Evaluate(false, nullptr, &nullBlock).Allowed);

    // Wrong scheme, unlisted host, empty text and no URL at all share one reason, and none counts
    // as an explicit denial.
    for (const char* url : {"http://storage.test/m.json", "https://elsewhere.test/m.json", "", "not a url"}) {
        const json data = {{"mapDownloadUrl", url}};
        r = UgcNormalEndpointCapability::Evaluate(false, nullptr, &data);
        EXPECT_FALSE(r.Allowed) << url;
        EXPECT_FALSE(r.ExplicitlyDenied) << url;
        EXPECT_EQ(r.Reason, "secure map download URL is unavailable") << url;
    }
    // The URL may also sit in a nested map object, and a sub-domain of the listed host is enough.
    const nlohmann::ordered_json nested = {{"map", {{"url", "https://a.storage.test/x"}}}};
    EXPECT_TRUE(UgcNormalEndpointCapability::Evaluate(false, nullptr, &nested).Allowed);
}

TEST_F(UgcMapSecurityTest, DownloadUrlKeysInOrder) {
    // Each case below drops the key that won before, which shows the order: mapDownloadUrl,
    // mapUrl, json.url, map.url.
    const json all = {{"mapUrl", "b"}, {"mapDownloadUrl", "a"}, {"json", {{"url", "c"}}}};
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(&all), "a");
    const json second = {{"mapUrl", "b"}, {"json", {{"url", "c"}}}};
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(&second), "b");
    const json third = {{"json", {{"url", "c"}}}, {"map", {{"url", "d"}}}};
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(&third), "c");
    // A json value that is a string, not an object, is passed over and the search goes on to map.
    const json fourth = {{"json", "c"}, {"map", {{"url", "d"}}}};
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(&fourth), "d");
    const json none = {{"map", "d"}};
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(&none), "");
    EXPECT_EQ(UgcNormalEndpointCapability::ExtractNormalDownloadUrl(static_cast<const json*>(nullptr)), "");
}

TEST_F(UgcMapSecurityTest, PayloadVerificationNamesBothHashesAndRefusesAnEmptyRoomHash) {
    const UgcNormalEndpointCapabilityResult allowed{true, false, ""};
    const std::string map = AuthoredKitchenMapJson();
    // Hashed from the same text that is handed in as the payload, so the first call must match.
    const std::string hash = UgcPeerMapAgreement::ComputeContentHash(map);

    auto r = UgcNormalEndpointCapability::VerifyDownloadedPayload(allowed, &map, "", hash);
    EXPECT_TRUE(r.Allowed) << r.Reason;
    EXPECT_EQ(r.Json, map);
    EXPECT_EQ(r.ContentHash, hash);

    // A mismatch leaves both the text and the hash empty, so a caller cannot go on with the
    // refused payload.
    r = UgcNormalEndpointCapability::VerifyDownloadedPayload(allowed, &map, "", "0123456789abcdef");
    EXPECT_FALSE(r.Allowed);
    EXPECT_EQ(r.Reason, "room map hash mismatch downloaded='" + hash + "' expected='0123456789abcdef'");
    EXPECT_TRUE(r.Json.empty());
    EXPECT_TRUE(r.ContentHash.empty());

    // The payload is good here; a blank expected hash is refused rather than taken as "no check
    // wanted".
    for (const char* blank : {"", "   "}) {
        r = UgcNormalEndpointCapability::VerifyDownloadedPayload(allowed, &map, "", blank);
        EXPECT_FALSE(r.Allowed);
        EXPECT_EQ(r.Reason, "empty room map hash");
        EXPECT_TRUE(r.Json.empty());
    }

    const UgcNormalEndpointCapabilityResult denied{false, true, "paid map is not owned by this account"};
    // An earlier denial is passed through with its reason, ahead of any complaint about the absent
    // payload.
    r = UgcNormalEndpointCapability::VerifyDownloadedPayload(denied, nullptr, "", hash);
    EXPECT_FALSE(r.Allowed);
    EXPECT_TRUE(r.ExplicitlyDenied);
    EXPECT_EQ(r.Reason, denied.Reason);

    r = UgcNormalEndpointCapability::VerifyDownloadedPayload(allowed, nullptr, "download failed: x", hash);
    EXPECT_EQ(r.Reason, "map payload download failed: download failed: x");
    // No payload and no download error is treated like an empty text, so the reason comes from the
    // preflight check.
    r = UgcNormalEndpointCapability::VerifyDownloadedPayload(allowed, nullptr, "", hash);
    EXPECT_EQ(r.Reason, "map payload validation failed: empty mapJson");
}

TEST(UgcMapPreviewPolicy, PreviewUrlKeysAndBodyChain) {
    // A blank value does not count as found: previewDownloadUrl is skipped, and previewUrl wins
    // over preview_url and is trimmed.
    const json flat = {{"previewUrl", " b "}, {"previewDownloadUrl", "  "}, {"preview_url", "c"}};
    EXPECT_EQ(UgcMapPreviewPolicy::ExtractPreviewUrl(&flat), "b");
    // A preview that is plain text is passed over; the url inside the image object is taken.
    const json objects = {{"preview", "x"}, {"image", {{"url", "i"}}}};
    EXPECT_EQ(UgcMapPreviewPolicy::ExtractPreviewUrl(&objects), "i");
    const json nested = {{"body", {{"body", {{"preview", {{"url", "deep"}}}}}}}};
    EXPECT_EQ(UgcMapPreviewPolicy::ExtractPreviewUrl(&nested), "deep");
    // A body given as a string is not parsed, even when it holds JSON.
    const json bodyString = {{"body", "{\"previewUrl\":\"x\"}"}};
    EXPECT_EQ(UgcMapPreviewPolicy::ExtractPreviewUrl(&bodyString), "");
    EXPECT_EQ(UgcMapPreviewPolicy::ReadString(static_cast<const json*>(nullptr)), std::nullopt);
}

TEST(UgcMapPreviewPolicy, AReplyNestedOneHundredThousandDeepIsSearchedWithoutRecursion) {
    // Built from the inside out, so that building it needs no deep stack either.
    json reply = {{"previewUrl", "https://found.test/p.png"}};
    for (int i = 0; i < 100000; ++i) {
        json outer = json::object();
        // Moving keeps each step cheap; a copy would walk the whole chain built so far on each of
        // the 100,000 rounds.
        outer["body"] = std::move(reply);
        reply = std::move(outer);
    }
    EXPECT_EQ(UgcMapPreviewPolicy::ExtractPreviewUrl(&reply), "https://found.test/p.png");
}

TEST(UgcMapPreviewPolicy, UrlAndRedirectChecks) {
    const auto allow = [](std::string_view host) { return host == "cdn.test"; };
    std::optional<Platform::Uri::Uri> uri;
    std::string error;
    EXPECT_TRUE(UgcMapPreviewPolicy::TryValidateDownloadUrl(" https://cdn.test/p.png?sig=1 ", allow, uri, error));
    ASSERT_TRUE(uri);
    EXPECT_TRUE(error.empty());
    // Kept as the base for the redirects, because the refused URLs below reset uri.
    const auto current = uri;
    struct Case {
        const char* url;
        const char* error;
    };
    // The scheme is checked before the host. Capital HTTPS passes that step, so the last row fails
    // on its host instead.
    const Case urls[] = {
        {"", "preview download URL must be https"},
        {"http://cdn.test/p.png", "preview download URL must be https"},
        {"/relative.png", "preview download URL must be https"},
        {"HTTPS://other.test/p.png", "download host not in allowlist: other.test"},
    };
    for (const Case& c : urls) {
        EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateDownloadUrl(c.url, allow, uri, error)) << c.url;
        EXPECT_EQ(error, c.error) << c.url;
        EXPECT_FALSE(uri);
    }
    // Without a host rule no host is allowed.
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateDownloadUrl("https://cdn.test/p", nullptr, uri, error));
    EXPECT_EQ(error, "download host not in allowlist: cdn.test");

    std::optional<Platform::Uri::Uri> next;
    // A relative Location is resolved against the current URL: /other.png replaces /p.png and the
    // old query goes.
    EXPECT_TRUE(UgcMapPreviewPolicy::TryResolveRedirect(current, " /other.png ", allow, next, error));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ToString(), "https://cdn.test/other.png");
    EXPECT_FALSE(UgcMapPreviewPolicy::TryResolveRedirect(current, "  ", allow, next, error));
    EXPECT_EQ(error, "redirect without Location");
    // A relative target cannot be resolved without a current URL.
    EXPECT_FALSE(UgcMapPreviewPolicy::TryResolveRedirect(std::nullopt, "/x", allow, next, error));
    EXPECT_EQ(error, "invalid redirect Location");
    // A redirect target must pass the same scheme and host checks as the first URL.
    EXPECT_FALSE(UgcMapPreviewPolicy::TryResolveRedirect(current, "http://cdn.test/x", allow, next, error));
    EXPECT_EQ(error, "preview download URL must be https");
    EXPECT_FALSE(UgcMapPreviewPolicy::TryResolveRedirect(current, "https://evil.test/x", allow, next, error));
    EXPECT_EQ(error, "download host not in allowlist: evil.test");
}

TEST(UgcMapPreviewPolicy, SizeLimits) {
    std::string error;
    // The announced length alone is enough to refuse, although the body is just 10 bytes.
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateBodySize("9000000", 10, error));
    EXPECT_EQ(error, "preview Content-Length exceeds max");
    // A length that is not a number is ignored and the real body size decides.
    EXPECT_TRUE(UgcMapPreviewPolicy::TryValidateBodySize("lots", 10, error));
    // The limit is inclusive: 8 * 1024 * 1024 = 8388608 bytes pass and one more does not.
    EXPECT_TRUE(UgcMapPreviewPolicy::TryValidateBodySize("", 8388608, error));
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateBodySize("", 8388609, error));
    EXPECT_EQ(error, "preview body exceeds max");
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateBodySize("0", 0, error));
    EXPECT_EQ(error, "empty preview body");

    EXPECT_TRUE(UgcMapPreviewPolicy::TryValidateDimensions(4096, 4096, error));
    // Each side is held to 4096 by itself, so a 4097 by 1 strip is refused despite its few pixels.
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateDimensions(4097, 1, error));
    EXPECT_EQ(error, "preview dimensions exceed max");
    EXPECT_FALSE(UgcMapPreviewPolicy::TryValidateDimensions(0, 5, error));
    EXPECT_EQ(error, "preview image decode failed");
}

TEST(UgcMapPreviewPolicy, RequestCurrency) {
    // Ids match after trimming and ignoring case; the two numbers must also be equal and the last
    // flag false.
    EXPECT_TRUE(UgcMapPreviewPolicy::IsRequestCurrent("  Map-AB ", "map-ab", 3, 3, false));
    EXPECT_FALSE(UgcMapPreviewPolicy::IsRequestCurrent("map-ab", "map-ab", 2, 3, false));
    EXPECT_FALSE(UgcMapPreviewPolicy::IsRequestCurrent("map-ab", "map-ab", 3, 3, true));
    // Two blank ids are equal but name no map, so the request does not count as current.
    EXPECT_FALSE(UgcMapPreviewPolicy::IsRequestCurrent("  ", "  ", 3, 3, false));
    EXPECT_FALSE(UgcMapPreviewPolicy::IsRequestCurrent("map-ab", "map-ac", 3, 3, false));
}

TEST(UgcMapPreviewPolicy, RedactionHidesTheQuery) {
    // The text after the question mark is replaced, while the mark stays to show that there was a
    // query.
    EXPECT_EQ(UgcMapPreviewPolicy::RedactQuery("https://h/p?sig=abc"), "https://h/p?[redacted]");
    EXPECT_EQ(UgcMapPreviewPolicy::RedactQuery("https://h/p"), "https://h/p");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
