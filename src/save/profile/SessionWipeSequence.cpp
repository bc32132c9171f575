/*
 * Ends a session locally: disarms the guard, then clears the user data.
 */
#include "save/profile/SessionWipeSequence.h"

#include <stdexcept>

#include "save/SaveData.h"
#include "save/profile/SessionGuardArm.h"

namespace Hobnook::Save {

void SessionWipeSequence::ApplyLocalWipe(SessionGuardArm* arm) {
    // Checked first, so a null arm leaves the data untouched.
    if (arm == nullptr) {
        throw std::invalid_argument("arm");
    }
    arm->Disarm();
    SaveData::ClearUserData();
}

}  // namespace Hobnook::Save
