/*
 * Answers the platform calls from public fields that a test sets, without any Android runtime.
 * Contexts read those fields at each call, so a change made after GetContext still takes effect.
 * The taken and released counters let a test check that every context it was given has been
 * destroyed.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "save/migration/IAndroidPlatform.h"

namespace Hobnook::Save::Migration::Testing {

// An Android platform for tests: the files folder and android_id it reports
// are set by the test, and each of its calls can be made to fail.
class FakeAndroidPlatform : public IAndroidPlatform {
public:
    std::string filesFolder;
    std::string androidId;
    bool hasContext = true;
    std::string contextError;
    std::optional<std::string> filesFolderError;
    std::optional<std::string> androidIdError;
    bool androidIdThrows = false;
    int contextsTaken = 0;
    int contextsReleased = 0;

    AndroidContextResult GetContext() override {
        // A refused context is not counted as taken, so the two counters can still match.
        if (!hasContext) {
            return {nullptr, contextError};
        }
        ++contextsTaken;
        return {std::make_unique<Context>(*this), {}};
    }

private:
    class Context : public IAndroidAppContext {
    public:
        // The context refers back to the platform, even in its destructor, so the platform must
        // outlive it.
        explicit Context(FakeAndroidPlatform& platform) : _platform(platform) {}
        ~Context() override { ++_platform.contextsReleased; }

        AndroidCallResult FilesFolder() override {
            if (_platform.filesFolderError) {
                return {false, {}, *_platform.filesFolderError};
            }
            return {true, _platform.filesFolder, {}};
        }

        AndroidCallResult SecureAndroidId() override {
            // Checked first, so throwing wins over androidIdError when both are set.
            if (_platform.androidIdThrows) {
                throw std::runtime_error("resolver gone");
            }
            if (_platform.androidIdError) {
                return {false, {}, *_platform.androidIdError};
            }
            return {true, _platform.androidId, {}};
        }

    private:
        FakeAndroidPlatform& _platform;
    };
};

}  // namespace Hobnook::Save::Migration::Testing
