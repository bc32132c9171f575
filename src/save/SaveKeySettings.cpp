#include "save/SaveKeySettings.h"

// The build supplies both values (see this folder's CMakeLists.txt), so a
// build can carry peppers of its own without a change to the code.
#ifndef HOBNOOK_SAVE_FILE_PEPPER
#error "HOBNOOK_SAVE_FILE_PEPPER is not defined: the save library's build settings supply it"
#endif
#ifndef HOBNOOK_SAVE_MASK_PEPPER
#error "HOBNOOK_SAVE_MASK_PEPPER is not defined: the save library's build settings supply it"
#endif

namespace Hobnook::Save {

SaveKeySettings SaveKeySettings::Defaults() {
    return {HOBNOOK_SAVE_FILE_PEPPER, HOBNOOK_SAVE_MASK_PEPPER};
}

}  // namespace Hobnook::Save
