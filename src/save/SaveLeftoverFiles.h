#pragma once

#include <string>

#include "save/ISaveFileSystem.h"

namespace Hobnook::Save {

// The temporary files that writes of the save's files stopped before their
// rename (the game was killed) left beside them. They hold nothing the files
// do not, so they are removed when the save is first loaded, before this
// process writes anything; a file whose writer is still running (another copy
// of the game mid-write) stays.
class SaveLeftoverFiles {
public:
    // Covers the save file and, in a build with the developer tools, the
    // fast-login file. Returns how many files were removed.
    static int RemoveBeside(ISaveFileSystem& files, const std::string& saveFilePath);
};

}  // namespace Hobnook::Save
