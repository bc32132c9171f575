#pragma once

#include <stdexcept>

namespace Platform::Async {

// Thrown into an awaiting caller when the operation it waited for was
// cancelled. A task that ends with it counts as cancelled, not faulted.
class CanceledError : public std::runtime_error {
public:
    CanceledError() : std::runtime_error("the operation was cancelled") {}
    explicit CanceledError(const char* what) : std::runtime_error(what) {}
};

}  // namespace Platform::Async
