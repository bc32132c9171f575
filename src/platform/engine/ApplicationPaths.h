#pragma once

#include <string>

#include "platform/engine/Files.h"

namespace Platform::Engine {

// Where the game keeps its files. The persistent data path holds saves and
// preferences and survives restarts; the temporary folder may be wiped between
// runs; the resource folder holds the read-only packaged content.
//
// Defaults: $HOBNOOK_DATA_DIR, else $XDG_DATA_HOME/hobnook, else
// ~/.local/share/hobnook; the temporary folder is <system temp>/hobnook.
// Tests and local multi-instance runs point them elsewhere with the setters.
class ApplicationPaths {
public:
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static std::string ResourcePath();

    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetResourcePath(std::string path);
    // Back to the defaults above.
    static void Reset();

    // Creates the folder when missing.
    static FileResult EnsurePersistentDataPath();
    static FileResult EnsureTemporaryCachePath();
};

}  // namespace Platform::Engine
