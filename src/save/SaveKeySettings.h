#pragma once

#include <string>

namespace Hobnook::Save {

// The two peppers that bind the save's keys to this game. They are settings,
// not constants in the code that uses them: a build may supply its own values,
// but every build that must read existing saves has to use the values of the
// build that wrote them. Neither value may ever reach a log line.
struct SaveKeySettings {
    // Mixed into the save file's AES key.
    std::string FilePepper;
    // Mixed into the key that masks the session token and the admin key.
    std::string MaskPepper;

    // The values this build was configured with (the CMake settings
    // HOBNOOK_SAVE_FILE_PEPPER and HOBNOOK_SAVE_MASK_PEPPER).
    static SaveKeySettings Defaults();
};

}  // namespace Hobnook::Save
