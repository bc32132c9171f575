#pragma once

#include <memory>
#include <string>

#include "save/migration/IAndroidAppContext.h"

namespace Hobnook::Save::Migration {

struct AndroidContextResult {
    // Empty when no context could be had.
    std::unique_ptr<IAndroidAppContext> Context;
    // Why not, when the platform could say (logged by the caller).
    std::string Error;
};

// Reaches the Android application context (the engine player's current
// context or activity, else the current application). Off Android there is
// none and the import's folder lookup reports that it was unable to run.
class IAndroidPlatform {
public:
    virtual ~IAndroidPlatform() = default;
    virtual AndroidContextResult GetContext() = 0;
};

}  // namespace Hobnook::Save::Migration
