#pragma once

#include <string>
#include <vector>

namespace Hobnook::Backend {

// Where the backend client takes identity from. Saved values use the save
// file's convention: the text "null" when none is stored.
class ILambdaSessionProvider {
public:
    virtual ~ILambdaSessionProvider() = default;

    virtual std::string GetCurrentUid() const = 0;
    virtual std::string GetSavedUserId() const = 0;
    virtual std::string GetUserToken() const = 0;
    virtual std::string GetAdminKey() const = 0;
    virtual std::vector<std::string> GetRoomMemberUids() const = 0;
};

// No identity at all: every text empty, no room members.
class NullLambdaSessionProvider : public ILambdaSessionProvider {
public:
    static NullLambdaSessionProvider& Instance();

    std::string GetCurrentUid() const override { return ""; }
    std::string GetSavedUserId() const override { return ""; }
    std::string GetUserToken() const override { return ""; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

}  // namespace Hobnook::Backend
