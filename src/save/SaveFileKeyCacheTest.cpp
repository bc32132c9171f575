#include "save/SaveFileKeyCache.h"

#include <gtest/gtest.h>

#include "save/SaveKeys.h"

namespace Hobnook::Save {
namespace {

TEST(SaveFileKeyCache, DerivesOncePerDeviceTextAndPepper) {
    SaveFileKeyCache cache;
    const auto first = cache.KeyFor("device-1", "pepper");
    EXPECT_EQ(first, SaveKeys::FileKey("device-1", "pepper"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cache.KeyFor("device-1", "pepper"), first);
    }
    EXPECT_EQ(cache.Derivations(), 1);

    struct Case {
        const char* deviceText;
        const char* pepper;
    };
    // Each differs from the one before it, so each derives afresh; "device-1|pepper"
    // joined the other way round must not be taken for the same inputs.
    const Case cases[] = {{"device-2", "pepper"},
                          {"device-2", "salt"},
                          {"device-1|", "pepper"},
                          {"device-1", "|pepper"},
                          {"device-1", "pepper"}};
    int derivations = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(cache.KeyFor(c.deviceText, c.pepper), SaveKeys::FileKey(c.deviceText, c.pepper))
            << c.deviceText << " / " << c.pepper;
        EXPECT_EQ(cache.Derivations(), ++derivations) << c.deviceText << " / " << c.pepper;
    }

    cache.Clear();
    EXPECT_EQ(cache.KeyFor("device-1", "pepper"), first);
    EXPECT_EQ(cache.Derivations(), derivations + 1) << "a cleared cache derives again";
}

}  // namespace
}  // namespace Hobnook::Save
