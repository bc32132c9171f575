#pragma once

#include "save/migration/IAndroidPlatform.h"

namespace Hobnook::Save::Migration {

// The platform of every build that is not an Android build: there is no
// context, so each boot counts one failed import attempt and the fifth gives up.
class UnavailableAndroidPlatform : public IAndroidPlatform {
public:
    static constexpr const char* Reason = "not running on Android";

    AndroidContextResult GetContext() override;
};

}  // namespace Hobnook::Save::Migration
