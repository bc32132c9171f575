#pragma once

namespace Hobnook::Save {

class SessionGuardArm;

// The local half of a sign-out: the guard first stops guarding, then the
// save's account data are wiped.
class SessionWipeSequence {
public:
    // Throws std::invalid_argument naming "arm" for a null arm.
    static void ApplyLocalWipe(SessionGuardArm* arm);
};

}  // namespace Hobnook::Save
