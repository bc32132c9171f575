/*
 * Exercises the URI parser, the resolver, the loopback check and the query removal, mostly through
 * tables of cases. Each table loop adds the input text to its failure messages, so a failing row
 * can be told from the others.
 */
#include "platform/uri/Uri.h"

#include <gtest/gtest.h>

namespace Platform::Uri {
namespace {

TEST(Uri, ParsesAbsoluteUrisIntoTheirParts) {
    struct Case {
        std::string text;
        std::string scheme;
        std::string host;
        int port;
        std::string path;
        std::string query;
    };
    // The rows cover lower-casing of scheme and host, default against explicit ports, the "/" that
    // stands in for a missing path, and an IPv6 host losing its brackets.
    const Case cases[] = {
        {"https://Maps.Example.com/v1/map.json?sig=abc&x=1", "https", "maps.example.com", 443, "/v1/map.json",
         "sig=abc&x=1"},
        {"HTTP://127.0.0.1:8080", "http", "127.0.0.1", 8080, "/", ""},
        {"wss://game.example.org/socket?token=t", "wss", "game.example.org", 443, "/socket", "token=t"},
        {"http://[::1]:9000/a", "http", "::1", 9000, "/a", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Uri> uri = Uri::Parse(c.text);
        // ASSERT leaves the test here, since the checks below dereference the optional.
        ASSERT_TRUE(uri.has_value()) << c.text;
        EXPECT_EQ(uri->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(uri->Host(), c.host) << c.text;
        EXPECT_EQ(uri->Port(), c.port) << c.text;
        EXPECT_EQ(uri->Path(), c.path) << c.text;
        EXPECT_EQ(uri->Query(), c.query) << c.text;
    }
}

TEST(Uri, RefusesWhatIsNotAnAbsoluteUri) {
    for (const char* text : {"", "/relative/path", "maps.example.com/x", "https://", "https://exa mple.com/",
                             "https://example.com/\r\nHost: evil", "not a url"}) {
        EXPECT_FALSE(Uri::Parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(Uri, ResolvesLocationAgainstTheBase) {
    const Uri base = Uri::Parse("https://cdn.example.com/maps/v1/list?page=2").value();
    struct Case {
        std::string location;
        std::string resolved;
    };
    // "file.bin?sig=1" replaces the last segment "list" and drops the base's "page=2". "../up"
    // also climbs out of "v1", giving "/maps/up", while "//other.example.com/p" takes only the
    // scheme from the base.
    const Case cases[] = {
        {"/other/file.bin", "https://cdn.example.com/other/file.bin"},
        {"file.bin?sig=1", "https://cdn.example.com/maps/v1/file.bin?sig=1"},
        {"../up", "https://cdn.example.com/maps/up"},
        {"https://storage.example.net/b?X-Sig=9", "https://storage.example.net/b?X-Sig=9"},
        {"//other.example.com/p", "https://other.example.com/p"},
    };
    for (const Case& c : cases) {
        const std::optional<Uri> resolved = Uri::Resolve(base, c.location);
        ASSERT_TRUE(resolved.has_value()) << c.location;
        EXPECT_EQ(resolved->ToString(), c.resolved) << c.location;
    }
    // An empty reference is refused and does not resolve to the base itself.
    EXPECT_FALSE(Uri::Resolve(base, "").has_value());
    EXPECT_FALSE(Uri::Resolve(base, "/a\nb").has_value());
}

TEST(Uri, LoopbackHostsAndQueryFreeTexts) {
    struct Case {
        std::string text;
        bool loopback;
    };
    // The false rows include names that merely begin with a loopback host: "localhost.example.com"
    // fails the exact comparison, and "127.0.0.1.evil.com" fails at its first letter.
    const Case cases[] = {{"http://localhost:1/", true},
                          {"http://127.0.0.1/", true},
                          {"http://127.5.6.7/", true},
                          {"http://[::1]/", true},
                          {"http://127.0.0.1.evil.com/", false},
                          {"http://10.0.0.1/", false},
                          {"http://localhost.example.com/", false}};
    for (const Case& c : cases) {
        // The optional is dereferenced unchecked, so each row's text must be one that Parse
        // accepts.
        EXPECT_EQ(Uri::Parse(c.text)->IsLoopbackHost(), c.loopback) << c.text;
    }
    // The cut falls at the "?", which takes the fragment behind it away too.
    EXPECT_EQ(Uri::Parse("https://s.example.com/put?X-Amz-Signature=secret#frag")->ToStringWithoutQuery(),
              "https://s.example.com/put");
}

TEST(Uri, RemoveQueryFromTextStripsTheSecretPart) {
    const std::string url = "https://s.example.com/put?X-Amz-Signature=secret&t=2";
    const std::string message =
        "Failed for https://s.example.com/put?X-Amz-Signature=secret&t=2 after 3 tries";
    const std::string cleaned = RemoveQueryFromText(message, url);
    // Two checks belong together: the secret must go, and the address before it must stay
    // readable.
    EXPECT_EQ(cleaned.find("secret"), std::string::npos);
    EXPECT_NE(cleaned.find("https://s.example.com/put"), std::string::npos);
    // This text lacks "&t=2", so the search for the whole query finds nothing and the pass over
    // "?" runs has to remove it.
    EXPECT_EQ(RemoveQueryFromText("partial '?X-Amz-Signature=secret' seen", url).find("secret"),
              std::string::npos);
    EXPECT_EQ(RemoveQueryFromText("Could not resolve host", url), "Could not resolve host");
}

}  // namespace
}  // namespace Platform::Uri
