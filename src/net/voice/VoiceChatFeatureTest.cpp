/*
 * Walks the process-wide voice switch through its states in one test, with a reset first and last
 * because the flags are static and outlive the test.
 */
#include "net/voice/VoiceChatFeature.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {
namespace {

TEST(VoiceChatFeature, ShipKillSwitchOverridesTheSwitchUntilReset) {
    VoiceChatFeature::ResetStatics();
    EXPECT_TRUE(VoiceChatFeature::Enabled()) << "voice starts enabled";

    Platform::Engine::LogCapture log;
    VoiceChatFeature::DisableForShip("store review");
    EXPECT_FALSE(VoiceChatFeature::Enabled());
    EXPECT_TRUE(VoiceChatFeature::IsShipForcedOff());
    EXPECT_TRUE(log.Contains("[Voice] ship kill-switch ON reason=store review"));

    // This sets the plain flag back to true, but the forced-off flag still stands, so Enabled()
    // works out as true && !true, which is false.
    VoiceChatFeature::SetEnabled(true);
    EXPECT_FALSE(VoiceChatFeature::Enabled()) << "the kill-switch wins over the switch";

    VoiceChatFeature::ClearShipForceForTests();
    EXPECT_TRUE(VoiceChatFeature::Enabled());
    VoiceChatFeature::SetEnabled(false);
    EXPECT_FALSE(VoiceChatFeature::Enabled());
    VoiceChatFeature::ResetStatics();
    EXPECT_TRUE(VoiceChatFeature::Enabled());
}

}  // namespace
}  // namespace Hobnook::Net::Voice
