/*
 * Keeps the mute choice in static memory and mirrors it to the preference store. Reads go through
 * EnsureLoaded, which asks the store once per SetStore call. Writes change memory first, so the
 * choice holds even if the store throws.
 */
#include "net/voice/VoiceSpeakerPreference.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace Hobnook::Net::Voice {
namespace {

// Rethrows the exception being handled to get at its text, so it must be called from inside a
// catch block; elsewhere the bare throw would end the program.
void LogStoreFailure(const char* action) {
    try {
        throw;
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string("[Voice] speaker preference ") + action +
                                       " failed: " + error.what());
    } catch (...) {
        Platform::Engine::Log::Warning(std::string("[Voice] speaker preference ") + action + " failed");
    }
}

}  // namespace

void VoiceSpeakerPreference::SetStore(Platform::Engine::IPreferenceStore* store) {
    _store = store;
    _loaded = false;
    _muted = false;
}

void VoiceSpeakerPreference::EnsureLoaded() {
    if (_loaded) {
        return;
    }
    // Set before the read, so a store that throws is not asked again.
    _loaded = true;
    _muted = false;
    if (_store == nullptr) {
        return;
    }
    try {
        _muted = _store->GetInt(PrefKey, 0) != 0;
    } catch (...) {
        _muted = false;
        LogStoreFailure("read");
    }
}

bool VoiceSpeakerPreference::IsMuted() {
    EnsureLoaded();
    return _muted;
}

void VoiceSpeakerPreference::SetMuted(bool muted) {
    _muted = muted;
    // Keeps a later first read from overwriting this choice with the stored one.
    _loaded = true;
    if (_store == nullptr) {
        return;
    }
    try {
        _store->SetInt(PrefKey, muted ? 1 : 0);
        _store->Save();
    } catch (...) {
        LogStoreFailure("write");
    }
}

void VoiceSpeakerPreference::ResetForTests(bool muted) {
    _muted = muted;
    _loaded = true;
    if (_store == nullptr) {
        return;
    }
    try {
        if (_store->HasKey(PrefKey)) {
            _store->DeleteKey(PrefKey);
        }
    } catch (...) {
        // A test reset never fails on the store.
    }
}

}  // namespace Hobnook::Net::Voice
