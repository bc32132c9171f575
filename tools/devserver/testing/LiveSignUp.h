#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/ServerResponse.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "profile/UserData.h"
#include "save/SaveData.h"

namespace Hobnook::DevServer::Testing {

// A new account signed up on the live server and made the signed-in player,
// as the game's sign-up leaves it: its uid and token saved, its profile and
// wallet as the server gave them. The server's profile is handed back for
// what a test reads beyond that.
inline std::shared_ptr<Save::UserData> SignUpAsCurrentPlayer(LiveBackend& backend, const FrameStepWaiter& waiter,
                                                             const std::string& name,
                                                             nlohmann::json* serverProfile = nullptr) {
    const Backend::ServerResponse created = waiter.Wait(backend.Api().CreateUser(name, "Male", "", ""));
    EXPECT_TRUE(created.IsSuccess()) << created.ErrorMessage();
    const nlohmann::json reply = LiveBackend::Data(created);
    const nlohmann::json profile = reply.value("userData", nlohmann::json::object());
    Save::SaveData::SetUserId(profile.value("uid", ""));
    Save::SaveData::SetUserToken(reply.value("tempToken", ""));
    auto user = std::make_shared<Save::UserData>(profile.value("uid", ""), profile.value("username", name),
                                                 profile.value("gender", ""));
    user->SetCoin(profile.value("coin", 0));
    user->SetGem(profile.value("gem", 0));
    Save::UserData::SetCurrentUser(user);
    if (serverProfile != nullptr) {
        *serverProfile = profile;
    }
    return user;
}

}  // namespace Hobnook::DevServer::Testing
