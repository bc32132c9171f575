/*
 * Disarms the guard before wiping the save, so a notice raised during the wipe is already refused.
 */
#include "profile/SessionWipeSequence.h"

#include <stdexcept>

#include "profile/SessionGuardArm.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

void SessionWipeSequence::ApplyLocalWipe(SessionGuardArm* arm) {
    if (arm == nullptr) {
        throw std::invalid_argument("arm");
    }
    arm->Disarm();
    SaveData::ClearUserData();
}

}  // namespace Hobnook::Save
