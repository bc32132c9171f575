/*
 * Runs CompositeFormatter::Format over two tables: templates that must fill to an exact text, and
 * templates that must throw FormatError. Each case owns its arguments in a vector, which converts
 * to the span that Format takes. The template is printed when a row fails, so the broken case can
 * be told from the others in its loop.
 */
#include "core/CompositeFormatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Hobnook::Core {
namespace {

TEST(CompositeFormatter, FillsPlaceholdersWithTheirSpecifiers) {
    struct Case {
        const char* pattern;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Several rows sit on rounding edges: 2.5 with F0 gives 3 and 0.125 with F2 gives 0.13,
    // because halves go away from zero. With F1, -0.04 rounds to zero and must lose its sign, and
    // 9.96 with 0.# carries into 10 and drops the empty decimal.
    const Case cases[] = {
        {"Stars: {0}/3", {2}, "Stars: 2/3"},
        {"{1} then {0}", {"a", "b"}, "b then a"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F1}", {1.25}, "1.3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F2}", {7}, "7.00"},
        {"{0:00}:{1:00}", {3, 7}, "03:07"},
        {"{0:00}", {125}, "125"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:0.##}", {3.14159}, "3.14"},
        {"{0:0.#}", {9.96}, "10"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{2:0}Hz", {0, 0, 59.7}, "60Hz"},
        {"{0:D3}", {7}, "007"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N1}", {-1234.56}, "-1,234.6"},
        {"{0:P0}", {0.5}, "50 %"},
        {"{0:X4}", {255}, "00FF"},
        {"[{0,4}]", {7}, "[   7]"},
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"{0:F1}", {"text"}, "text"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"{0}", {0.1}, "0.1"},
        {"{0:F0}", {999.5}, "1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormatter::Format(c.pattern, c.args), c.expected) << c.pattern;
    }
}

TEST(CompositeFormatter, RefusesMalformedTemplates) {
    struct Case {
        const char* pattern;
        std::vector<FormatArg> args;
    };
    // Each row has exactly one argument, so {1} is just past the end. D2 is refused here because
    // 1.5 is real; the table above accepts it for -5.
    const Case cases[] = {
        {"{1}", {5}},       // index beyond the arguments
        {"{0", {5}},        // unclosed
        {"}", {5}},         // lone closing brace
        {"{x}", {5}},       // no index
        {"{0:D2}", {1.5}},  // integer format of a real number
        {"{0:Q}", {5}},     // unknown format
        {"{0:F999}", {5}},  // absurd precision
        {"{0,x}", {5}},     // bad alignment
    };
    for (const Case& c : cases) {
        EXPECT_THROW(CompositeFormatter::Format(c.pattern, c.args), FormatError) << c.pattern;
    }
}

}  // namespace
}  // namespace Hobnook::Core
