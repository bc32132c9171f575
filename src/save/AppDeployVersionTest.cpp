/*
 * Tables of inputs pin down when an update is forced and which link is offered.
 */
#include "save/AppDeployVersion.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(AppDeployVersion, OnlyAStrictlyNewerServerBundleForcesAnUpdate) {
    struct Case {
        int local;
        int server;
        bool forced;
    };
    // Equal builds do not force an update, and neither does a server number of zero or below.
    const Case cases[] = {
        {34, 34, false}, {34, 35, true}, {34, 0, false}, {34, 33, false}, {34, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDeployVersion::RequiresForceUpdate(c.local, c.server), c.forced)
            << "local " << c.local << " server " << c.server;
    }
    // Repeats the constant on purpose, so raising LocalBundle means changing this number too.
    EXPECT_EQ(AppDeployVersion::ResolveLocalBundle(), 34);
}

TEST(AppDeployVersion, UpdateLinkFallsBackWhenTheServerLinkIsBlank) {
    struct Case {
        const char* serverLink;
        const char* fallback;
        const char* link;
    };
    // Trimming covers tabs as well as spaces. When both links are blank the result is empty, so
    // callers must expect that.
    const Case cases[] = {
        {"  https://example.test/app \t", "store", "https://example.test/app"},
        {"https://example.test/app", "", "https://example.test/app"},
        {"   ", "store", "store"},
        {"", "store", "store"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDeployVersion::ResolveUpdateLink(c.serverLink, c.fallback), c.link)
            << "server link '" << c.serverLink << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Save
