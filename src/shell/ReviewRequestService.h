#pragma once

namespace Hobnook::Core {

// Asks the platform for the store's in-app rating prompt. This build has no
// native review support: the request logs that and reports false, which
// callers read as "no prompt was shown". The store page is never opened
// instead.
class ReviewRequestService {
public:
    static bool RequestReview();
};

}  // namespace Hobnook::Core
