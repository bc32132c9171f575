#pragma once

#include <cstddef>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskHandle.h"

namespace Platform::Async {

// Ends with the index of the first of the tasks to end, whether it
// succeeded, failed or was cancelled; it never fails itself. The others run
// on and their late results are simply not looked at. An empty list fails
// with std::invalid_argument.
Task<std::size_t> WhenAny(const std::vector<TaskHandle>& tasks);

}  // namespace Platform::Async
