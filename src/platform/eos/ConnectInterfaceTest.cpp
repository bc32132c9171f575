/*
 * Runs the login paths end to end on test devices: from an unknown device to a stable product
 * user, and from a developer account through its access token. The helpers start one operation,
 * tick the devices until its callback has run and return the answer, so the tests read as a
 * sequence of steps. The order matters, because each step depends on what the earlier ones left in
 * the backend.
 */
#include "platform/eos/ConnectInterface.h"

#include <gtest/gtest.h>

#include "platform/eos/EosTestDevices.h"

namespace Platform::Eos {
namespace {

struct LoginStep {
    Result ResultCode = Result::UnexpectedError;
    ProductUserId User;
    std::string ContinuanceToken;
};

// The default options carry the device-id credential type and no display name, so a call without
// options is a plain device login.
LoginStep Login(EosTestDevices& devices, PlatformInterface& platform,
                const ConnectLoginOptions& options = {}) {
    LoginStep step;
    bool done = false;
    platform.GetConnectInterface().Login(options, [&](const ConnectLoginCallbackInfo& info) {
        step = {info.ResultCode, info.LocalUserId, info.ContinuanceToken};
        done = true;
    });
    // The answer has to come during a later tick, so nothing may have arrived when Login returns.
    EXPECT_FALSE(done) << "a callback ran inside the call";
    EXPECT_TRUE(devices.TickUntil([&] { return done; }));
    return step;
}

Result CreateDeviceId(EosTestDevices& devices, PlatformInterface& platform) {
    // Starts as an error, so that a callback that never runs cannot pass for a success.
    Result result = Result::UnexpectedError;
    bool done = false;
    platform.GetConnectInterface().CreateDeviceId({"phone"}, [&](const CreateDeviceIdCallbackInfo& info) {
        result = info.ResultCode;
        done = true;
    });
    EXPECT_TRUE(devices.TickUntil([&] { return done; }));
    return result;
}

TEST(ConnectInterface, DeviceLoginRoadEndsInOneStableUser) {
    EosTestDevices devices;
    PlatformInterface& platform = *devices.AddDevice("device-a").Platform;
    ConnectInterface& connect = platform.GetConnectInterface();

    // An unregistered device gets NotFound. Registering it is then possible once, and the second
    // attempt is refused as a duplicate.
    EXPECT_EQ(Login(devices, platform).ResultCode, Result::NotFound);
    EXPECT_EQ(CreateDeviceId(devices, platform), Result::Success);
    EXPECT_EQ(CreateDeviceId(devices, platform), Result::DuplicateNotAllowed);

    const LoginStep needsUser = Login(devices, platform);
    EXPECT_EQ(needsUser.ResultCode, Result::InvalidUser);
    EXPECT_FALSE(needsUser.ContinuanceToken.empty());
    // The InvalidUser answer must not list anybody: index 0 is still out of range and gives an
    // invalid id.
    EXPECT_FALSE(connect.GetLoggedInUserByIndex(0).IsValid());

    ProductUserId created;
    bool done = false;
    connect.CreateUser({needsUser.ContinuanceToken}, [&](const CreateUserCallbackInfo& info) {
        EXPECT_EQ(info.ResultCode, Result::Success);
        created = info.LocalUserId;
        done = true;
    });
    // Stops the test here on a timeout, since the checks below mean nothing without a created
    // user.
    ASSERT_TRUE(devices.TickUntil([&] { return done; }));
    ASSERT_TRUE(created.IsValid());
    EXPECT_EQ(connect.GetLoggedInUserByIndex(0), created);
    EXPECT_EQ(connect.GetLoginStatus(created), LoginStatus::LoggedIn);

    // The continuance token is single-use; the next login finds the user.
    done = false;
    // Starts as the wrong answer, so the check below holds just when the callback has replaced it.
    Result reuse = Result::Success;
    connect.CreateUser({needsUser.ContinuanceToken}, [&](const CreateUserCallbackInfo& info) {
        reuse = info.ResultCode;
        done = true;
    });
    ASSERT_TRUE(devices.TickUntil([&] { return done; }));
    EXPECT_EQ(reuse, Result::InvalidParameters);
    // Adding the same device name again must lead to the same user, which shows that the account
    // hangs on the device and not on one platform object.
    const LoginStep again = Login(devices, *devices.AddDevice("device-a").Platform);
    EXPECT_EQ(again.ResultCode, Result::Success);
    EXPECT_EQ(again.User, created);
}

TEST(ConnectInterface, DeveloperAccountLogsInThroughItsAccessToken) {
    EosTestDevices devices;
    PlatformInterface& platform = *devices.AddDevice("dev-machine").Platform;

    EpicAccountId account;
    bool done = false;
    platform.GetAuthInterface().Login(
        {{"localhost:6547", "Cook1", LoginCredentialType::Developer}, AuthScopeFlags::NoFlags},
        [&](const AuthLoginCallbackInfo& info) {
            EXPECT_EQ(info.ResultCode, Result::Success);
            account = info.LocalUserId;
            done = true;
        });
    ASSERT_TRUE(devices.TickUntil([&] { return done; }));
    const CopyUserAuthTokenResult token = platform.GetAuthInterface().CopyUserAuthToken(account);
    ASSERT_EQ(token.ResultCode, Result::Success);
    // An empty account id is refused as a bad parameter, even though a token is held.
    EXPECT_EQ(platform.GetAuthInterface().CopyUserAuthToken(EpicAccountId()).ResultCode,
              Result::InvalidParameters);

    ConnectLoginOptions epic;
    epic.Credentials = {token.Token->AccessToken, ExternalCredentialType::Epic};
    const LoginStep first = Login(devices, platform, epic);
    // InvalidUser means that the token was accepted and just the product user is missing; the
    // made-up token below gets InvalidAuth instead.
    EXPECT_EQ(first.ResultCode, Result::InvalidUser);

    ConnectLoginOptions forged;
    forged.Credentials = {"not-a-token", ExternalCredentialType::Epic};
    EXPECT_EQ(Login(devices, platform, forged).ResultCode, Result::InvalidAuth);
}

}  // namespace
}  // namespace Platform::Eos
