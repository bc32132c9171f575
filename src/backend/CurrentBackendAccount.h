#pragma once

#include <functional>

namespace Hobnook::Backend {

class IBackendAccount;

// Where the backend client finds the signed-in player's profile. The app
// root installs the profile's own lookup at start-up; until then, and when
// nobody is signed in, there is none.
class CurrentBackendAccount {
public:
    using Lookup = std::function<IBackendAccount*()>;

    static void Install(Lookup lookup);
    // The signed-in player's profile, or null.
    static IBackendAccount* Get();
    static void ResetStatics();
};

}  // namespace Hobnook::Backend
