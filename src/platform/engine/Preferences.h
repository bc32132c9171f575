#pragma once

#include <memory>

#include "platform/engine/PreferenceStore.h"

namespace Platform::Engine {

// The game's preference store. By default a FilePreferenceStore at its default
// place, opened on first use; tests install a MemoryPreferenceStore.
class Preferences {
public:
    static IPreferenceStore& Store();
    // nullptr goes back to the file store (opened again on next use).
    static void SetStore(std::shared_ptr<IPreferenceStore> store);
};

}  // namespace Platform::Engine
