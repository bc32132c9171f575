#pragma once

#include <cstdint>

namespace Plumwise::Performance {

// What a resettable collection pool does with a collection once its elements are reset.
enum class PoolReturnType : std::int32_t {
    // The collection stays with the caller, elements and all.
    None = 0,
    // The collection goes back to its plain pool, which clears and stores it.
    Return = 1,
};

}  // namespace Plumwise::Performance
