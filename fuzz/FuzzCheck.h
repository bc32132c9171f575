#pragma once

#include <cstdio>
#include <cstdlib>

namespace Hobnook::Fuzz {

// A property that a reader broke. It names the property and aborts, so that libFuzzer keeps the
// input as a crash and the replay test fails on it.
[[noreturn]] inline void Fail(const char* property) {
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

inline void Check(bool holds, const char* property) {
    if (!holds) {
        Fail(property);
    }
}

}  // namespace Hobnook::Fuzz
