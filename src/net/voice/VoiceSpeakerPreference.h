#pragma once

#include "platform/engine/PreferenceStore.h"

namespace Hobnook::Net::Voice {

// The player's "mute all incoming voice" choice, kept across runs. It is
// read from the store once, on first use; store failures never reach the
// caller (the value in memory stays).
class VoiceSpeakerPreference {
public:
    static constexpr const char* PrefKey = "VoiceChat.speaker_muted";

    // The store is owned by the app shell and outlives every voice call.
    static void SetStore(Platform::Engine::IPreferenceStore* store);
    static bool HasStore() { return _store != nullptr; }

    static bool IsMuted();
    static void SetMuted(bool muted);
    static void EnsureLoaded();
    static void ResetForTests(bool muted);

private:
    static inline Platform::Engine::IPreferenceStore* _store = nullptr;
    static inline bool _loaded = false;
    static inline bool _muted = false;
};

}  // namespace Hobnook::Net::Voice
