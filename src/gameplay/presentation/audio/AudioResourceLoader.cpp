/*
 * Builds the table that gives each cue its clips and volume. Authored bindings go in first; then
 * each default cue that has no usable clip is looked up by name hints among the clips of the audio
 * folder. Those clips are loaded at most once per merge, and only when some cue needs them. A cue
 * for which nothing is found gets no new row, so the table need not hold every cue.
 */
#include "gameplay/presentation/audio/AudioResourceLoader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/audio/AudioClipStore.h"

namespace Hobnook::Gameplay::Audio {

namespace {

using Platform::Audio::AudioClipPtr;

// An empty hint would match any text, which is why FindClips skips empty hints before calling
// this.
bool ContainsIgnoringCase(std::string_view text, std::string_view hint) {
    if (hint.size() > text.size()) {
        return false;
    }
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t start = 0; start + hint.size() <= text.size(); ++start) {
        bool match = true;
        for (std::size_t i = 0; i < hint.size() && match; ++i) {
            match = lower(text[start + i]) == lower(hint[i]);
        }
        if (match) {
            return true;
        }
    }
    return false;
}

// A list that holds only null clips counts as having none, so such a cue is still filled from the
// resources.
bool HasPresentClip(const AudioCueBinding& binding) {
    return std::any_of(binding.clips.begin(), binding.clips.end(), [](const AudioClipPtr& clip) { return clip; });
}

}  // namespace

// The order of the hints is the order of the clips found, so specific names stand before broad
// ones. All hints are used, not just the first that matches. A hint matches anywhere in a name, so
// a short one such as "pop" takes in each clip whose name contains it. The order of the cues sets
// the order in which new rows join the table.
const std::vector<AudioResourceLoader::CueDefault>& AudioResourceLoader::CueDefaults() {
    static const std::vector<CueDefault> defaults = {
        {AudioCueId::Chop, 1.0f, {"SFX_chop01", "SFX_chop02", "SFX_chop03", "chop"}},
        {AudioCueId::Dash,
         0.85f,
         {"SFX_Movement_Swoosh_Med_1", "SFX_Movement_Swoosh_Med_2", "SFX_Movement_Swoosh_Med_3", "swoosh", "dash"}},
        {AudioCueId::FoodPickup, 1.0f, {"SFX_object_pickup01", "SFX_object_pickup02", "SFX_object_pickup03", "pickup"}},
        {AudioCueId::FoodDrop, 1.0f, {"SFX_object_drop01", "SFX_object_drop02", "SFX_object_drop03", "drop"}},
        {AudioCueId::Plate, 1.0f, {"plate"}},
        {AudioCueId::Merge, 0.9f, {"clean pop magic", "pop_magic", "pop", "merge"}},
        {AudioCueId::WashDish, 1.0f, {"wash_dishes", "wash"}},
        {AudioCueId::Trash, 1.0f, {"SFX_trash01", "SFX_trash02", "trash"}},
        {AudioCueId::OvenDone, 1.0f, {"oven_done"}},
        {AudioCueId::Cash,
         1.0f,
         {"SFX_delivery_success01", "SFX_delivery_success02", "SFX_Cash_Register_Buy_Click_1", "cash", "delivery"}},
        {AudioCueId::CountDown, 1.0f, {"SFX_UI_Countdown_End_1", "SFX_UI_Countdown_Cute_Loop_1", "countdown"}},
        {AudioCueId::WinGame, 1.0f, {"STGR_Success_Rich_1", "STGR_Success_Calm_1", "Success13", "win"}},
        {AudioCueId::LoseGame, 1.0f, {"lose game", "lose"}},
        {AudioCueId::StarClaim,
         1.0f,
         {"SFX_Player_Collect_Bright_1", "SFX_Player_Collect_Bright_2", "SFX_Player_Collect_Bright_3", "star"}},
        {AudioCueId::FryLoop, 0.7f, {"SFX_pan_sizzle_loop", "sizzle", "fry"}},
        {AudioCueId::OvenCookingLoop, 0.7f, {"oven_cooking"}},
        {AudioCueId::GameplayMusic, 0.6f, {"ingame_1"}},
        {AudioCueId::OrderFail, 0.75f, {"SFX_UI_Countdown_End_1", "SFX_Boing_Bounce_3", "countdown", "boing"}},
        {AudioCueId::UiClick, 1.0f, {"SnappyButton2", "SnappyButton3", "SnappyButton4", "SnappyButton5"}},
        {AudioCueId::MenuMusic, 0.6f, {"menu_music", "main_menu"}},
        {AudioCueId::PickMapMusic, 0.6f, {"pick map"}},
        {AudioCueId::BuildMapMusic, 0.6f, {"build_map"}},
        {AudioCueId::ShopBuySuccess, 1.0f, {"SFX_Cash_Register_Buy_Click_1", "buy success", "cash"}},
        {AudioCueId::WalletImpact,
         1.0f,
         {"SFX_Player_Collect_Bright_1", "SFX_Player_Collect_Bright_2", "collect", "coin"}},
    };
    return defaults;
}

