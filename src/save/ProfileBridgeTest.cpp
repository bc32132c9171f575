/*
 * Checks that blank text and "null", in several letter cases and with padding, count as unset.
 */
#include "save/ProfileBridge.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(ProfileBridge, BlankOrTheNullTextIsUnset) {
    struct Case {
        const char* value;
        bool unset;
    };
    // Near misses such as "nulls" and "nul" show that the whole trimmed text must match, not a
    // prefix.
    const Case cases[] = {
        {"", true},       {"   ", true},           {"null", true},     {"NULL", true},   {"Null", true},
        {" null ", true}, {"nulls", false},        {"nullx", false},   {"null1", false}, {"nul", false},
        {"u_123", false}, {"duck.default", false}, {"\tnull\n", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileBridge::IsUnset(c.value), c.unset) << "'" << c.value << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Save
