/*
 * Checks that a review request returns false and logs a warning; the capture has to exist before
 * the call.
 */
#include "shell/ReviewRequestService.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace Hobnook::Core {
namespace {

TEST(ReviewRequestService, ReportsThatNoPromptWasShown) {
    Platform::Engine::LogCapture log;
    EXPECT_FALSE(ReviewRequestService::RequestReview());
    EXPECT_TRUE(log.Contains("Native in-app review is unavailable", Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::Core
