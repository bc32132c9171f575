/*
 * Finds the product user id for this device, logging in only when nobody is logged in yet.
 * LoginAsync first asks LoggedInUser, and on an invalid answer runs DeviceLoginAsync in a race
 * with the watchdog. Each failure ends in a default PlayerId instead of an error code, so callers
 * must test IsValid before they use the result.
 */
#include "net/session/ProductLogin.h"

#include <vector>

#include "net/session/WatchdogRace.h"
#include "platform/engine/Log.h"
#include "platform/eos/EosTasks.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::Net::Session {

namespace {

using Platform::Eos::EosTasks;
using Platform::Eos::Result;

Platform::Async::Task<Lobby::PlayerId> DeviceLoginAsync(Platform::Eos::PlatformInterface& platform) {
    Platform::Eos::ConnectInterface& connect = platform.GetConnectInterface();
    const Platform::Eos::ConnectLoginOptions loginOptions{};
    Platform::Eos::ConnectLoginCallbackInfo login = co_await EosTasks::Login(connect, loginOptions);
    // Without a device id the login answers NotFound. The second login overwrites the first
    // result, so the checks below judge the latest attempt.
    if (login.ResultCode == Result::NotFound) {
        const Platform::Eos::CreateDeviceIdOptions deviceOptions{"hobnook"};
        const Platform::Eos::CreateDeviceIdCallbackInfo device = co_await EosTasks::CreateDeviceId(connect, deviceOptions);
        // DuplicateNotAllowed means the device already has an id, which is as good as creating
        // one, so the login is still retried.
        if (device.ResultCode != Result::Success && device.ResultCode != Result::DuplicateNotAllowed) {
            co_return Lobby::PlayerId();
        }
        login = co_await EosTasks::Login(connect, loginOptions);
    }
    // The credential was accepted but no product user belongs to it yet; the continuance token of
    // this same login lets CreateUser make one. A new device can take both branches: NotFound,
    // device created, InvalidUser, user created.
    if (login.ResultCode == Result::InvalidUser) {
        const Platform::Eos::CreateUserOptions userOptions{login.ContinuanceToken};
        const Platform::Eos::CreateUserCallbackInfo created = co_await EosTasks::CreateUser(connect, userOptions);
        co_return created.ResultCode == Result::Success ? Lobby::PlayerId(created.LocalUserId.ToString())
                                                        : Lobby::PlayerId();
    }
    co_return login.ResultCode == Result::Success ? Lobby::PlayerId(login.LocalUserId.ToString()) : Lobby::PlayerId();
}

}  // namespace

Lobby::PlayerId ProductLogin::LoggedInUser(Platform::Eos::PlatformInterface& platform) {
    Platform::Eos::ConnectInterface& connect = platform.GetConnectInterface();
    // Index 0 is only meaningful with at least one user logged in.
    if (connect.GetLoggedInUsersCount() < 1) {
        return Lobby::PlayerId();
    }
    return Lobby::PlayerId(connect.GetLoggedInUserByIndex(0).ToString());
}

Platform::Async::Task<Lobby::PlayerId> ProductLogin::LoginAsync(Platform::Eos::PlatformInterface& platform) {
    const Lobby::PlayerId existing = LoggedInUser(platform);
    if (existing.IsValid()) {
        co_return existing;
    }
    const Platform::Async::Task<Lobby::PlayerId> login = DeviceLoginAsync(platform);
    const std::optional<Lobby::PlayerId> user = co_await RaceWithWatchdogAsync(login, Watchdog);
    // An empty optional means the watchdog won. A login that failed in time arrives as a filled
    // optional with an invalid id, and is returned below without this warning.
    if (!user) {
        Platform::Engine::Log::Warning("[ProductLobby] eos-login-no-answer-in-" +
                                       std::to_string(Watchdog.count() / 1000) + "s");
        co_return Lobby::PlayerId();
    }
    co_return *user;
}

}  // namespace Hobnook::Net::Session
