/*
 * Plays a results cue through the installed player or, when none is set, through the audio
 * service.
 */
#include "ui/screens/results/ResultsCues.h"

#include "gameplay/presentation/audio/AudioService.h"

namespace HN::UI::Screens {

namespace {

ResultsCues::Player& Installed() {
    static ResultsCues::Player player;
    return player;
}

}  // namespace

void ResultsCues::Play(Hobnook::Gameplay::Audio::AudioCueId cue) {
    // Calling an empty std::function would throw, so emptiness selects the audio service.
    if (Installed()) {
        Installed()(cue);
        return;
    }
    // Without a service the cue is dropped silently.
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(cue);
    }
}

void ResultsCues::SetPlayer(Player player) { Installed() = std::move(player); }

}  // namespace HN::UI::Screens
