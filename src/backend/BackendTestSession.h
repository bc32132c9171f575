#pragma once

// The signed-in identity an end-to-end test hands the backend client: the uid
// and token its sign-up or sign-in returned, no admin key, no room members.

#include <string>
#include <vector>

#include "backend/ILambdaSessionProvider.h"

namespace Hobnook::Backend {

class BackendTestSession : public ILambdaSessionProvider {
public:
    std::string uid;
    std::string token = "null";

    std::string GetCurrentUid() const override { return uid; }
    std::string GetSavedUserId() const override { return uid.empty() ? "null" : uid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

}  // namespace Hobnook::Backend
