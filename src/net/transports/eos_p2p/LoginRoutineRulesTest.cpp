/*
 * Checks the login rules with tables and without contacting any service. The first test goes from
 * credential numbers to routines. The second checks the display-name rule through
 * ConnectLogin::OptionsFor, so the rule and the options built from it are covered together, and
 * ends with one device model text.
 */
#include "net/transports/eos_p2p/LoginRoutineRules.h"

#include <gtest/gtest.h>

#include "net/transports/eos_p2p/ConnectLogin.h"

namespace Hobnook::Net::Transports {
namespace {

using Platform::Eos::ExternalCredentialType;
using Platform::Eos::LoginCredentialType;

TEST(LoginRoutineRules, CredentialTypePicksTheRoutine) {
    struct Case {
        // Kept as a plain int so that the table can also hold numbers outside the enum.
        int type;
        std::optional<LoginRoutine> routine;
    };
    // The last two rows, -1 and 8, must match no case in RoutineFor and come back empty.
    const Case cases[] = {
        {static_cast<int>(LoginCredentialType::Password), LoginRoutine::Direct},
        {static_cast<int>(LoginCredentialType::ExchangeCode), LoginRoutine::Direct},
        {static_cast<int>(LoginCredentialType::PersistentAuth), LoginRoutine::Direct},
        {static_cast<int>(LoginCredentialType::DeviceCode), LoginRoutine::DeviceId},
        {static_cast<int>(LoginCredentialType::Developer), LoginRoutine::Developer},
        {static_cast<int>(LoginCredentialType::RefreshToken), LoginRoutine::Direct},
        {static_cast<int>(LoginCredentialType::AccountPortal), LoginRoutine::Direct},
        {static_cast<int>(LoginCredentialType::ExternalAuth), LoginRoutine::Direct},
        {-1, std::nullopt},
        {8, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginRoutineRules::RoutineFor(static_cast<LoginCredentialType>(c.type)), c.routine)
            << "type " << c.type;
    }
}

TEST(LoginRoutineRules, OnlyEpicCredentialsGoWithoutOurDisplayName) {
    struct Case {
        ExternalCredentialType type;
        bool sendsName;
    };
    const Case cases[] = {
        {ExternalCredentialType::Epic, false},
        {ExternalCredentialType::EpicIdToken, false},
        {ExternalCredentialType::DeviceidAccessToken, true},
        {ExternalCredentialType::SteamAppTicket, true},
        {ExternalCredentialType::OpenidAccessToken, true},
    };
    for (const Case& c : cases) {
        const auto options = ConnectLogin::OptionsFor("token", c.type, "Chef");
        // Stops the test on a mismatch, because the next check reads through the optional.
        ASSERT_EQ(options.UserLoginInfo.has_value(), c.sendsName) << "type " << static_cast<int>(c.type);
        if (c.sendsName) {
            EXPECT_EQ(options.UserLoginInfo->DisplayName, "Chef");
        }
        // Token and type must arrive unchanged whether or not a name is sent.
        EXPECT_EQ(options.Credentials.Token, "token");
        EXPECT_EQ(options.Credentials.Type, c.type);
    }
    // Pins the order of the parts: with model and name swapped the text would start with "Hobnook
    // headless headless".
    EXPECT_EQ(LoginRoutineRules::DeviceModel("headless", "Hobnook headless", "Desktop", "Linux 6.1"),
              "headless Hobnook headless Desktop Linux 6.1");
}

}  // namespace
}  // namespace Hobnook::Net::Transports
