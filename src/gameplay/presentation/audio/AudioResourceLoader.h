#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "gameplay/presentation/audio/AudioCueBinding.h"

namespace Hobnook::Gameplay::Audio {

// Fills the cue table from the packaged clips of the "Audio" folder, matched
// by name. Stateless.
class AudioResourceLoader {
public:
    struct CueDefault {
        AudioCueId id;
        float volume;
        std::vector<std::string_view> hints;
    };

    static constexpr const char* AudioFolder = "Audio";

    // Every cue that the loader can find by name, with its volume and hints.
    static const std::vector<CueDefault>& CueDefaults();

    // The authored bindings (may be none) completed from the packaged clips:
    // an authored binding that has a clip stays, any other gets the clips found
    // by name at the table's volume. Bindings for None are dropped. In the order
    // each cue was first entered.
    static std::vector<AudioCueBinding> MergeWithResources(const std::vector<AudioCueBinding>* authored);
    // The same, with the clips given instead of loaded (loaded once, when first needed).
    using ClipLoader = std::function<std::vector<Platform::Audio::AudioClipPtr>()>;
    static std::vector<AudioCueBinding> MergeWithResources(const std::vector<AudioCueBinding>* authored,
                                                           const ClipLoader& loadClips);

    // The clips whose names contain a hint, ignoring case: ordered by the first
    // hint each matched, then by position; each clip once.
    static std::vector<Platform::Audio::AudioClipPtr> FindClips(std::span<const Platform::Audio::AudioClipPtr> clips,
                                                                std::span<const std::string_view> hints);
};

}  // namespace Hobnook::Gameplay::Audio
