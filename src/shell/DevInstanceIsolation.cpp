/*
 * Forwards both questions to the save layer's LocalInstance, so the shell keeps no state.
 */
#include "shell/DevInstanceIsolation.h"

#include "save/LocalInstance.h"

namespace Hobnook::Core {

std::string DevInstanceIsolation::InstanceId() {
    return Save::LocalInstance::Id();
}

bool DevInstanceIsolation::IsSecondaryInstance() {
    return Save::LocalInstance::IsIsolated();
}

}  // namespace Hobnook::Core
