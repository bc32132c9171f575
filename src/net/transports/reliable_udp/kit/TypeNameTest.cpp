/*
 * Checks short names for templates, nested classes and plain types, then the names TypeName::Of
 * gives real types, both from its fixed list and by demangling.
 */
#include "net/transports/reliable_udp/kit/TypeName.h"

#include <gtest/gtest.h>

namespace Plumwise::Logging {
namespace {

TEST(TypeName, ShortNamesFollowTheRuntimeConvention) {
    // "a::Outer<int>::Inner" expects no arity, because the argument list belongs to an earlier
    // segment than the last.
    const std::pair<const char*, const char*> cases[] = {
        {"Plumwise::Types::RingBuffer<int>", "RingBuffer`1"},
        {"a::Map<int, b::Pair<x, y> >", "Map`2"},
        {"a::Outer<int>::Inner", "Inner"},
        {"Plain", "Plain"},
        {"ns::Plain", "Plain"},
    };
    for (const auto& [demangled, name] : cases) {
        EXPECT_EQ(TypeName::ShortName(demangled), name) << demangled;
    }
    EXPECT_EQ(TypeName::Of<int>().Name(), "Int32");
    EXPECT_EQ(TypeName::Of<std::uint16_t>().Name(), "UInt16");
    EXPECT_EQ(TypeName::Of<std::string>().Name(), "String");
    EXPECT_EQ(TypeName::Of<TypeName>().Name(), "TypeName");
    EXPECT_EQ(TypeName::Of<TypeName>().FullName(), "Plumwise::Logging::TypeName");
}

}  // namespace
}  // namespace Plumwise::Logging
