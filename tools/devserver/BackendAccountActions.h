#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// Sign-up, sign-in and the password actions: createUser,
// loginWithPassword, login, setPassword, changePassword, deleteAccount.
class BackendAccountActions {
public:
    static constexpr const char* DefaultSkin = "duck.default";

    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
