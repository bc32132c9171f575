/*
 * Checks the URL rules and the redirect tables without any network. Each test walks a table of
 * cases and prints the failing URL or status.
 */
#include "platform/http/HttpUrlRules.h"

#include <gtest/gtest.h>

namespace Platform::Http {
namespace {

TEST(HttpUrlRules, HttpsAnywhereClearTextOnlyToLoopback) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The refused cases include near misses: 127.0.0.1.example.com only starts like a loopback
    // address, ftp is refused even to loopback, and "//api.example.com/" has no scheme, so it is
    // not absolute.
    const Case cases[] = {
        {"https://api.example.com/prod", true},
        {"http://127.0.0.1:8080/dev", true},
        {"http://localhost:3000/", true},
        {"http://[::1]:9/", true},
        {"http://api.example.com/prod", false},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"//api.example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!HttpUrlRules::RefusalReason(c.url).has_value(), c.allowed) << c.url;
    }
}

TEST(HttpUrlRules, RedirectStatusesAndMethods) {
    struct Case {
        int status;
        HttpMethod before;
        HttpMethod after;
    };
    // PUT shows the difference between the statuses: 302 leaves it alone, because only POST is
    // rewritten there, while 303 turns it into GET.
    const Case cases[] = {
        {301, HttpMethod::Post, HttpMethod::Get},  {302, HttpMethod::Post, HttpMethod::Get},
        {302, HttpMethod::Put, HttpMethod::Put},   {303, HttpMethod::Put, HttpMethod::Get},
        {307, HttpMethod::Post, HttpMethod::Post}, {308, HttpMethod::Put, HttpMethod::Put},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HttpUrlRules::IsRedirectStatus(c.status)) << c.status;
        EXPECT_EQ(HttpUrlRules::MethodAfterRedirect(c.status, c.before), c.after) << c.status;
    }
    // 300, 304 and 305 are in the 3xx range but are not followed, so a plain range check would
    // fail here.
    for (int status : {200, 204, 300, 304, 305, 400}) {
        EXPECT_FALSE(HttpUrlRules::IsRedirectStatus(status)) << status;
    }
}

}  // namespace
}  // namespace Platform::Http
