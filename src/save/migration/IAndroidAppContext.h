#pragma once

#include <string>

namespace Hobnook::Save::Migration {

// The outcome of one call into the Android runtime: a value, or the message
// of the error the call raised.
struct AndroidCallResult {
    bool Ok = false;
    std::string Value;
    std::string Error;
};

// The Android application context, as far as the import needs it. The handle
// it wraps is released when the object goes.
class IAndroidAppContext {
public:
    virtual ~IAndroidAppContext() = default;

    // getFilesDir().getAbsolutePath(): the app's own files folder.
    virtual AndroidCallResult FilesFolder() = 0;
    // Settings$Secure.getString(getContentResolver(), "android_id"); may be empty.
    virtual AndroidCallResult SecureAndroidId() = 0;
};

}  // namespace Hobnook::Save::Migration
