/*
 * Answers a rating request with a logged warning and false, without trying any native prompt.
 */
#include "shell/ReviewRequestService.h"

#include "platform/engine/Log.h"

namespace Hobnook::Core {

bool ReviewRequestService::RequestReview() {
    Platform::Engine::Log::Warning(
        "[ReviewRequestService] Native in-app review is unavailable in this build; the store page is not opened.");
    return false;
}

}  // namespace Hobnook::Core
