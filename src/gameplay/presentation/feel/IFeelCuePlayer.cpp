/*
 * Keeps one process-wide pointer to the cue player, null until Install sets it; nothing here owns
 * it.
 */
#include "gameplay/presentation/feel/IFeelCuePlayer.h"

namespace Hobnook::Gameplay::Feel {

namespace {
IFeelCuePlayer* installedPlayer = nullptr;
}

IFeelCuePlayer* IFeelCuePlayer::Current() {
    return installedPlayer;
}

void IFeelCuePlayer::Install(IFeelCuePlayer* player) {
    installedPlayer = player;
}

}  // namespace Hobnook::Gameplay::Feel
