#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// Sign-up, sign-in and the password actions: createUser,
// loginWithPassword, login, setPassword, changePassword, deleteAccount.
// Wrong passwords at loginWithPassword are limited per account and per
// source address (SignInAttemptGate); past the limit the sign-in is
// refused with TooManyAttempts before the password is even checked.
class BackendAccountActions {
public:
    static constexpr const char* DefaultSkin = "duck.default";
    static constexpr const char* TooManyAttempts = "too_many_attempts";

    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
