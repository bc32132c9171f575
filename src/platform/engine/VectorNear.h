#pragma once

// Test-only: compares vectors within a tolerance and names both sides when
// they differ. Header-only so that the library itself never carries gtest.

#include <gtest/gtest.h>

#include "platform/engine/Vector3.h"

namespace Platform::Engine::Testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

}  // namespace Platform::Engine::Testing