std::vector<AudioCueBinding> AudioResourceLoader::MergeWithResources(const std::vector<AudioCueBinding>* authored) {
    // Passed as a function, so the folder is not read when the authored bindings already cover all
    // the default cues.
    return MergeWithResources(authored, [] {
        return Platform::Audio::AudioClipStore::Shared().LoadAll(AudioFolder);
    });
}

std::vector<AudioCueBinding> AudioResourceLoader::MergeWithResources(const std::vector<AudioCueBinding>* authored,
                                                                     const ClipLoader& loadClips) {
    // Insertion-ordered: a replaced binding keeps its first position.
    std::vector<AudioCueBinding> table;
    const auto find = [&table](AudioCueId id) {
        return std::find_if(table.begin(), table.end(), [id](const AudioCueBinding& b) { return b.id == id; });
    };
    // Replaces the whole row, clips and volume alike. Authored rows Chop, Dash, Chop end as two
    // rows: the second Chop, then Dash.
    const auto put = [&](AudioCueBinding binding) {
        auto existing = find(binding.id);
        if (existing != table.end()) {
            *existing = std::move(binding);
        } else {
            table.push_back(std::move(binding));
        }
    };
    if (authored != nullptr) {
        for (const AudioCueBinding& binding : *authored) {
            if (binding.id != AudioCueId::None) {
                put(binding);
            }
        }
    }
    // Unset means not loaded yet, which differs from loaded but empty. Without that difference an
    // empty folder would be read again for each cue.
    std::optional<std::vector<AudioClipPtr>> allClips;
    for (const CueDefault& cue : CueDefaults()) {
        auto existing = find(cue.id);
        // One present clip is enough to keep the authored row as it is, even when its other clips
        // are missing.
        if (existing != table.end() && HasPresentClip(*existing)) {
            continue;
        }
        if (!allClips) {
            // An empty loader counts as a folder without clips, and the authored rows are returned
            // unchanged.
            allClips = loadClips ? loadClips() : std::vector<AudioClipPtr>{};
        }
        std::vector<AudioClipPtr> found = FindClips(*allClips, cue.hints);
        // An authored row without usable clips stays in the table when the search finds nothing.
        if (found.empty()) {
            continue;
        }
        // The default volume comes with the found clips. An authored FryLoop with only null clips
        // and volume 0.3 becomes a row with volume 0.7. The push in put may move the rows, so the
        // iterator found above must not be used after this.
        put(AudioCueBinding{cue.id, std::move(found), cue.volume});
    }
    return table;
}

std::vector<AudioClipPtr> AudioResourceLoader::FindClips(std::span<const AudioClipPtr> clips,
                                                         std::span<const std::string_view> hints) {
    std::vector<AudioClipPtr> result;
    if (clips.empty()) {
        return result;
    }
    // Hints form the outer loop, so clips come out by rank of hint and, within one hint, in the
    // order given. Clips "chop" and "SFX_chop01" with hints "SFX_chop01", "chop" give "SFX_chop01"
    // first.
    for (std::string_view hint : hints) {
        if (hint.empty()) {
            continue;
        }
        for (const AudioClipPtr& clip : clips) {
            if (!clip || !ContainsIgnoringCase(clip->Name(), hint)) {
                continue;
            }
            // A clip often matches several hints, as "SFX_chop01" matches both "SFX_chop01" and
            // "chop". It is kept once, at the place of its first match; the pointers are compared,
            // not the names.
            if (std::find(result.begin(), result.end(), clip) == result.end()) {
                result.push_back(clip);
            }
        }
    }
    return result;
}

}  // namespace Hobnook::Gameplay::Audio
